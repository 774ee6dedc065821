/*
 * Runs the clock simulator as a child process, driven over pipes, and gives a raw end of a serial
 * line. CSimProcess writes control lines to the child's stdin and splits its stdout into lines,
 * the first of which becomes Path(). Wait and Stop reap the child, and the destructor stops it.
 * CLineEnd does timed, non-blocking I/O on a device path, and CScratchConfig points
 * XDG_CONFIG_HOME at a fresh temporary folder for the object's lifetime.
 */
#include "SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Clamps the time left to zero so it can be passed as a poll timeout in milliseconds.
int Remaining(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

CSimProcess::CSimProcess(const std::vector<std::string>& args) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
  std::vector<std::string> argv{CALVORAN_CLOCKSIM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  const pid_t parent = ::getpid();
  m_pid = ::fork();
  if (m_pid == 0) {
    // A test killed by its time-out must not leave its clock running.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died before prctl took effect, and then no signal would come, so the
    // child exits on its own.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::execve(CALVORAN_CLOCKSIM, cargs.data(), environ);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  m_in = in[1];
  m_out = out[0];
  ::fcntl(m_out, F_SETFL, O_NONBLOCK);
  if (m_pid > 0) {
    // Only when fork succeeded: the simulator's first line is taken as the path tests connect to.
    if (auto line = ReadLine()) m_path = *line;
  }
}

CSimProcess::~CSimProcess() {
  // Stop returns -1 if the child has not exited within its limit; SIGKILL and a blocking waitpid
  // then reap it for sure.
  if (m_pid > 0 && Stop(SIGTERM) < 0) {
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  if (m_in >= 0) ::close(m_in);
  if (m_out >= 0) ::close(m_out);
}

std::optional<std::string> CSimProcess::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Bytes after the first newline stay buffered: with "ok\nCOM" pending, this returns "ok" and
    // keeps "COM" for the next call.
    if (const auto eol = m_pending.find('\n'); eol != std::string::npos) {
      std::string line = m_pending.substr(0, eol);
      m_pending.erase(0, eol + 1);
      return line;
    }
    char buffer[512];
    const ssize_t n = ::read(m_out, buffer, sizeof buffer);
    if (n > 0) {
      m_pending.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    // End of file means the simulator closed its stdout, so no further line can come.
    if (n == 0) return std::nullopt;
    if (errno != EAGAIN && errno != EINTR) return std::nullopt;
    pollfd p{m_out, POLLIN, 0};
    if (Remaining(deadline) == 0 || ::poll(&p, 1, Remaining(deadline)) == 0) return std::nullopt;
  }
}

std::string CSimProcess::Control(const std::string& line) {
  const std::string out = line + "\n";
  if (::write(m_in, out.data(), out.size()) != static_cast<ssize_t>(out.size())) return "error: write";
  // Lines that start with neither "ok" nor "error:" are skipped as unrelated output.
  while (auto answer = ReadLine()) {
    if (answer->rfind("ok", 0) == 0 || answer->rfind("error:", 0) == 0) return *answer;
  }
  return "error: no answer";
}

int CSimProcess::Wait(std::chrono::milliseconds limit) {
  if (m_pid <= 0) return -1;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
      m_pid = -1;
      // A child killed by SIGTERM (15) gives 143. Clearing m_pid keeps later Stop or destructor
      // calls from signalling a reaped pid.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (r < 0 || Clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(5ms);
  }
}

int CSimProcess::Stop(int signal, std::chrono::milliseconds limit) {
  if (m_pid <= 0) return -1;
  ::kill(m_pid, signal);
  return Wait(limit);
}

CLineEnd::CLineEnd(const std::string& path) {
  // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; raw mode passes
  // every byte through unchanged.
  m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_fd < 0) return;
  termios t{};
  ::tcgetattr(m_fd, &t);
  cfmakeraw(&t);
  ::tcsetattr(m_fd, TCSANOW, &t);
}

CLineEnd::~CLineEnd() {
  if (m_fd >= 0) ::close(m_fd);
}

void CLineEnd::Write(const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    } else {
      pollfd p{m_fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
    }
  }
}

void CLineEnd::Write(const std::string& text) { Write(std::vector<std::uint8_t>(text.begin(), text.end())); }

std::vector<std::uint8_t> CLineEnd::ReadUntil(const std::function<bool(const std::vector<std::uint8_t>&)>& done,
                                              std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::vector<std::uint8_t> got;
  // The bytes read so far are returned whether `done` held, time ran out or the line hung up.
  while (!done(got)) {
    pollfd p{m_fd, POLLIN, 0};
    if (Remaining(deadline) == 0 || ::poll(&p, 1, Remaining(deadline)) <= 0) break;
    if (p.revents & (POLLHUP | POLLERR)) break;
    std::uint8_t buffer[1024];
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

std::string CLineEnd::ReadTextUntil(const std::string& wanted, std::chrono::milliseconds limit) {
  const auto bytes = ReadUntil(
      [&](const std::vector<std::uint8_t>& b) {
        // Searching the whole buffer each time finds `wanted` even when it arrives split across
        // reads.
        return std::string(b.begin(), b.end()).find(wanted) != std::string::npos;
      },
      limit);
  return {bytes.begin(), bytes.end()};
}

CScratchConfig::CScratchConfig() {
  std::string pattern = (std::filesystem::temp_directory_path() / "calvoran-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data())) m_folder = pattern;
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_previous = old;
  ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
}

CScratchConfig::~CScratchConfig() {
  // The previous value, or its absence, is restored before the folder is removed; removal errors
  // are ignored.
  if (m_previous) {
    ::setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}
