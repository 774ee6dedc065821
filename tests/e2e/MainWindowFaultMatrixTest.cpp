// Faults a clock site meets, one row each, against the real engine, alarm log and main window
// (offscreen) and the clock simulator. Every row ends with the same checks: the alarm log file
// holds exactly the table's records (nothing lost), the registry file still reads, and the
// program has as many threads and open files as before the row (nothing leaked).
//
// The engine ticks every 20 ms, so a link is lost after 1 s of silence and a vanished port is
// tried again every 0.4 s; the simulator runs without pacing and reports every 100 ms.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/PumpUntil.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "platform/PseudoTerminal.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryStore.h"
#include "platform/SerialDevice.h"
#include "platform/SerialPortMap.h"
#include "support/UiTestApp.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
const std::vector<std::string> kFastClock = {"--frames", "--no-pacing", "--period-ms", "100",
                                             "--boot-ms", "300"};

int CountEntries(const char* folder) {
  int n = 0;
  if (DIR* d = ::opendir(folder)) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}
int Threads() { return CountEntries("/proc/self/task"); }
int OpenFiles() { return CountEntries("/proc/self/fd"); }
std::string FileList() {
  std::string out;
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    out += e.path().filename().string() + "->" + fs::read_symlink(e.path(), ec).string() + " ";
  }
  return out;
}

void Pump(std::chrono::milliseconds span) {
  PumpUntil([] { return false; }, span);
}

// A small file system of the test's own (root only; skipped where mounting is not allowed).
class CSmallDisk {
 public:
  CSmallDisk(const std::string& folder, const char* size) : m_folder(folder) {
    fs::create_directories(folder);
    const std::string options = std::string("size=") + size;
    m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~CSmallDisk() {
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return m_mounted; }
  // Fills what is left with one file.
  void Fill() {
    std::ofstream filler(m_folder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 100000 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  void Free() { fs::remove(m_folder + "/filler"); }

 private:
  std::string m_folder;
  bool m_mounted = false;
};

// A folder where no file can be made: read-only for a user, immutable for root (whom
// permissions do not stop). False where neither can be done.
bool SetFolderReadOnly(const std::string& folder, bool readOnly) {
  if (::geteuid() != 0) return ::chmod(folder.c_str(), readOnly ? 0555 : 0755) == 0;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Every alarm the log watches, raised at once.
const std::string kEveryAlarm = "0xEFF9D";

class FaultMatrixTest;
struct CFaultRow {
  const char* name;
  std::function<void(FaultMatrixTest&)> run;
};
void PrintTo(const CFaultRow& row, std::ostream* out) { *out << row.name; }

class FaultMatrixTest : public CUiTest, public ::testing::WithParamInterface<CFaultRow> {
 public:
  using CUiTest::m_prompts;
  void SetUp() override {
    ASSERT_TRUE(m_dir.Valid());
    m_threads = Threads();
    m_files = OpenFiles();
    m_profile.m_logFile = m_dir.File("alarms.his");
    m_profile.m_profileName = "Site";
    m_profile.m_clockName = "Site clock";
  }
  void TearDown() override {
    if (m_window) {
      m_window->close();
      const std::vector<CAlarmRecord> kept = m_window->AlarmLog().Records();
      const std::string logFile = m_window->AlarmLog().FileName();
      const bool logged = m_window->AlarmLog().IsFileOpen();
      m_window.reset();
      if (logged) {
        // Nothing lost: the file reads back into every record the table held.
        CAlarmLog again;
        CScriptedPrompts quiet;
        ASSERT_TRUE(again.Open(logFile));
        EXPECT_EQ(again.Records(), kept);
      }
    }
    m_clocks.clear();
    m_held.reset();
    m_disk.reset();
    // The registry file (the serial port map lives there) still reads.
    if (const std::string registry = CRegistryStore::Instance().Path();
        std::filesystem::exists(registry)) {
      const std::string text = ReadBytes(registry);
      CRegistryTree tree;
      CRegParseError error;
      EXPECT_TRUE(ParseRegistryText(text, tree, error)) << error.line << ": " << error.reason;
    }
    // Nothing leaked. The engine's threads are joined when the window goes.
    EXPECT_TRUE(PumpUntil([&] { return Threads() <= m_threads; }, 2s))
        << Threads() << " threads, " << m_threads << " before";
    EXPECT_LE(OpenFiles(), m_files) << FileList();
  }

  CSimProcess& StartClock(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = kFastClock;
    args.insert(args.end(), extra.begin(), extra.end());
    m_clocks.push_back(std::make_unique<CSimProcess>(args));
    EXPECT_FALSE(m_clocks.back()->Path().empty());
    return *m_clocks.back();
  }
  void OpenWindow(const std::string& port) {
    m_profile.m_comPort = port;
    m_window = std::make_unique<CMainDialog>(m_profile, CMainDialog::COptions{20, false});
    m_window->show();
  }
  bool LinkUp(std::chrono::milliseconds limit = 5s) {
    return PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, limit);
  }
  bool LinkLost(std::chrono::milliseconds limit = 5s) {
    return PumpUntil([&] { return m_window->Dialog(EDialogSlot::kCommProblem) != nullptr; },
                     limit);
  }
  std::size_t Records(const std::string& type, const std::string& ad) const {
    std::size_t n = 0;
    for (const CAlarmRecord& r : m_window->AlarmLog().Records())
      n += r[kFieldAlarmType] == type && r[kFieldAlarmDisappear] == ad;
    return n;
  }
  // The time box shows a new time within `limit`.
  bool TimeRuns(std::chrono::milliseconds limit = 3s) {
    const std::string before = m_window->TimeText();
    return PumpUntil([&] {
      const std::string now = m_window->TimeText();
      return now != before && now.find("NOT RESPONDING") == std::string::npos && !now.empty();
    }, limit);
  }
  // A loss, told once, and the link back through the normal path.
  void ExpectOneLossAndOneReturn() {
    EXPECT_EQ(Records("Serial Link Lost", "A"), 1u);
    EXPECT_EQ(Records("Serial Link Lost", "D"), 2u);  // the first frame, and the return
    EXPECT_TRUE(TimeRuns());
  }
  // A fault that must go unnoticed: no box, no loss, no alarm, and the time keeps running.
  void ExpectNothingNoticed() {
    EXPECT_TRUE(TimeRuns());
    EXPECT_EQ(m_window->Dialog(EDialogSlot::kCommProblem), nullptr);
    EXPECT_EQ(Records("Serial Link Lost", "A"), 0u);
    EXPECT_EQ(m_window->AlarmLog().Count(), 2u);  // Begin, and the link's first frame
    EXPECT_TRUE(m_prompts.shown.empty());
  }
  // The alarm page is fed by status words; every word in `words` gives records.
  bool Alarms(CSimProcess& clock, const std::string& words, std::size_t expectedCount) {
    EXPECT_EQ(clock.Control("status " + words).rfind("ok", 0), 0u);
    return PumpUntil([&] { return m_window->AlarmLog().Count() >= expectedCount; }, 5s);
  }

  CScratchConfig m_config;
  CTempDir m_dir;
  CProfile m_profile;
  std::unique_ptr<CMainDialog> m_window;
  std::vector<std::unique_ptr<CSimProcess>> m_clocks;
  std::unique_ptr<CSerialDevice> m_held;
  std::unique_ptr<CSmallDisk> m_disk;
  int m_threads = 0;
  int m_files = 0;
};

// The simulator takes the lowest free port name; the second line it prints says which.
std::string PortNameOf(CSimProcess& clock) {
  auto line = clock.ReadLine();
  return line ? *line : std::string();
}

const CFaultRow kRows[] = {
    {"DeviceVanishesAndComesBack",
     [](FaultMatrixTest& t) {
       CSimProcess& first = t.StartClock({"--com", "auto"});
       const std::string port = PortNameOf(first);
       ASSERT_EQ(port.rfind("COM", 0), 0u) << port;
       t.OpenWindow(port);
       ASSERT_TRUE(t.LinkUp());
       first.Control("hangup");
       ASSERT_TRUE(t.LinkLost());
       Pump(1500ms);  // gone a while: tried again quietly meanwhile
       t.StartClock({"--com", port});
       ASSERT_TRUE(t.LinkUp());
       t.ExpectOneLossAndOneReturn();
       EXPECT_TRUE(t.m_prompts.shown.empty());
     }},
    {"DeviceComesBackUnderAnotherNumber",
     [](FaultMatrixTest& t) {
       // A stable name that leads to whichever device the kernel gave, as /dev/serial/by-id does.
       const std::string byId = t.m_dir.File("usb-Clock_Adapter-if00-port0");
       CSimProcess& first = t.StartClock();
       fs::create_symlink(first.Path(), byId);
       const std::string port = AddSerialPortMapEntry(byId);
       ASSERT_FALSE(port.empty());
       t.OpenWindow(port);
       ASSERT_TRUE(t.LinkUp());
       // The adapter comes back as another device: the kernel numbers it anew.
       CSimProcess& second = t.StartClock();
       ASSERT_NE(second.Path(), first.Path());
       // Pulled: the by-id link goes with the device (a freed pseudo-terminal number may be
       // handed to another program meanwhile, as a freed ttyUSB number may).
       fs::remove(byId);
       first.Control("hangup");
       ASSERT_TRUE(t.LinkLost());
       fs::create_symlink(second.Path(), byId);
       ASSERT_TRUE(t.LinkUp());
       t.ExpectOneLossAndOneReturn();
       EXPECT_EQ(t.m_window->Profile().m_comPort, port);
     }},
    {"PortHeldAtStartThenFreed",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.m_held = std::make_unique<CSerialDevice>();
       ASSERT_TRUE(t.m_held->Open(clock.Path()));
       t.OpenWindow(clock.Path());
       ASSERT_EQ(t.m_prompts.shown.size(), 1u);
       EXPECT_NE(t.m_prompts.shown[0].text.find(clock.Path() + " is busy"), std::string::npos)
           << t.m_prompts.shown[0].text;
       Pump(1s);
       EXPECT_FALSE(t.m_window->IsLampGreen(ELamp::kLink));
       t.m_held.reset();
       ASSERT_TRUE(t.LinkUp());
       EXPECT_EQ(t.m_prompts.shown.size(), 1u);
     }},
    {"GarbageAndDleStormsBetweenFrames",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock({"--fault", "garbage 200"});
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       for (int i = 0; i < 5; ++i) {
         EXPECT_EQ(clock.Control("burst 64 dle").rfind("ok", 0), 0u);
         Pump(150ms);
       }
       t.ExpectNothingNoticed();
       // Status words still decode: an alarm set and cleared is recorded, nothing else.
       ASSERT_TRUE(t.Alarms(clock, "0x84,0x80", 4));
       EXPECT_EQ(t.Records("Gps card", "A"), 1u);
       EXPECT_EQ(t.Records("Gps card", "D"), 1u);
     }},
    {"OneMegabyteOfNoise",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       // The user-interface thread keeps turning: a 10 ms timer never waits long.
       QTimer beat;
       auto last = Clock::now();
       Clock::duration longest{};
       QObject::connect(&beat, &QTimer::timeout, [&] {
         const auto now = Clock::now();
         longest = std::max(longest, now - last);
         last = now;
       });
       beat.start(10);
       EXPECT_EQ(clock.Control("burst 1048576").rfind("ok", 0), 0u);
       Pump(2s);
       beat.stop();
       EXPECT_LT(longest, std::chrono::milliseconds(750));
       // The link holds (a burst is not silence) and the receive ring went back to its size.
       EXPECT_EQ(t.Records("Serial Link Lost", "A"), 0u);
       EXPECT_TRUE(t.TimeRuns());
       EXPECT_LE(t.m_window->Engine()->ReceiveRing().Capacity(), 4096u);
     }},
    {"BadChecksumsAndLengths",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       for (int i = 0; i < 3; ++i) {
         EXPECT_EQ(clock.Control("badsum 1").rfind("ok", 0), 0u);
         Pump(250ms);
         EXPECT_EQ(clock.Control("badlen 1").rfind("ok", 0), 0u);
         Pump(250ms);
       }
       t.ExpectNothingNoticed();
     }},
    {"ClockSilentAWhile",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       const auto start = Clock::now();
       EXPECT_EQ(clock.Control("silent 2").rfind("ok", 0), 0u);
       ASSERT_TRUE(t.LinkLost());
       // 50 ticks of 20 ms, as 50 of 100 ms make the 5 s of a real site.
       EXPECT_GE(Clock::now() - start, 900ms);
       EXPECT_EQ(t.m_window->TimeText(), "      CLOCK NOT RESPONDING");
       ASSERT_TRUE(t.LinkUp());
       t.ExpectOneLossAndOneReturn();
     }},
    {"ClockRebootsWhileACommandWaits",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       // The clock restarts as the command goes out: it never acknowledges it.
       EXPECT_EQ(clock.Control("reboot").rfind("ok", 0), 0u);
       t.m_window->SetPending(13, 0, 1, 3);
       t.m_window->Engine()->SetDisplayFormat(1);
       ASSERT_TRUE(PumpUntil([&] { return t.m_window->Pending() == CMainDialog::CPending{}; }, 5s));
       ASSERT_EQ(t.m_prompts.shown.size(), 1u);
       EXPECT_EQ(t.m_prompts.shown[0].text, "Acknowledgement not received");
       EXPECT_EQ(t.m_window->Dialog(EDialogSlot::kDateFormat), nullptr);
       EXPECT_EQ(t.Records("Serial Link Lost", "A"), 0u);  // 0.3 s of boot is no loss
       EXPECT_TRUE(t.TimeRuns());
     }},
    {"NoClockEverAnswers",
     [](FaultMatrixTest& t) {
       CPseudoTerminal nothingWired;
       ASSERT_TRUE(nothingWired.Open());
       t.OpenWindow(nothingWired.SlavePath());
       ASSERT_TRUE(PumpUntil([&] { return !t.m_window->TimeText().empty(); }, 3s));
       EXPECT_EQ(t.m_window->TimeText(), "      CLOCK NOT RESPONDING");
       Pump(300ms);
       EXPECT_EQ(t.m_window->Dialog(EDialogSlot::kCommProblem), nullptr);
       EXPECT_EQ(t.m_window->AlarmLog().Count(), 1u);  // Begin only: the link was never up
       EXPECT_TRUE(t.m_prompts.shown.empty());
     }},
    {"PortThatCannotBeOpenedAtStart",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       const QSize usual = t.m_window->size();
       t.m_window->close();
       t.m_window.reset();
       const std::string notATty = t.m_dir.File("plain-file");
       WriteBytes(notATty, "x");
       struct CCase {
         std::string port;
         std::string why;
       };
       const CCase cases[] = {{t.m_dir.File("no-such-device"), "does not exist"},
                              {notATty, "is not a serial device"}};
       for (const CCase& c : cases) {
         SCOPED_TRACE(c.port);
         t.m_prompts.shown.clear();
         t.OpenWindow(c.port);
         ASSERT_EQ(t.m_prompts.shown.size(), 1u);
         EXPECT_EQ(t.m_prompts.shown[0].text.rfind("Calvoran could not open port " + c.port + "\n" +
                                                      c.port + " " + c.why,
                                                  0),
                   0u)
             << t.m_prompts.shown[0].text;
         Pump(200ms);
         EXPECT_EQ(t.m_window->size(), usual);
         t.m_window->close();
         t.m_window.reset();
       }
     }},
    {"DiskFullWhileAppending",
     [](FaultMatrixTest& t) {
       t.m_disk = std::make_unique<CSmallDisk>(t.m_dir.File("small"), "64k");
       if (!t.m_disk->Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
       t.m_profile.m_logFile = t.m_dir.File("small/alarms.his");
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       t.m_disk->Fill();
       // Every watched alarm raised and cleared, until the file's last page is full too.
       for (int i = 0; i < 10 && t.m_prompts.shown.empty(); ++i)
         ASSERT_TRUE(t.Alarms(clock, kEveryAlarm + ",0x80", t.m_window->AlarmLog().Count() + 28));
       // Told once, with the file; the file holds whole records only, the table all of them.
       ASSERT_EQ(t.m_prompts.shown.size(), 1u);
       EXPECT_EQ(t.m_prompts.shown[0].text.rfind("The alarms file " + t.m_profile.m_logFile +
                                                    " cannot be written (No space left on device)",
                                                0),
                 0u)
           << t.m_prompts.shown[0].text;
       const std::string atFailure = ReadBytes(t.m_profile.m_logFile);
       ASSERT_TRUE(t.Alarms(clock, kEveryAlarm + ",0x80", t.m_window->AlarmLog().Count() + 28));
       EXPECT_EQ(t.m_prompts.shown.size(), 1u);
       EXPECT_EQ(ReadBytes(t.m_profile.m_logFile), atFailure);
       EXPECT_EQ(atFailure.substr(atFailure.size() - 2), "\r\n");
       // Space again: the next record brings every one of them, after what was there.
       t.m_disk->Free();
       ASSERT_TRUE(t.Alarms(clock, "0x90,0x80", t.m_window->AlarmLog().Count() + 2));
       EXPECT_EQ(ReadBytes(t.m_profile.m_logFile).rfind(atFailure, 0), 0u);
       EXPECT_EQ(t.m_prompts.shown.size(), 1u);  // the file against the table: at tear-down
     }},
    {"LogDeletedWhileRunning",
     [](FaultMatrixTest& t) {
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       fs::remove(t.m_profile.m_logFile);
       ASSERT_TRUE(t.Alarms(clock, "0x84", 3));
       ASSERT_TRUE(fs::exists(t.m_profile.m_logFile));
       ASSERT_TRUE(t.Alarms(clock, "0x80", 4));
       ASSERT_EQ(t.m_prompts.shown.size(), 1u);
       EXPECT_EQ(t.m_prompts.shown[0].text,
                 "The alarms file " + t.m_profile.m_logFile +
                     " was removed while in use. It has been written again with every alarm.");
     }},
    {"LogFolderReadOnlyWhileRunning",
     [](FaultMatrixTest& t) {
       const std::string folder = t.m_dir.File("logs");
       fs::create_directory(folder);
       t.m_profile.m_logFile = folder + "/alarms.his";
       CSimProcess& clock = t.StartClock();
       t.OpenWindow(clock.Path());
       ASSERT_TRUE(t.LinkUp());
       fs::remove(t.m_profile.m_logFile);
       if (!SetFolderReadOnly(folder, true)) GTEST_SKIP() << "the folder cannot be made read-only";
       ASSERT_TRUE(t.Alarms(clock, "0x84,0x80,0x84", 5));
       ASSERT_EQ(t.m_prompts.shown.size(), 1u);  // told once, however many records
       EXPECT_NE(t.m_prompts.shown[0].text.find(t.m_profile.m_logFile +
                                                " was removed while in use and cannot be created"),
                 std::string::npos)
           << t.m_prompts.shown[0].text;
       ASSERT_TRUE(SetFolderReadOnly(folder, false));
       ASSERT_TRUE(t.Alarms(clock, "0x80", 6));
       EXPECT_TRUE(fs::exists(t.m_profile.m_logFile));
       EXPECT_EQ(t.m_prompts.shown.size(), 2u);  // and told it is written again
     }},
    {"LogPathThatIsNoFile",
     [](FaultMatrixTest& t) {
       const std::string fifo = t.m_dir.File("pipe.his");
       ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
       struct CCase {
         std::string path;
         const char* reason;
       };
       const CCase cases[] = {{"/dev/full", "it is a device, not a regular file"},
                              {"/dev/zero", "it is a device, not a regular file"},
                              {fifo, "it is a named pipe, not a regular file"},
                              {t.m_dir.File(""), "it is a folder, not a file"}};
       CSimProcess& clock = t.StartClock();
       for (const CCase& c : cases) {
         SCOPED_TRACE(c.path);
         t.m_prompts.shown.clear();
         t.m_profile.m_logFile = c.path;
         t.OpenWindow(clock.Path());
         ASSERT_EQ(t.m_prompts.shown.size(), 1u);
         EXPECT_EQ(t.m_prompts.shown[0].text,
                   "Error opening alarms file\n" + c.path + ": " + c.reason);
         EXPECT_FALSE(t.m_window->AlarmLog().IsFileOpen());
         ASSERT_TRUE(t.LinkUp());
         t.m_window->close();
         t.m_window.reset();
       }
     }},
};

TEST_P(FaultMatrixTest, Row) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrixTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<CFaultRow>& row) {
                           return std::string(row.param.name);
                         });
}  // namespace
