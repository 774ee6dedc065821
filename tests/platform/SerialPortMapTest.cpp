/*
 * Tests the map that ties device paths to COMn port names. The map is stored as a REGEDIT4
 * registry file inside a temporary registry, so the machine's own ports stay untouched. The
 * fixture creates fake device files and by-id symlinks under that directory and can write a map
 * directly. The tests then drive scanning of a /dev-like tree, refreshing against a device list,
 * adding, renaming and removing entries, lookups by name including a direct file parser, opening
 * CSerialDevice by port name, and two processes adding at once. The name rules checked are COM1 to
 * COM256, the lowest free name first, and one name per device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/Prompts.h"
#include "platform/Registry.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"
#include "support/TempRegistry.h"

namespace {
// One of the machine's serial ports: a pseudo-terminal whose slave path exists while it is open.
struct CPty : CPseudoTerminal {
  // Opening in the constructor gives the slave path a real node for as long as the object lives.
  CPty() { Open(); }
};

class SerialPortMapTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(m_registry.dir.empty()); }
  // A plain file holding one newline is enough for the map code to treat the path as an existing
  // device.
  std::string Device(const std::string& name) {
    std::string path = m_registry.dir + "/dev/" + name;
    std::ofstream(path).put('\n');
    return path;
  }
  void Link(const std::string& name, const std::string& target) {
    std::system(("mkdir -p '" + m_registry.dir + "/dev/serial/by-id'").c_str());
    // The relative target resolves from dev/serial/by-id back to dev/, so "../../ttyUSB2" points
    // at the fake ttyUSB2.
    ASSERT_EQ(symlink(target.c_str(), (m_registry.dir + "/dev/serial/by-id/" + name).c_str()), 0);
  }
  // Writes the map as it may stand from an earlier run, bypassing every rule.
  void Preset(const std::vector<CSerialPortEntry>& entries) {
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n";
    for (const auto& e : entries) text += "\"" + e.path + "\"=\"" + e.name + "\"\n";
    // Truncating replaces any map left by an earlier Preset or by map calls within the same test.
    std::ofstream(m_registry.dir + "/registry.reg", std::ios::trunc) << text;
  }

  CScriptedPrompts m_prompts;
  CTempRegistry m_registry;  // the machine's own ports stay out of these tests
};

TEST_F(SerialPortMapTest, ScanListsEachAdapterOnceAndOnlyRealUarts) {
  for (const char* n : {"ttyUSB0", "ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0", "ttyS1", "ttyS10",
                        "tty0", "ttyUSBx", "ttyACM"})
    Device(n);
  // The link is listed in place of ttyUSB2, so that adapter appears once, under its by-id path.
  Link("usb-Maker_Adapter_1234-if00-port0", "../../ttyUSB2");
  Link("usb-Gone-if00", "../../ttyUSB9");  // dangling: the adapter was pulled
  const std::string d = m_registry.dir + "/dev/";
  // The predicate decides which ttyS nodes count as present UARTs: only ttyS1 and ttyS10, so ttyS0
  // is left out.
  auto uarts = [&](const std::string& path) { return path == d + "ttyS1" || path == d + "ttyS10"; };
  // The expected order puts by-id links first, then ttyUSB, ttyACM and ttyS by number, with
  // ttyUSB10 after ttyUSB0. The dangling link, tty0, and names with no number (ttyUSBx, ttyACM)
  // are absent.
  EXPECT_EQ(ScanSerialDevices(m_registry.dir + "/dev", uarts),
            (std::vector<std::string>{d + "serial/by-id/usb-Maker_Adapter_1234-if00-port0",
                                      d + "ttyUSB0", d + "ttyUSB10", d + "ttyACM0", d + "ttyS1",
                                      d + "ttyS10"}));
}

TEST_F(SerialPortMapTest, PseudoTerminalIsNoUart) {
  CPty pty;
  ASSERT_FALSE(pty.SlavePath().empty());
  EXPECT_FALSE(IsUartPresent(pty.SlavePath()));
  // A path that does not exist is no UART either.
  EXPECT_FALSE(IsUartPresent(m_registry.dir + "/dev/ttyS99"));
}

TEST_F(SerialPortMapTest, RefreshKeepsNamesGivesLowestFreeAndDropsVanishedDevices) {
  const std::string d = m_registry.dir + "/dev/";
  struct CCase {
    const char* legend;
    std::vector<CSerialPortEntry> before;
    std::vector<std::string> devices;
    std::vector<CSerialPortEntry> after;
  };
  const std::string byId = d + "serial/by-id/usb-A";
  // In the first case ttyS1 keeps COM2, ttyS0 takes COM1 as the lowest free name, and ttyUSB0
  // skips the taken COM2 and gets COM3. In the fourth case the by-id link takes ttyUSB0's COM4 and
  // the ttyUSB0 entry goes.
  const CCase cases[] = {
      {"new devices fill the gaps in scan order",
       {{d + "ttyS1", "COM2"}},
       {d + "ttyS0", d + "ttyS1", d + "ttyUSB0"},
       {{d + "ttyS1", "COM2"}, {d + "ttyS0", "COM1"}, {d + "ttyUSB0", "COM3"}}},
      {"a vanished device frees its name",
       {{d + "ttyUSB7", "COM1"}, {d + "ttyS1", "COM2"}},
       {d + "ttyS1", d + "ttyACM0"},
       {{d + "ttyS1", "COM2"}, {d + "ttyACM0", "COM1"}}},
      {"an entry made by hand stays while its device exists",
       {{d + "sim0", "COM5"}, {d + "sim-gone", "COM6"}},
       {},
       {{d + "sim0", "COM5"}}},
      {"the by-id link inherits the name of the ttyUSB it points to",
       {{d + "ttyS0", "COM1"}, {d + "ttyUSB0", "COM4"}},
       {byId, d + "ttyS0"},
       {{d + "ttyS0", "COM1"}, {byId, "COM4"}}},
      {"two entries for one device keep the one found",
       {{byId, "COM1"}, {d + "ttyUSB0", "COM2"}},
       {byId},
       {{byId, "COM1"}}},
  };
  for (const auto& c : cases) {
    // Devices and map are rebuilt for every case, so an entry one case writes cannot leak into the
    // next.
    std::system(("rm -rf '" + m_registry.dir + "/dev' '" + m_registry.dir + "/registry.reg'").c_str());
    mkdir((m_registry.dir + "/dev").c_str(), 0700);
    for (const char* n : {"ttyS0", "ttyS1", "ttyUSB0", "ttyACM0", "sim0"}) Device(n);
    Link("usb-A", "../../ttyUSB0");
    Preset(c.before);
    // Hand entries such as sim0 are kept by the refresh even though they are missing from the
    // devices passed in, as long as their file exists.
    EXPECT_EQ(RefreshSerialPortMap(c.devices), ERROR_SUCCESS) << c.legend;
    EXPECT_EQ(SerialPortMapEntries(), c.after) << c.legend;
  }
}

TEST_F(SerialPortMapTest, LastFreeNameIsCom256ByAddAndByRefresh) {
  std::vector<CSerialPortEntry> taken;
  for (int n = 1; n <= 255; ++n)
    taken.push_back({Device("p" + std::to_string(n)), "COM" + std::to_string(n)});
  std::vector<std::string> devices;
  for (const auto& e : taken) devices.push_back(e.path);

  Preset(taken);
  // With COM1 to COM255 taken, adding and refreshing both land on COM256.
  EXPECT_EQ(AddSerialPortMapEntry(Device("added")), "COM256");
  EXPECT_EQ(PortPathForName("COM256"), m_registry.dir + "/dev/added");

  Preset(taken);
  devices.push_back(Device("found"));
  ASSERT_EQ(RefreshSerialPortMap(devices), ERROR_SUCCESS);
  EXPECT_EQ(PortPathForName("COM256"), m_registry.dir + "/dev/found");

  // Asked for by name: the highest name is a port name, the one after it is not.
  Preset(taken);
  // "named" is still created here, so the second call below is refused only if its name is wrong.
  EXPECT_EQ(AddSerialPortMapEntry(Device("named"), "COM257"), "");
  EXPECT_EQ(AddSerialPortMapEntry(Device("named"), "COM256"), "COM256");
}

TEST_F(SerialPortMapTest, FullMapLeavesANewDeviceUnnamed) {
  std::vector<CSerialPortEntry> all;
  for (int n = 1; n <= 256; ++n) all.push_back({Device("p" + std::to_string(n)), "COM" + std::to_string(n)});
  Preset(all);
  std::vector<std::string> devices;
  for (const auto& e : all) devices.push_back(e.path);
  devices.push_back(Device("late"));
  // With all 256 names taken, the refresh still succeeds: the map stays as it was and the late
  // device stays unnamed.
  ASSERT_EQ(RefreshSerialPortMap(devices), ERROR_SUCCESS);
  EXPECT_EQ(SerialPortMapEntries(), all);
  EXPECT_EQ(AddSerialPortMapEntry(m_registry.dir + "/dev/late"), "");
}

TEST_F(SerialPortMapTest, HandEntriesResolveAndGoWithTheirDevice) {
  CPty a, b, c;
  ASSERT_FALSE(a.SlavePath().empty() || b.SlavePath().empty() || c.SlavePath().empty());
  EXPECT_EQ(AddSerialPortMapEntry(a.SlavePath()), "COM1");
  EXPECT_EQ(AddSerialPortMapEntry(b.SlavePath(), "COM7"), "COM7");
  // c has to fall back to the lowest free name, COM2, because COM1 belongs to a.
  EXPECT_EQ(AddSerialPortMapEntry(c.SlavePath(), "COM7"), "") << "name held by another device";
  EXPECT_EQ(AddSerialPortMapEntry(c.SlavePath()), "COM2");
  // Renaming a to COM3 frees COM1, which is why COM1 no longer resolves below.
  EXPECT_EQ(AddSerialPortMapEntry(a.SlavePath(), "COM3"), "COM3") << "a device may be renamed";
  // Each name breaks one rule: zero, lowercase, above 256, a leading zero, a sign, or a different
  // prefix.
  for (const char* bad : {"COM0", "com4", "COM257", "COM04", "COM+4", "PORT4"})
    EXPECT_EQ(AddSerialPortMapEntry(b.SlavePath(), bad), "") << bad;
  EXPECT_EQ(AddSerialPortMapEntry(m_registry.dir + "/dev/none"), "");
  // A relative path is refused even though it names no real file.
  EXPECT_EQ(AddSerialPortMapEntry("dev/pts/0"), "");

  EXPECT_EQ(PortPathForName("COM7"), b.SlavePath());
  EXPECT_EQ(PortPathForName("COM3"), a.SlavePath());
  EXPECT_EQ(PortPathForName("COM1"), "");
  // Name lookup is case-sensitive.
  EXPECT_EQ(PortPathForName("com7"), "");

  // Opening by port name reaches the mapped device.
  CSerialDevice device;
  ASSERT_TRUE(device.Open("COM7")) << device.LastError();
  const std::uint8_t ping[] = {'p'};
  EXPECT_EQ(device.Write(ping, 1, 1000), 1);
  char got = 0;
  // The byte written through the name-opened device must show up on b's master, proving COM7
  // reached b's slave.
  EXPECT_EQ(read(b.MasterFd(), &got, 1), 1);
  EXPECT_EQ(got, 'p');
  device.Close();
  CSerialDevice unmapped;
  EXPECT_FALSE(unmapped.Open("COM9"));

  b.Close();
  // Closing b removes its slave node, so a refresh with no list drops COM7 but keeps a and c under
  // their names.
  ASSERT_EQ(RefreshSerialPortMap(), ERROR_SUCCESS);
  EXPECT_EQ(SerialPortMapEntries(),
            (std::vector<CSerialPortEntry>{{a.SlavePath(), "COM3"}, {c.SlavePath(), "COM2"}}));
  EXPECT_TRUE(RemoveSerialPortMapEntry(c.SlavePath()));
  // A second removal finds nothing and reports false.
  EXPECT_FALSE(RemoveSerialPortMapEntry(c.SlavePath()));
  EXPECT_EQ(PortPathForName("COM2"), "");
}

// The link's reopening reads the file itself: a fault elsewhere in it must not hide the port.
TEST_F(SerialPortMapTest, FileLookupFindsThePortPastADamagedKey) {
  const std::string map = "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM]\n"
                          "\"/dev/pts/5\"=\"COM4\"\n";
  const std::string damaged = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n\"v\"=hex:zz\n";
  // The damaged key appears both before and after the map section, so the parser must recover on
  // both sides.
  std::ofstream(m_registry.file, std::ios::trunc) << "REGEDIT4\n\n" << damaged << map << damaged;
  EXPECT_EQ(PortPathForNameInFile(m_registry.file, "COM4"), "/dev/pts/5");
  EXPECT_EQ(PortPathForNameInFile(m_registry.file, "COM5"), "");

  // A damaged line inside the map drops it; no registry file at all, or a folder, maps nothing.
  std::ofstream(m_registry.file, std::ios::trunc) << "REGEDIT4\n\n" << map << "\"x\"=hex:zz\n";
  // The bad line follows the good COM4 entry, yet COM4 is lost, so a damaged line discards the
  // whole section rather than just itself.
  EXPECT_EQ(PortPathForNameInFile(m_registry.file, "COM4"), "");
  EXPECT_EQ(PortPathForNameInFile(m_registry.dir + "/none.reg", "COM4"), "");
  EXPECT_EQ(PortPathForNameInFile(m_registry.dir, "COM4"), "");
}

TEST_F(SerialPortMapTest, ProcessesAddingAtOnceNeverShareAName) {
  constexpr int kEach = 40;
  int go[2];
  // The pipe is a start gate: each child's read returns only once every write end is closed, which
  // happens after the parent has forked both children.
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    std::vector<std::string> mine;
    for (int i = 0; i < kEach; ++i) mine.push_back(Device("c" + std::to_string(child) + "-" + std::to_string(i)));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child closes its inherited write end; otherwise its own copy would keep the gate from
      // opening.
      close(go[1]);
      char c;
      (void)!read(go[0], &c, 1);  // both start when the parent closes the pipe
      int failures = 0;
      // An empty returned name counts as one failed add.
      for (const auto& path : mine) failures += AddSerialPortMapEntry(path).empty();
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto entries = SerialPortMapEntries();
  std::set<std::string> names;
  for (const auto& e : entries) names.insert(e.name);
  // 80 entries with 80 distinct names, starting at COM1, show that the two processes neither lost
  // an entry nor handed out a name twice.
  EXPECT_EQ(entries.size(), 2u * kEach);
  EXPECT_EQ(names.size(), 2u * kEach);
  EXPECT_EQ(*names.begin(), "COM1");
}
}  // namespace
