#pragma once
// A registry file of the test's own in a fresh folder, and the serial device root pointed at an
// empty folder inside it, so neither the user's profiles nor the machine's ports leak in.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Registry.h"
#include "platform/SerialPortMap.h"

class CTempRegistry {
 public:
  explicit CTempRegistry(std::string under = "/tmp") {
    std::string pattern = under + "/calvoran-profile-XXXXXX";
    if (mkdtemp(pattern.data())) dir = pattern;
    file = dir + "/registry.reg";
    mkdir((dir + "/dev").c_str(), 0700);
    RegSetStorePath(file);
    SetSerialDeviceRoot(dir + "/dev");
  }
  ~CTempRegistry() {
    SetSerialDeviceRoot("/dev");
    RegSetStorePath("");
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  CTempRegistry(const CTempRegistry&) = delete;
  CTempRegistry& operator=(const CTempRegistry&) = delete;

  std::string Text() const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool FileExists() const { return access(file.c_str(), F_OK) == 0; }

  std::string dir;
  std::string file;
};
