#include "SimHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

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

// Opens the pseudo-terminal, or the device of --device; null and `error` when it cannot.
std::unique_ptr<CSimPort> OpenPort(const CSimOptions& options, const CClockSimulator& sim,
                                   std::string& error) {
  if (options.device.empty()) {
    auto pty = std::make_unique<CPtyPort>();
    if (pty->Open(error)) return pty;
    return nullptr;
  }
  auto device = std::make_unique<CDevicePort>();
  if (device->Open(options.device, sim.Line(), error)) return device;
  return nullptr;
}

// Prints the line's path, then the COM name it took in the serial port map (with --com). Returns
// the name ("" without --com), or nullopt when the map refused the entry.
std::optional<std::string> Announce(const CSimOptions& options, const std::string& path) {
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  if (options.com.empty()) return std::string();
  std::string mapped = AddSerialPortMapEntry(path, options.com == "auto" ? "" : options.com);
  if (mapped.empty()) {
    std::fprintf(stderr, "calvoran-clocksim: cannot map %s to %s in the serial port map\n",
                 path.c_str(), options.com.c_str());
    return std::nullopt;
  }
  std::printf("%s\n", mapped.c_str());
  std::fflush(stdout);
  return mapped;
}

// The clock's side of the line while it runs: what the program set on its side, and the bytes
// the clock says, paced at the line's rate.
class CLineService {
 public:
  CLineService(CClockSimulator& sim, CSimPort& port, const CSimOptions& options)
      : m_sim(sim), m_port(port), m_verbose(options.verbose), m_pacer(options.pacing, sim.Line()) {}

  // Follows the line settings the program made, at most every kLineCheck.
  void FollowLine(SimTime now) {
    if (now < m_nextLineCheck) return;
    const CSimLine line = m_port.Line(m_sim.Line());
    if (!(line == m_pacer.Line()) && m_verbose) {
      std::fprintf(stderr, "clocksim: line %s\n", line.Text().c_str());
    }
    m_pacer.SetLine(line);
    m_sim.SetWireLine(line);
    m_nextLineCheck = now + kLineCheck;
  }

  // Writes what the pacer lets out now.
  void Send(SimTime now) {
    m_pacer.Push(m_sim.TakeOutput());
    m_peer = m_port.PeerPresent();
    if (!m_peer) m_pacer.Discard();  // nobody listens: what the clock says is lost on the wire
    const std::vector<std::uint8_t> ready = m_pacer.Ready(now);
    if (ready.empty()) return;
    const int n = m_port.Write(ready.data(), static_cast<int>(ready.size()));
    m_pacer.Sent(static_cast<std::size_t>(std::max(n, 0)), now);
    // A line that takes no more is not being read (the program has not opened it yet): what
    // waits is stale by the time anyone listens, so it goes, as on a wire with nobody at the end.
    if (static_cast<std::size_t>(std::max(n, 0)) < ready.size()) m_pacer.Discard();
  }

  // The descriptor to poll for bytes from the program, or -1. A pseudo-terminal nobody holds
  // reports a hang-up at every poll: it is left out until a program opens it again.
  int WatchedFd() const {
    const int fd = m_port.ReadFd();
    return fd >= 0 && m_peer ? fd : -1;
  }

  // When something is next due on the line (or a look for a new peer).
  SimTime NextDue(SimTime now) const {
    SimTime due = std::min({m_sim.NextDue(), m_nextLineCheck, m_pacer.NextRelease(now)});
    if (!m_peer) due = std::min(due, now + kPeerCheck);
    return due;
  }

  // Hands everything the program sent to the clock.
  void Receive() {
    for (;;) {
      const int n = m_port.Read(m_input.data(), static_cast<int>(m_input.size()));
      if (n <= 0) break;
      m_sim.Receive(m_input.data(), static_cast<std::size_t>(n));
    }
  }

 private:
  CClockSimulator& m_sim;
  CSimPort& m_port;
  bool m_verbose;
  CLinePacer m_pacer;
  SimTime m_nextLineCheck = 0;
  bool m_peer = true;
  std::vector<std::uint8_t> m_input = std::vector<std::uint8_t>(4096);
};

// Serves the clock until quit, hang-up or a signal (on `signalRead`).
void Serve(CClockSimulator& sim, CSteadyClock& clock, CLineService& line, CControlChannel& control,
           int signalRead) {
  for (;;) {
    sim.Poll();
    if (sim.HangupRequested() || sim.QuitRequested()) return;
    SimTime now = clock.Now();
    line.FollowLine(now);
    line.Send(now);

    std::vector<pollfd> fds;
    fds.push_back({signalRead, POLLIN, 0});
    const int lineFd = line.WatchedFd();
    fds.push_back({lineFd, POLLIN, 0});
    control.Prepare(fds);

    const SimTime due = line.NextDue(now);
    now = clock.Now();
    const SimTime wait = std::clamp<SimTime>(due - now, 0, kSecond);
    const int timeout = static_cast<int>((wait + kMillisecond - 1) / kMillisecond);
    if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
      std::perror("calvoran-clocksim: poll");
      return;
    }
    if (fds[0].revents & POLLIN) return;
    if (lineFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) line.Receive();
    control.Handle(fds, 2);
  }
}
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
  std::string error;
  std::unique_ptr<CSimPort> port = OpenPort(m_options, sim, error);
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
  const std::optional<std::string> mapped = Announce(m_options, path);
  if (!mapped) return 1;
  // Whatever happens from here, the map entry goes with the clock.
  struct CUnmap {
    const std::string& path;
    const std::string& name;
    ~CUnmap() {
      if (!name.empty()) RemoveSerialPortMapEntry(path);
    }
  } unmap{path, *mapped};

  CLineService line(sim, *port, m_options);
  Serve(sim, clock, line, control, signalRead);

  if (sim.HangupRequested()) port.reset();  // the program sees its device vanish
  if (!m_options.flashDump.empty() && !sim.Flash().Dump(m_options.flashDump, std::nullopt, error)) {
    std::fprintf(stderr, "calvoran-clocksim: %s\n", error.c_str());
  }
  return 0;
}
