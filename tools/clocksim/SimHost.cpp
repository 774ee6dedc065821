#include "SimHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "ControlChannel.h"
#include "ControlCommands.h"
#include "LinePacer.h"
#include "SimPort.h"
#include "platform/SerialPortMap.h"

namespace {

int g_signalPipe = -1;

void OnSignal(int) {
  const int saved = errno;
  const char b = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_signalPipe, &b, 1);
  errno = saved;
}

// SIGINT and SIGTERM end the loop through a pipe; a control client that goes away mid-answer
// must not kill the clock.
bool InstallSignals(int& readEnd) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  g_signalPipe = fds[1];
  readEnd = fds[0];
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  return true;
}

// Re-read the line the program set this often.
constexpr SimTime kLineCheck = 200 * kMillisecond;
// Look again whether a program opened the line this often while nobody holds it.
constexpr SimTime kPeerCheck = 100 * kMillisecond;

}  // namespace

int CSimHost::Run() {
  CSteadyClock clock;
  if (!m_options.startTimeGiven) m_options.sim.startUtc = static_cast<std::int64_t>(std::time(nullptr));
  CClockSimulator sim(clock, m_options.sim);
  if (m_options.verbose) {
    sim.m_log = [](const std::string& text) { std::fprintf(stderr, "clocksim: %s\n", text.c_str()); };
  }

  int signalRead = -1;
  if (!InstallSignals(signalRead)) {
    std::fprintf(stderr, "calvoran-clocksim: cannot watch signals\n");
    return 1;
  }

  std::unique_ptr<CSimPort> port;
  std::string error;
  if (m_options.device.empty()) {
    auto pty = std::make_unique<CPtyPort>();
    if (pty->Open(error)) port = std::move(pty);
  } else {
    auto device = std::make_unique<CDevicePort>();
    if (device->Open(m_options.device, sim.Line(), error)) port = std::move(device);
  }
  if (!port) {
    std::fprintf(stderr, "calvoran-clocksim: %s\n", error.c_str());
    return 1;
  }
  CControlCommands commands(sim);
  CControlChannel control([&commands](const std::string& line) { return commands.Run(line); });
  control.UseStdin();
  if (!m_options.control.empty() && !control.Listen(m_options.control, error)) {
    std::fprintf(stderr, "calvoran-clocksim: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& fault : m_options.faults) {
    const std::string answer = commands.Run(fault);
    if (answer.rfind("ok", 0) != 0) {
      std::fprintf(stderr, "calvoran-clocksim: --fault \"%s\": %s\n", fault.c_str(), answer.c_str());
      return 2;
    }
  }

  // The path is announced once the clock is ready for it: a caller may connect at once.
  const std::string path = port->Path();
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);

  std::string mapped;
  if (!m_options.com.empty()) {
    mapped = AddSerialPortMapEntry(path, m_options.com == "auto" ? "" : m_options.com);
    if (mapped.empty()) {
      std::fprintf(stderr, "calvoran-clocksim: cannot map %s to %s in the serial port map\n",
                   path.c_str(), m_options.com.c_str());
      return 1;
    }
    std::printf("%s\n", mapped.c_str());
    std::fflush(stdout);
  }
  // Whatever happens from here, the map entry goes with the clock.
  struct CUnmap {
    const std::string& path;
    const std::string& name;
    ~CUnmap() {
      if (!name.empty()) RemoveSerialPortMapEntry(path);
    }
  } unmap{path, mapped};

  CLinePacer pacer(m_options.pacing, sim.Line());
  SimTime nextLineCheck = 0;
  bool peer = true;
  bool stop = false;
  std::vector<std::uint8_t> input(4096);
  while (!stop) {
    SimTime now = clock.Now();
    sim.Poll();
    pacer.Push(sim.TakeOutput());
    if (sim.HangupRequested() || sim.QuitRequested()) break;

    if (now >= nextLineCheck) {
      const CSimLine line = port->Line(sim.Line());
      if (!(line == pacer.Line()) && m_options.verbose) {
        std::fprintf(stderr, "clocksim: line %s\n", line.Text().c_str());
      }
      pacer.SetLine(line);
      sim.SetWireLine(line);
      nextLineCheck = now + kLineCheck;
    }
    peer = port->PeerPresent();
    if (!peer) pacer.Discard();  // nobody listens: what the clock says is lost on the wire

    const std::vector<std::uint8_t> ready = pacer.Ready(now);
    if (!ready.empty()) {
      const int n = port->Write(ready.data(), static_cast<int>(ready.size()));
      pacer.Sent(static_cast<std::size_t>(std::max(n, 0)), now);
      // A line that takes no more is not being read (the program has not opened it yet): what
      // waits is stale by the time anyone listens, so it goes, as on a wire with nobody at the end.
      if (static_cast<std::size_t>(std::max(n, 0)) < ready.size()) pacer.Discard();
    }

    std::vector<pollfd> fds;
    fds.push_back({signalRead, POLLIN, 0});
    const int lineFd = port->ReadFd();
    // A pseudo-terminal nobody holds reports a hang-up at every poll: leave it out until a
    // program opens it again, and look once in a while.
    const bool watchLine = lineFd >= 0 && peer;
    fds.push_back({watchLine ? lineFd : -1, POLLIN, 0});
    control.Prepare(fds);

    SimTime due = std::min({sim.NextDue(), nextLineCheck, pacer.NextRelease(now)});
    if (!peer) due = std::min(due, now + kPeerCheck);
    now = clock.Now();
    const SimTime wait = std::clamp<SimTime>(due - now, 0, kSecond);
    const int timeout = static_cast<int>((wait + kMillisecond - 1) / kMillisecond);
    if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      std::perror("calvoran-clocksim: poll");
      break;
    }
    if (fds[0].revents & POLLIN) stop = true;
    if (watchLine && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      for (;;) {
        const int n = port->Read(input.data(), static_cast<int>(input.size()));
        if (n <= 0) break;
        sim.Receive(input.data(), static_cast<std::size_t>(n));
      }
    }
    control.Handle(fds, 2);
  }

  if (sim.HangupRequested()) port.reset();  // the program sees its device vanish
  if (!m_options.flashDump.empty()) {
    if (!sim.Flash().Dump(m_options.flashDump, std::nullopt, error)) {
      std::fprintf(stderr, "calvoran-clocksim: %s\n", error.c_str());
    }
  }
  return 0;
}
