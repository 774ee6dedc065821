// A long run: the main window against the clock simulator for CALVORAN_SOAK_SECONDS, with a
// random fault every 15 to 45 s, at the real pace (100 ms ticks, the clock paced at 9600 bit/s,
// a time report a second). Skipped unless that variable is set: scripts/soak.sh runs it, CI
// does not. The Communication problem box is dismissed once the link is back, as an operator
// would, so that every loss gives its record. At the end it prints the faults, link losses and returns, records, memory, threads
// and processor time, and checks that nothing was lost and nothing grew.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "support/TempDir.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "support/UiTestApp.h"

namespace {
using Clock = std::chrono::steady_clock;

long StatusField(const char* name) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}
// The process's threads, less those of Qt's global pool: those come and go by themselves (an
// idle one retires after 30 s) and are bounded by the pool.
long OwnThreads() {
  long n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "comm");
    std::string name;
    std::getline(in, name);
    n += name != "Thread (pooled)";
  }
  return n;
}
double CpuSeconds() {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}
// Runs the event loop for `span`, idle between events as the program is, so that the processor
// time measured is the program's own.
void Pump(std::chrono::milliseconds span) {
  QEventLoop loop;
  QTimer::singleShot(span, &loop, &QEventLoop::quit);
  loop.exec();
}

class SoakTest : public CUiTest {};

TEST_F(SoakTest, RunsWithRandomFaults) {
  const char* seconds = std::getenv("CALVORAN_SOAK_SECONDS");
  if (!seconds || std::atoi(seconds) <= 0) GTEST_SKIP() << "set CALVORAN_SOAK_SECONDS to run";
  const auto duration = std::chrono::seconds(std::atoi(seconds));
  const char* seedText = std::getenv("CALVORAN_SOAK_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10))
                                 : static_cast<unsigned>(::time(nullptr));
  std::mt19937 random(seed);

  CScratchConfig config;
  CTempDir dir;
  auto clock = std::make_unique<CSimProcess>(std::vector<std::string>{"--com", "auto"});
  ASSERT_FALSE(clock->Path().empty());
  const auto portLine = clock->ReadLine();
  ASSERT_TRUE(portLine && portLine->rfind("COM", 0) == 0);
  const std::string port = *portLine;

  CProfile profile;
  profile.m_comPort = port;
  profile.m_logFile = dir.File("soak.his");
  profile.m_profileName = "Soak";
  profile.m_clockName = "Soak clock";
  auto window = std::make_unique<CMainDialog>(profile, CMainDialog::COptions{100, false});
  window->show();
  window->OnCommand(kCmdAlarmPage);
  // Long enough for the threads Qt starts while the window opens to retire again.
  Pump(std::chrono::seconds(40));
  ASSERT_TRUE(window->IsLampGreen(ELamp::kLink));

  const long rssStart = StatusField("VmRSS");
  const long threadsStart = OwnThreads();
  const double cpuStart = CpuSeconds();
  const auto start = Clock::now();

  std::map<std::string, int> injected;
  const std::vector<std::pair<std::string, std::function<void()>>> faults = {
      {"silence 8 s", [&] { clock->Control("silent 8"); }},
      {"silence 2 s", [&] { clock->Control("silent 2"); }},
      {"device vanishes for 5 s",
       [&] {
         clock->Control("hangup");
         clock->Wait();
         Pump(std::chrono::seconds(5));
         clock = std::make_unique<CSimProcess>(std::vector<std::string>{"--com", port});
       }},
      {"garbage between frames", [&] { clock->Control("garbage 300"); }},
      {"garbage ends", [&] { clock->Control("garbage 0"); }},
      {"DLE storm", [&] { clock->Control("burst 4000 dle"); }},
      // At 9600 bit/s a burst holds the frames back for as long as it takes to send: 8 KB, 10 s.
      {"8 KB of noise", [&] { clock->Control("burst 8192"); }},
      {"bad checksums", [&] { clock->Control("badsum 3"); }},
      {"bad lengths", [&] { clock->Control("badlen 3"); }},
      {"alarms come and go", [&] { clock->Control("status 0x84,0x90,0x80"); }},
      {"clock reboots", [&] { clock->Control("reboot"); }},
  };
  auto nextFault = start + std::chrono::seconds(15);
  while (Clock::now() - start < duration) {
    Pump(std::chrono::milliseconds(200));
    // The operator dismisses the Communication problem box, so the next loss is recorded too.
    if (window->Dialog(EDialogSlot::kCommProblem) && window->IsLampGreen(ELamp::kLink))
      window->CloseDialog(EDialogSlot::kCommProblem);
    if (Clock::now() < nextFault) continue;
    const auto& fault = faults[random() % faults.size()];
    fault.second();
    ++injected[fault.first];
    nextFault = Clock::now() + std::chrono::seconds(15 + random() % 31);
  }
  Pump(std::chrono::seconds(12));  // the last fault settles: silence ends, the link returns
  const double hours = std::chrono::duration<double>(Clock::now() - start).count() / 3600.0;
  const double cpu = CpuSeconds() - cpuStart;
  const long rssEnd = StatusField("VmRSS");
  const long threadsEnd = OwnThreads();

  std::size_t losses = 0, returns = 0;
  for (const CAlarmRecord& r : window->AlarmLog().Records()) {
    if (r[kFieldAlarmType] != "Serial Link Lost") continue;
    (r[kFieldAlarmDisappear] == "A" ? losses : returns) += 1;
  }
  const bool linkUp = window->IsLampGreen(ELamp::kLink);
  window->close();
  const std::vector<CAlarmRecord> records = window->AlarmLog().Records();
  window.reset();
  CAlarmLog reread;
  ASSERT_TRUE(reread.Open(profile.m_logFile));

  int total = 0;
  std::printf("soak: %.0f s, seed %u\n", hours * 3600, seed);
  for (const auto& [name, count] : injected) {
    std::printf("  fault %-26s %d\n", name.c_str(), count);
    total += count;
  }
  std::printf("  faults injected            %d\n", total);
  std::printf("  link losses / recoveries   %zu / %zu\n", losses, returns > 0 ? returns - 1 : 0);
  std::printf("  records written            %zu, file reads back %s\n", records.size(),
              reread.Records() == records ? "whole" : "DIFFERENT");
  std::printf("  resident memory            %ld kB at start, %ld kB at end\n", rssStart, rssEnd);
  std::printf("  threads                    %ld at start, %ld at end (Qt's pool left out)\n",
              threadsStart, threadsEnd);
  std::printf("  processor time             %.1f s, %.1f s per hour\n", cpu, cpu / hours);

  EXPECT_TRUE(linkUp);
  EXPECT_EQ(reread.Records(), records);
  EXPECT_EQ(returns, losses + 1);
  EXPECT_EQ(threadsEnd, threadsStart);
  EXPECT_LT(rssEnd, rssStart + 8 * 1024);
}
}  // namespace
