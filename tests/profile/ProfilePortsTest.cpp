/*
 * Tests how a profile lists the serial ports named in the port map, marks each one free or taken,
 * and keeps the free ones open so no one else can take them until ClosePorts runs or the last copy
 * lets go. Before each test the fixture opens three pseudo-terminals and maps their slave paths to
 * COM1, COM2 and COM14. Free probes a path by trying to open it with a second device. Slots takes
 * a snapshot of the first slots, so one comparison checks both order and state. The cases cover a
 * port held in this process or in a forked child, an overlong name, listing twice, copies, and
 * vanished ports.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/TempRegistry.h"
#include "app/Profile.h"
#include "platform/Prompts.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"

namespace {
// One of the machine's serial ports: a pseudo-terminal whose slave path exists while it is open.
struct CPty : CPseudoTerminal {
  // Opening in the constructor gives each slave path before SetUp maps it.
  CPty() { Open(); }
};

// Can somebody else take the port now?
bool Free(const std::string& path) {
  // A fresh device on each call, so a successful open means that nothing, this process included,
  // holds the port at that moment.
  CSerialDevice other;
  return other.Open(path);
}

// The defaulted == and the << below let EXPECT_EQ compare whole vectors of slots and print them
// readably when they differ.
struct CSlot {
  std::string name;
  bool available;
  bool operator==(const CSlot&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CSlot& s) {
  return os << "[" << s.name << (s.available ? " free" : " taken") << "]";
}

class ProfilePortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty slave path would map nothing, so the tests stop here rather than fail later in a
    // confusing way.
    for (auto& p : m_ptys) ASSERT_FALSE(p.SlavePath().empty());
    // The returned name is the one actually assigned. COM14 after COM2 lets the tests check that
    // listing follows map order rather than filling numbered slots.
    ASSERT_EQ(AddSerialPortMapEntry(m_ptys[0].SlavePath(), "COM1"), "COM1");
    ASSERT_EQ(AddSerialPortMapEntry(m_ptys[1].SlavePath(), "COM2"), "COM2");
    ASSERT_EQ(AddSerialPortMapEntry(m_ptys[2].SlavePath(), "COM14"), "COM14");
  }
  // Tests ask for one slot more than the expected entries, so the comparison also checks that the
  // list ends with an empty, unavailable slot.
  static std::vector<CSlot> Slots(const CProfile& p, int count) {
    std::vector<CSlot> out;
    for (int i = 0; i < count; ++i) out.push_back({p.PortName(i), p.IsPortAvailable(i)});
    return out;
  }

  // m_prompts records any prompt shown, which lets tests assert that nothing was asked of the
  // user.
  CScriptedPrompts m_prompts;
  CTempRegistry m_registry;
  CPty m_ptys[3];
};

TEST_F(ProfilePortsTest, FreePortsAreListedInMapOrderAndHeldUntilClosed) {
  CSerialDevice held;  // another holder in this process
  // Opened by its COM name, so the profile must see it as taken even though the holder is in the
  // same process.
  ASSERT_TRUE(held.Open("COM2"));
  CProfile p;
  p.EnumeratePorts();
  EXPECT_EQ(Slots(p, 4), (std::vector<CSlot>{{"COM1", true}, {"COM2", false}, {"COM14", true}, {"", false}}));
  EXPECT_FALSE(Free(m_ptys[0].SlavePath())) << "reserved while the list is shown";
  EXPECT_FALSE(Free(m_ptys[2].SlavePath()));

  // Closing clears every slot and releases the ports the profile held.
  p.ClosePorts();
  EXPECT_EQ(Slots(p, 3), (std::vector<CSlot>{{"", false}, {"", false}, {"", false}}));
  EXPECT_TRUE(Free(m_ptys[0].SlavePath()));
  EXPECT_TRUE(Free(m_ptys[2].SlavePath()));
  // -1, kPortSlots (one past the last slot) and 1000 must all read as an empty, unavailable slot.
  for (int bad : {-1, CProfile::kPortSlots, 1000}) {
    EXPECT_FALSE(p.IsPortAvailable(bad));
    EXPECT_EQ(p.PortName(bad), "");
  }
}

TEST_F(ProfilePortsTest, PortHeldByAnotherProcessIsNotAvailable) {
  // The child reports through ready whether it opened the port. The parent releases the child by
  // closing its end of done.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    close(done[1]);
    CSerialDevice mine;
    char c = mine.Open(m_ptys[0].SlavePath()) ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    // poll returns when the parent closes done[1] (end of file on done[0]) or after 10 s,
    // whichever comes first.
    pollfd wait{done[0], POLLIN, 0};
    poll(&wait, 1, 10000);  // until the parent is done, or gave up on us
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char opened = 0;
  // This blocking read guarantees the child already holds COM1 before the profile enumerates.
  ASSERT_EQ(read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 'y');
  CProfile p;
  p.EnumeratePorts();
  EXPECT_EQ(Slots(p, 3), (std::vector<CSlot>{{"COM1", false}, {"COM2", true}, {"COM14", true}}));
  // Closing the write end wakes the child. waitpid makes sure its device is gone before the second
  // listing.
  close(done[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(ready[0]);
  p.EnumeratePorts();
  EXPECT_TRUE(p.IsPortAvailable(0)) << "free again once the other process let go";
}

TEST_F(ProfilePortsTest, PortNamesOfSevenCharactersAreNeverListed) {
  CPty extra;
  // Written as an earlier run or a hand edit may have left it: a name too long for the slot.
  std::string text = m_registry.Text();
  // Appends straight to the registry file, bypassing AddSerialPortMapEntry. The next check
  // confirms that the append really changed the stored text.
  std::ofstream(m_registry.file, std::ios::app) << "\"" << extra.SlavePath() << "\"=\"COM1000\"\n";
  ASSERT_NE(text, m_registry.Text());
  CProfile p;
  p.EnumeratePorts();
  // The COM1000 entry is skipped, and it is not opened either, so its path stays free.
  EXPECT_EQ(Slots(p, 4), (std::vector<CSlot>{{"COM1", true}, {"COM2", true}, {"COM14", true}, {"", false}}));
  EXPECT_TRUE(Free(extra.SlavePath()));
}

TEST_F(ProfilePortsTest, EnumeratingAgainDoesNotLockOutItsOwnPorts) {
  CProfile p;
  p.EnumeratePorts();
  // The second pass must not see the ports it opened on the first pass as held by someone else.
  p.EnumeratePorts();
  EXPECT_EQ(Slots(p, 3), (std::vector<CSlot>{{"COM1", true}, {"COM2", true}, {"COM14", true}}));
}

TEST_F(ProfilePortsTest, CopiesShareThePortsAndTheLastOneReleasesThem) {
  auto original = std::make_unique<CProfile>();
  original->m_logFile = "/a.his";
  original->EnumeratePorts();
  CProfile copy = *original;
  EXPECT_EQ(copy.m_logFile, "/a.his");
  EXPECT_EQ(Slots(copy, 3), Slots(*original, 3));

  // The copy still lists COM1 as available, and the port stays held through the copy.
  original->ClosePorts();
  EXPECT_TRUE(copy.IsPortAvailable(0));
  EXPECT_FALSE(Free(m_ptys[0].SlavePath())) << "the copy still holds it";
  // Destroying the original as well releases nothing while a copy remains.
  original.reset();
  EXPECT_FALSE(Free(m_ptys[1].SlavePath()));

  CProfile assigned;
  // Assignment takes a share before copy is replaced, so COM14 stays held.
  assigned = copy;
  copy = CProfile();
  EXPECT_FALSE(Free(m_ptys[2].SlavePath()));
  // assigned is now the last holder, so its ClosePorts frees the ports.
  assigned.ClosePorts();
  EXPECT_TRUE(Free(m_ptys[0].SlavePath()));
  EXPECT_TRUE(Free(m_ptys[2].SlavePath()));
}

TEST_F(ProfilePortsTest, VanishedPortsDropOutAndAnEmptyMapListsNothing) {
  CPty gone;
  // With no name given, the map assigns the next unused one, here COM3.
  ASSERT_EQ(AddSerialPortMapEntry(gone.SlavePath()), "COM3");
  // Closing the pty removes its slave path, leaving a map entry that points at nothing.
  gone.Close();
  CProfile p;
  p.EnumeratePorts();
  EXPECT_EQ(Slots(p, 4), (std::vector<CSlot>{{"COM1", true}, {"COM2", true}, {"COM14", true}, {"", false}}));

  p.ClosePorts();
  // With every pty closed, every entry is stale and the list is empty from its first slot.
  for (auto& pty : m_ptys) {
    pty.Close();
  }
  p.EnumeratePorts();
  EXPECT_EQ(Slots(p, 1), (std::vector<CSlot>{{"", false}}));
  EXPECT_TRUE(m_prompts.shown.empty());
}
}  // namespace
