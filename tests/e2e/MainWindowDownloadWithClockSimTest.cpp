// Flash downloads through the real dialog and main window against the clock simulator: the
// flash it ends with is the image's code then data, byte for byte; the start address sent is the
// one it reported; afterwards the program speaks frames at the profile's line again. Failures
// (no "WF WAIT", Cancel after the prompt) end in frames too, with the link reported lost until
// the clock is rebooted.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "support/TempDir.h"
#include "support/PumpUntil.h"
#include "support/CoffTestImage.h"
#include "download/DownloadDialog.h"
#include "e2e/SimProcess.h"
#include "link/TreatData.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "support/UiTestApp.h"

namespace {
using Clock = std::chrono::steady_clock;

// Standard error of processes started meanwhile goes to a file (the simulator's log).
class CStderrToFile {
 public:
  explicit CStderrToFile(const std::string& path) {
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::dup2(fd, STDERR_FILENO);
      ::close(fd);
    }
  }
  ~CStderrToFile() {
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
  }

 private:
  int m_saved = -1;
};

// Message boxes answered OK, the last one of a download after a moment, as an operator reads it.
// Meanwhile the clock takes the "GO" line from the pseudo-terminal: a port reopened at once would
// drop what the simulator had not read yet, which a real line sends out before it closes.
class CReadingPrompts final : public CScriptedPrompts {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    if (text == "Flash download done, clock is starting...") {
      QEventLoop reading;
      QTimer::singleShot(300, &reading, &QEventLoop::quit);
      reading.exec();
    }
    return CScriptedPrompts::MessageBox(text, caption, style);
  }
};

class MainWindowDownloadWithClockSimTest : public CUiTest {
 protected:
  // The simulator on a port of the serial port map, and the main window on it with access.
  void Start(std::vector<std::string> args, int clockType, int tickMs) {
    args.insert(args.end(), {"--com", "auto", "--verbose"});
    {
      CStderrToFile log(m_dir.File("clock.log"));
      m_clock = std::make_unique<CSimProcess>(args);
    }
    ASSERT_FALSE(m_clock->Path().empty());
    const auto port = m_clock->ReadLine();
    ASSERT_TRUE(port && port->rfind("COM", 0) == 0);
    CProfile profile;
    profile.m_comPort = *port;
    profile.m_logFile = m_dir.File("alarms.his");
    profile.m_profileName = "Sim";
    profile.m_clockName = "Sim clock";
    profile.m_target = clockType;
    m_window = std::make_unique<CMainDialog>(profile, CMainDialog::COptions{tickMs, false});
    m_window->show();
    ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, 10s));
    m_window->GrantAccess();
  }
  // Pauses of `ms` instead of the download's 3 s (the second one held when `holdErase`).
  void ShortPauses(int ms, bool holdErase = false) {
    m_window->SetDownloadWait([this, ms, holdErase](int, std::function<void()> then) {
      if (holdErase && ++m_pauses == 2) return;
      QTimer::singleShot(ms, m_window.get(), std::move(then));
    });
  }
  CDownloadDialog* Dialog() const {
    return qobject_cast<CDownloadDialog*>(m_window->Dialog(EDialogSlot::kDownload));
  }
  void Download(const Bytes& image) {
    WriteBytes(m_dir.File("clock.bin"), std::string(image.begin(), image.end()));
    m_window->OnCommand(kCmdLoadFlash);
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->SetControlText(1000, m_dir.File("clock.bin"));
    Dialog()->ControlAs<QPushButton>(1)->click();
    ASSERT_TRUE(PumpUntil([&] { return m_window->DownloadRunning(); }, 2s));
  }
  std::string Boxes() const {
    std::string all;
    for (const auto& shown : m_reader.shown) all += "[" + shown.text + "]";
    return all;
  }
  bool HasBox(const std::string& text) const {
    for (const auto& shown : m_reader.shown)
      if (shown.text == text) return true;
    return false;
  }
  Bytes Flash(std::uint32_t address, std::size_t size) {
    const std::string file = m_dir.File("flash.bin");
    char command[128];
    std::snprintf(command, sizeof command, " 0x%x %zu", address, size);
    EXPECT_EQ(m_clock->Control("flash-dump " + file + command).rfind("ok", 0), 0u);
    const std::string bytes = ReadBytes(file);
    return Bytes(bytes.begin(), bytes.end());
  }
  // The time box shows two new times in a row: frames are decoded again.
  bool TimeRuns() {
    std::string last = m_window->TimeText();
    for (int changes = 0; changes < 2;) {
      if (!PumpUntil([&] { return m_window->TimeText() != last; }, 5s)) return false;
      last = m_window->TimeText();
      if (last.find("CLOCK NOT RESPONDING") == std::string::npos) ++changes;
    }
    return true;
  }
  // Downloads through the dialog, then checks the flash, the start and the return to frames.
  void DownloadAndCheck(const CCoffImage& coff, std::uint32_t base) {
    const Bytes image = coff.Build();
    const std::size_t at = 48 + 40 * coff.sections.size();
    const std::size_t codeSize = coff.sections[0].bytes.size();
    const std::size_t total = codeSize + coff.sections[1].bytes.size();
    Download(image);
    ASSERT_TRUE(PumpUntil([&] { return !m_window->DownloadRunning(); }, 120s));
    EXPECT_TRUE(HasBox("Flash download done, clock is starting...")) << Boxes();
    EXPECT_EQ(Flash(base, total), Bytes(image.begin() + static_cast<long>(at), image.begin() + static_cast<long>(at + total)));
    char started[64];
    std::snprintf(started, sizeof started, "application started at 0x%02X%02X%02X%02X", image[at + 4],
                  image[at + 5], image[at + 6], image[at + 7]);
    EXPECT_NE(ReadBytes(m_dir.File("clock.log")).find(started), std::string::npos) << started;
    EXPECT_TRUE(TimeRuns());
    EXPECT_TRUE(m_window->IsLampGreen(ELamp::kLink));
    EXPECT_NE(m_clock->Control("state").find("mode frames, line 9600"), std::string::npos)
        << m_clock->Control("state");
  }

  CReadingPrompts m_reader;
  CScratchConfig m_config;
  CTempDir m_dir;
  std::unique_ptr<CSimProcess> m_clock;
  std::unique_ptr<CMainDialog> m_window;
  int m_pauses = 0;
};

// Over 30 chunks: 12 KiB of code, 4.5 KiB of data.
CCoffImage SixteenKilobytes() { return CodeAndData(12 * 1024, 4608); }

TEST_F(MainWindowDownloadWithClockSimTest, StandardImageAtTheLinesPace) {
  Start({"--period-ms", "200", "--boot-ms", "500", "--erase-ms", "1000"}, 1, 100);
  DownloadAndCheck(SixteenKilobytes(), 0x300000);
  m_window->close();
}

TEST_F(MainWindowDownloadWithClockSimTest, BoardImageAtTheLinesPace) {
  Start({"--period-ms", "200", "--boot-ms", "500", "--erase-ms", "1000"}, 7, 100);
  DownloadAndCheck(Board(0x200000, 0x80000, SixteenKilobytes()), 0x200000);
  m_window->close();
}

TEST_F(MainWindowDownloadWithClockSimTest, NoWriteAnswerFailsOnceThenRebootBringsTheLinkBack) {
  Start({"--no-pacing", "--period-ms", "100", "--boot-ms", "200", "--erase-ms", "100", "--fault",
         "nowfwait 1"},
        1, 20);
  ShortPauses(100);
  Download(CodeAndData(2048, 512).Build());
  ASSERT_TRUE(PumpUntil([&] { return !m_window->DownloadRunning(); }, 20s));
  ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(EDialogSlot::kCommProblem) != nullptr; }, 5s));
  std::size_t failures = 0;
  for (const auto& shown : m_reader.shown) failures += shown.text == "Download has failed !\nRetry";
  EXPECT_EQ(failures, 1u);
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(m_window->Engine()->TextMode());

  ASSERT_EQ(m_clock->Control("reboot").rfind("ok", 0), 0u);
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, 10s))
      << m_clock->Control("state");
  EXPECT_TRUE(TimeRuns());
  m_window->close();
}

TEST_F(MainWindowDownloadWithClockSimTest, CancelAfterThePromptThenRebootRunsOn) {
  Start({"--no-pacing", "--period-ms", "100", "--boot-ms", "200", "--erase-ms", "100"}, 1, 20);
  ShortPauses(100, true);
  Download(CodeAndData(2048, 512).Build());
  // The prompt came: the confirmation was shown, the erase waits.
  ASSERT_TRUE(PumpUntil([&] { return HasBox("Press OK to begin flash downloading and wait about 2 minutes"); }, 10s));
  ASSERT_NE(Dialog(), nullptr);
  Dialog()->ControlAs<QPushButton>(2)->click();
  ASSERT_TRUE(PumpUntil([&] { return !m_window->DownloadRunning() && Dialog() == nullptr; }, 5s));
  EXPECT_FALSE(m_window->Engine()->TextMode());
  // The clock stays in its monitor: the link is reported lost.
  ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(EDialogSlot::kCommProblem) != nullptr; }, 10s));
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));

  ASSERT_EQ(m_clock->Control("reboot").rfind("ok", 0), 0u);
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, 10s));
  EXPECT_TRUE(TimeRuns());
  EXPECT_NE(m_clock->Control("state").find("mode frames, line 9600"), std::string::npos);
  m_window->close();
}
}  // namespace
