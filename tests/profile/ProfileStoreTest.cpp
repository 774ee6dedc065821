/*
 * Tests saving a profile to the registry-style store and loading it back, one subkey per profile
 * name under kProfileBaseKey. Store writes raw string values, Stored reads one value back as bytes
 * ("<no key>" or "<absent>" when missing), and Profiles lists the subkeys. Together they let tests
 * set and inspect the stored form without going through CProfile. The cases cover which values
 * Load takes, password encoding, a full round trip, values too large to load, empty, unknown and
 * unstorable names, two processes saving at once, and a writer killed in the middle of saving.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "support/TempRegistry.h"
#include "app/Profile.h"
#include "platform/Prompts.h"
#include "platform/Registry.h"

namespace {
const std::string kBase(kProfileBaseKey);

using CValues = std::vector<std::pair<std::string, std::string>>;  // name, stored bytes

void Store(const std::string& profile, const CValues& values) {
  HKEY key = nullptr;
  // Creates the profile key if it is missing. Values go in as REG_SZ with exactly the given bytes,
  // so callers add the terminating NUL through Z.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kBase + "\\" + profile, &key), ERROR_SUCCESS);
  for (const auto& [name, bytes] : values)
    ASSERT_EQ(RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                            static_cast<std::uint32_t>(bytes.size())),
              ERROR_SUCCESS);
  RegCloseKey(key);
}

std::string Stored(const std::string& profile, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBase + "\\" + profile, KEY_READ, &key) != ERROR_SUCCESS)
    return "<no key>";
  // size goes in as the buffer capacity, and the returned size becomes the result's length,
  // terminator included.
  std::uint8_t buf[300];
  std::uint32_t size = sizeof buf;
  long rc = RegQueryValueEx(key, name, nullptr, buf, &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::string(reinterpret_cast<char*>(buf), size) : "<absent>";
}

std::vector<std::string> Profiles() {
  std::vector<std::string> names;
  HKEY base = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBase, KEY_READ, &base) != ERROR_SUCCESS) return names;
  char name[260];
  // Enumerates by index until the first failure ends the list.
  for (std::uint32_t i = 0;; ++i) {
    std::uint32_t size = sizeof name;
    if (RegEnumKeyEx(base, i, name, &size) != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  RegCloseKey(base);
  return names;
}

// Matches the stored form of a string, which keeps its NUL terminator.
std::string Z(std::string_view s) { return std::string(s) + '\0'; }

class ProfileStoreTest : public ::testing::Test {
 protected:
  CScriptedPrompts m_prompts;
  CTempRegistry m_registry;
};

TEST_F(ProfileStoreTest, LoadTakesThePortFromComPortAndTheLineFromTheType) {
  struct CCase {
    const char* legend;
    CValues values;
    const char* port;
    int target;
    int baud, dataFlag, parity, stop;
  };
  // Load takes only the port name from ComPort. The line parameters come from the type in
  // TargetName: "VYE_KOTA" gives target 6 and 19200 baud with parity code 0. "VYE", "COM0", "com1"
  // and "COM257" fall back to the defaults. "VYE_KOTA_2" plus its NUL is 11 bytes, which is too
  // long to read, so the target stays 1.
  const CCase cases[] = {
      {"no ComPort value", {{"ClockName", Z("c")}}, "COM1", 1, 9600, 8, 1, 0},
      {"port alone", {{"ComPort", Z("COM3")}}, "COM3", 1, 9600, 8, 1, 0},
      {"stored line parameters are not taken", {{"ComPort", Z("  COM2 19200 7    Even   2")}},
       "COM2", 1, 9600, 8, 1, 0},
      {"fast type", {{"ComPort", Z("  COM2  9600 8     Odd   1")}, {"TargetName", Z("VYE_KOTA")}},
       "COM2", 6, 19200, 8, 0, 0},
      {"VYE is no profile type", {{"TargetName", Z("VYE")}}, "COM1", 1, 9600, 8, 1, 0},
      {"VYG", {{"TargetName", Z("VYG")}}, "COM1", 8, 9600, 8, 1, 0},
      {"COM0", {{"ComPort", Z("  COM0  9600 8     Odd   1")}}, "COM1", 1, 9600, 8, 1, 0},
      {"com1", {{"ComPort", Z("com1")}}, "COM1", 1, 9600, 8, 1, 0},
      {"COM257", {{"ComPort", Z("COM257  9600 8     Odd   1")}}, "COM1", 1, 9600, 8, 1, 0},
      {"TargetName longer than its buffer reads as absent",
       {{"ComPort", Z("COM4")}, {"TargetName", Z("VYE_KOTA_2")}}, "COM4", 1, 9600, 8, 1, 0},
  };
  for (const auto& c : cases) {
    std::string name = std::string("case ") + c.legend;
    Store(name, c.values);
    CProfile p;
    p.m_target = 1;
    p.Load(name);
    EXPECT_EQ(p.m_profileName, name);
    EXPECT_EQ(p.m_comPort, c.port) << c.legend;
    EXPECT_EQ(p.m_target, c.target) << c.legend;
    EXPECT_EQ(p.m_baudRate, c.baud) << c.legend;
    EXPECT_EQ(p.m_dataBits, c.dataFlag) << c.legend;
    EXPECT_EQ(p.m_parity, c.parity) << c.legend;
    EXPECT_EQ(p.m_stopBits, c.stop) << c.legend;
  }
}

TEST_F(ProfileStoreTest, PasswordIsStoredComplementedAndReadBackPlain) {
  CProfile p;
  p.m_profileName = "lab";
  p.m_password = "abc";
  p.Save();
  EXPECT_EQ(p.m_password, "abc");
  // Each byte is stored as its bitwise complement (for example 'a' 0x61 becomes 0x9E), and the
  // terminating NUL stays 0. The in-memory password stays plain.
  EXPECT_EQ(Stored("lab", "Password"), std::string("\x9E\x9D\x9C\0", 4));
  // The registry file shows the complemented bytes as a hex(1) line rather than as a quoted
  // string.
  EXPECT_NE(m_registry.Text().find("\"Password\"=hex(1):9e,9d,9c,00\n"), std::string::npos)
      << m_registry.Text();
  CProfile back;
  back.Load("lab");
  EXPECT_EQ(back.m_password, "abc");

  p.m_password.clear();
  p.Save();
  // An empty password is stored as a lone NUL and loads back as empty.
  EXPECT_EQ(Stored("lab", "Password"), std::string("\0", 1));
  back.Load("lab");
  EXPECT_EQ(back.m_password, "");
}

TEST_F(ProfileStoreTest, SaveWritesTheFiveValuesAndLoadRestoresThem) {
  CProfile p;
  p.m_profileName = "Bench 2";
  p.SetComPort("COM12");
  p.SetTargetByName("VYE_KOTA");
  p.m_logFile = "/home/op/alarms 2.his";
  p.m_clockName = "Rack \"B\"";
  p.m_password = "s3cret";
  p.Save();
  // ComPort holds the formatted line string, carrying the fast type's 19200 baud and None parity.
  EXPECT_EQ(Stored("Bench 2", "ComPort"), Z(" COM12 19200 8    None   1"));
  EXPECT_EQ(Stored("Bench 2", "LogFile"), Z("/home/op/alarms 2.his"));
  EXPECT_EQ(Stored("Bench 2", "ClockName"), Z("Rack \"B\""));
  EXPECT_EQ(Stored("Bench 2", "TargetName"), Z("VYE_KOTA"));

  CProfile back;
  back.Load("Bench 2");
  EXPECT_EQ(back.m_comPort, "COM12");
  EXPECT_EQ(back.m_target, 6);
  EXPECT_EQ(back.m_baudRate, 19200);
  EXPECT_EQ(back.m_parity, 0);
  EXPECT_EQ(back.m_logFile, p.m_logFile);
  EXPECT_EQ(back.m_clockName, p.m_clockName);
  EXPECT_EQ(back.m_password, "s3cret");
}

// A value too large to load leaves its field empty and is named by OversizedValues. Save must then
// skip that value instead of overwriting it with the empty field, while still writing the fields
// that did change.
TEST_F(ProfileStoreTest, ValueTooLongToReadIsNeverWrittenBackEmpty) {
  const std::string huge(10 * 1024 * 1024, 'n');  // a 10 MB clock name
  Store("Big", {{"ClockName", Z(huge)}, {"LogFile", Z("/tmp/big.his")}});
  CProfile p;
  p.Load("Big");
  EXPECT_EQ(p.m_clockName, "");
  EXPECT_EQ(p.OversizedValues(), "ClockName");
  p.m_logFile = "/tmp/other.his";
  p.Save();  // as at exit
  CProfile back;
  back.Load("Big");
  EXPECT_EQ(back.OversizedValues(), "ClockName");  // still there, whole
  EXPECT_EQ(back.m_logFile, "/tmp/other.his");

  // A name the user types replaces it.
  back.m_clockName = "Rack A";
  // Once the field is set explicitly, Save writes it, and the next load no longer reports it as
  // oversized.
  back.Save();
  EXPECT_EQ(Stored("Big", "ClockName"), Z("Rack A"));
  CProfile fine;
  fine.Load("Big");
  EXPECT_EQ(fine.OversizedValues(), "");
}

TEST_F(ProfileStoreTest, EmptyNamesTouchNothingAndAnUnknownNameGetsAnEmptyKey) {
  CProfile p;
  p.m_logFile = "/x.his";
  // With no profile name, Save writes nothing and Load("") changes nothing, so the registry file
  // is never created.
  p.Save();
  p.Load("");
  EXPECT_FALSE(m_registry.FileExists());
  EXPECT_EQ(p.m_logFile, "/x.his");

  // An unknown name creates an empty key. Load keeps fields whose values are absent.
  p.Load("ghost");
  EXPECT_EQ(p.m_profileName, "ghost");
  EXPECT_EQ(p.m_logFile, "/x.his");  // absent values leave the fields as they were
  EXPECT_EQ(Profiles(), std::vector<std::string>{"ghost"});
  EXPECT_EQ(Stored("ghost", "ComPort"), "<absent>");

  // A name the store cannot hold leaves the record as it was apart from its name.
  p.Load("bad\nname");
  EXPECT_EQ(p.m_profileName, "bad\nname");
  EXPECT_EQ(Profiles(), std::vector<std::string>{"ghost"});
  EXPECT_TRUE(m_prompts.shown.empty());
}

// Two instances saving their own profiles at the same moment: neither loses the other's.
TEST(ProfileConcurrencyTest, TwoProcessesSavingAtOnceKeepEveryProfile) {
  CScriptedPrompts prompts;
  // tmpfs when there is one: what is tested is the locking and merging, not the disk's speed.
  CTempRegistry registry(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  constexpr int kSaves = 200;
  // The pipe works as a starting signal: each child's read blocks until the parent closes both
  // ends, then returns at end of file, so both children start together.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(go[1]);
      char c;
      (void)!read(go[0], &c, 1);  // both start when the parent closes the pipe
      for (int i = 0; i < kSaves; ++i) {
        CProfile p;
        p.m_profileName = "p" + std::to_string(child) + "-" + std::to_string(i);
        p.m_logFile = "/log/" + p.m_profileName + ".his";
        p.m_clockName = "clock " + std::to_string(i);
        p.SetComPort("COM" + std::to_string(child + 1));
        p.Save();
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // 2 children × 200 saves = 400 profile keys.
  EXPECT_EQ(Profiles().size(), 2u * kSaves);
  for (int child = 0; child < 2; ++child) {
    for (int i = 0; i < kSaves; ++i) {
      CProfile p;
      p.Load("p" + std::to_string(child) + "-" + std::to_string(i));
      ASSERT_EQ(p.m_logFile, "/log/" + p.m_profileName + ".his");
      ASSERT_EQ(p.m_clockName, "clock " + std::to_string(i));
      ASSERT_EQ(p.m_comPort, "COM" + std::to_string(child + 1));
    }
  }
  EXPECT_TRUE(prompts.shown.empty());
}
}  // namespace

// A child saves the same profile in a loop with a new version number each time until the parent
// kills it. Whatever is on disk must still load as one saved version, with its clock name and log
// file from the same save.
TEST(ProfileKillTest, KilledDuringSavesTheFileHoldsTheOldOrTheNewProfile) {
  CScriptedPrompts prompts;
  CTempRegistry registry;
  CProfile first;
  first.m_profileName = "Site";
  first.m_clockName = "version 0";
  first.Save();
  // The fixed seed makes the kill delays, from 0 to 19999 µs, the same on every run.
  std::mt19937 random(17);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      (void)!write(ready[1], "x", 1);
      for (int i = 1;; ++i) {  // saves until killed, each save a whole new profile
        CProfile p;
        p.m_profileName = "Site";
        p.m_clockName = "version " + std::to_string(i);
        p.m_logFile = "/log/" + std::to_string(i) + ".his";
        p.Save();
      }
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // The file parses, and the profile is one that was saved whole.
    CProfile back;
    back.Load("Site");
    const std::string version = back.m_clockName.substr(std::string("version ").size());
    EXPECT_EQ(back.m_clockName.rfind("version ", 0), 0u) << back.m_clockName;
    // Version 0 was saved without a log file, so only later versions have one to match.
    if (version != "0") {
      EXPECT_EQ(back.m_logFile, "/log/" + version + ".his");
    }
    EXPECT_TRUE(prompts.shown.empty());
  }
}
