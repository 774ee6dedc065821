// calvoran-profiletool: makes sure a profile exists and reaches a given port, without touching
// any other profile.
//
//   calvoran-profiletool ensure NAME --port COMn --log-file PATH [--clock-name TEXT] [--target TYPE]
//
// When the registry holds no profile NAME, it is created with those settings (empty password).
// When it exists, only its port is changed: its log file, clock name, type and password stay.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "app/Profile.h"
#include "platform/Registry.h"

namespace {
constexpr const char* kUsage =
    "usage: calvoran-profiletool ensure NAME --port COMn --log-file PATH [--clock-name TEXT]\n"
    "                                     [--target TYPE]\n"
    "\n"
    "Creates the profile NAME when the registry has none of that name; otherwise changes only\n"
    "its port. TYPE is one of VYA VYB VYC VYD VYE_KOTA VYE_PLN VYF VYG (default VYA).\n";

bool IsPortName(std::string_view port) {
  CProfile probe;
  probe.SetComPort(port);
  return probe.GetComPort() == port;  // anything but COM1..COM256 comes back as COM1
}

bool ProfileExists(const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::string(kProfileBaseKey) + "\\" + name, KEY_READ,
                   &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "calvoran-profiletool: %s\n", message.c_str());
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 3 || std::strcmp(argv[1], "ensure") != 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string name = argv[2];
  std::string port, logFile, clockName = name, target = "VYA";
  for (int i = 3; i < argc; i += 2) {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "calvoran-profiletool: %s needs a value\n%s", argv[i], kUsage);
      return 2;
    }
    const std::string_view option = argv[i];
    if (option == "--port")
      port = argv[i + 1];
    else if (option == "--log-file")
      logFile = argv[i + 1];
    else if (option == "--clock-name")
      clockName = argv[i + 1];
    else if (option == "--target")
      target = argv[i + 1];
    else {
      std::fprintf(stderr, "calvoran-profiletool: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (name.empty() || name.find('\\') != std::string::npos)
    return Fail("a profile name must be non-empty and without a backslash");
  if (!IsPortName(port)) return Fail("--port must be COM1 .. COM256, not \"" + port + "\"");

  CProfile profile;
  if (!ProfileExists(name)) {
    if (logFile.empty()) return Fail("--log-file is needed to create a profile");
    profile.SetTargetByName(target);
    if (profile.TargetName() != target) return Fail("unknown clock type \"" + target + "\"");
    profile.SetProfileName(name);
    profile.SetComPort(port);
    profile.SetLogFile(logFile);
    profile.SetClockName(clockName);
    profile.Save();
    if (!ProfileExists(name)) return Fail("could not write the profile to " + RegStorePath());
    CProfile check;
    check.Load(name);
    if (check.GetLogFile() != logFile || check.GetComPort() != port)
      return Fail("could not write the profile to " + RegStorePath());
    std::printf("Created profile \"%s\" on %s, log file %s\n", name.c_str(), port.c_str(),
                logFile.c_str());
    return 0;
  }

  // Only the ComPort value changes; the line part of it is written as the profile's type has it.
  profile.Load(name);
  profile.SetComPort(port);
  char line[40];
  const int size = profile.FormatComPort(line);
  HKEY key = nullptr;
  long rc = RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::string(kProfileBaseKey) + "\\" + name,
                         KEY_ALL_ACCESS, &key);
  if (rc == ERROR_SUCCESS) {
    rc = RegSetValueEx(key, "ComPort", REG_SZ, reinterpret_cast<const std::uint8_t*>(line),
                       static_cast<std::uint32_t>(size));
    RegCloseKey(key);
  }
  if (rc != ERROR_SUCCESS)
    return Fail("could not change the port of \"" + name + "\" in " + RegStorePath());
  std::printf("Profile \"%s\" already exists: its port is now %s, its other settings unchanged\n",
              name.c_str(), port.c_str());
  return 0;
}
