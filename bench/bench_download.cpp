// A whole flash download of a 256 KiB image (192 KiB code, 64 KiB data) into the clock simulator
// at 19200 bit/s with its pacing on, through the real protocol engine (100 ms ticks) and download
// engine, with the user's confirmation answered at once and the two settling pauses left out.
//   WholeDownload   wall time from the start to the "GO" command, and its ratio to the line's
//                   lower bound: every byte of the write dialogue (commands, chunks, answers) at
//                   10 bits per byte, plus two 100 ms ticks per chunk.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Profile.h"
#include "download/DownloadView.h"
#include "download/FlashDownload.h"
#include "e2e/SimProcess.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"
#include "platform/QtMessageTarget.h"
#include "support/CoffTestImage.h"
#include "support/TempDir.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kCodeSize = 192 * 1024;
constexpr std::uint32_t kDataSize = 64 * 1024;
constexpr double kBitsPerSecond = 19200;
constexpr double kTickSeconds = 0.1;

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "bench_download";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// The line's lower bound for writing `size` bytes from `address` in 512-byte chunks.
double SectionBound(std::uint32_t address, std::uint32_t size, std::uint32_t& chunks) {
  constexpr std::size_t kAnswers = sizeof("\r\nWF WAIT\r\n") - 1 + sizeof("\r\nWF DONE\r\n=>") - 1;
  double bytes = 0;
  for (std::uint32_t done = 0; done < size; done += 512, ++chunks) {
    const std::uint32_t n = std::min<std::uint32_t>(512, size - done);
    char command[32];
    bytes += std::snprintf(command, sizeof command, "wf %lx %x\r", static_cast<unsigned long>(address + done), n) +
             n + kAnswers;
  }
  return bytes * 10 / kBitsPerSecond;
}

class CSilentView final : public CDownloadView {
 public:
  void SetCodeStatus(const std::string&) override {}
  void SetDataStatus(const std::string&) override {}
  void SetCodeProgress(int) override {}
  void SetDataProgress(int) override {}
  void EnableInputs(bool) override {}
  void DisableCancel() override {}
};

// The main window's part: each answer of the monitor to the download engine.
class CDownloadOwner final : public CEngineOwner {
 public:
  CDownloadOwner(CProfile& profile, CFlashDownload& download)
      : m_profile(profile), m_download(download), m_target([this](CAppMessage& m) { Handle(m); }) {}
  CMessageTarget& Target() override { return m_target; }
  bool IsClosing() const override { return false; }
  bool ShowDate() const override { return true; }
  bool ShowHour() const override { return true; }
  CLineSettings LineSettings() const override {
    return {m_profile.m_comPort, m_profile.m_baudRate, m_profile.m_parity, m_profile.m_dataBits,
            m_profile.m_stopBits};
  }
  void StorePortName(const std::string& port) override { m_profile.m_comPort = port; }

  bool done = false;
  bool failed = false;
  QEventLoop* loop = nullptr;  // left when the download ends

 private:
  void Handle(CAppMessage& m) {
    HandleAnswer(m);
    if ((done || failed) && loop) loop->quit();
  }
  void HandleAnswer(CAppMessage& m) {
    if (m.id != AppMsg::DOWNLOAD_FLASH) return;
    switch (m.lParam) {
      case 0: failed = true; break;
      case 1: m_download.Erase(); break;
      case 2: m_download.LoadCode(CFlashDownload::EStep::kStart); break;
      case 3: m_download.OnWriteAnswer(m.wParam); break;
      case 4: m_download.SetEntryPoint(CFlashDownload::EEntryStep::kAgain); break;
      case 5:
        if (auto answer = m.TakePayload<CStringPayload>()) done = m_download.Go(answer->text);
        failed = !done;
        break;
      default: break;
    }
  }

  CProfile& m_profile;
  CFlashDownload& m_download;
  CQtMessageTarget m_target;
};

void WholeDownload(benchmark::State& state) {
  App();
  CScriptedPrompts prompts;
  CTempDir dir;
  const std::string path = dir.File("image.bin");
  const Bytes image = CodeAndData(kCodeSize, kDataSize).Build();
  WriteBytes(path, std::string(image.begin(), image.end()));
  if (!dir.Valid() || ReadBytes(path).size() != image.size()) {
    state.SkipWithError("cannot write the image");
    return;
  }
  std::uint32_t chunks = 0;
  const double bound = SectionBound(0x300000, kCodeSize, chunks) +
                       SectionBound(0x300000 + kCodeSize, kDataSize, chunks);

  double seconds = 0;
  for (auto _ : state) {
    CSimProcess clock({"--frames", "--erase-ms", "0", "--boot-ms", "0"});
    CProfile profile;
    profile.m_comPort = clock.Path();
    CFlashDownload download;
    CDownloadOwner owner(profile, download);
    CTreatData engine;
    engine.Start(&owner, 100);
    CSilentView view;
    download.Setup(&view, path, &engine, &profile);
    download.SetWait([](int, std::function<void()> then) { QTimer::singleShot(0, std::move(then)); });

    QEventLoop loop;
    owner.loop = &loop;
    QTimer::singleShot(std::chrono::minutes(10), &loop, &QEventLoop::quit);
    const auto start = Clock::now();
    download.Open();
    loop.exec();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!owner.done) {
      state.SkipWithError("the download did not finish");
      break;
    }
    state.SetIterationTime(seconds);
  }
  const double lowerBound = bound + chunks * 2 * kTickSeconds;
  state.counters["chunks"] = chunks;
  state.counters["bound_s"] = lowerBound;
  state.counters["ratio"] = seconds / lowerBound;
  state.counters["ms_per_chunk"] = seconds * 1000 / chunks;
}
BENCHMARK(WholeDownload)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
