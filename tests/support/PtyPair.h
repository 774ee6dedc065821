#pragma once
// A pseudo-terminal for serial tests: the test keeps the master and plays the clock, the code
// under test opens the slave by its path.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/PseudoTerminal.h"

// Reads what the code under test writes to the master `fd` until `marker`, which the test makes
// it write after the rest: what came before the marker is in `out`. A write of nothing thus
// shows at once, without waiting on silence. False, with what came in `out`, when the marker has
// not come within 5 s.
inline bool ReceiveUntilMarker(int fd, const std::string& marker, std::string& out) {
  out.clear();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (out.size() >= marker.size() &&
        out.compare(out.size() - marker.size(), marker.size(), marker) == 0) {
      out.resize(out.size() - marker.size());
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 20);
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
  }
  return false;
}

class CPtyPair {
 public:
  CPtyPair() {
    if (!m_pty.Open()) {
      throw std::runtime_error("pseudo-terminal refused");
    }
  }
  CPtyPair(const CPtyPair&) = delete;
  CPtyPair& operator=(const CPtyPair&) = delete;

  const std::string& SlavePath() const { return m_pty.SlavePath(); }
  int Master() const { return m_pty.MasterFd(); }
  void CloseMaster() { m_pty.Close(); }

  // The slave's settings as the program left them (the master reports the slave's termios).
  termios Settings() const {
    termios tio{};
    ::tcgetattr(Master(), &tio);
    return tio;
  }

  void Send(const std::vector<std::uint8_t>& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(Master(), bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else {
        pollfd p{Master(), POLLOUT, 0};
        if (::poll(&p, 1, 5000) <= 0) {
          throw std::runtime_error("pty master does not take bytes");
        }
      }
    }
  }

  // Reads until `count` bytes came or `limit` passed; returns what came.
  std::vector<std::uint8_t> Receive(
      std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::vector<std::uint8_t> got;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::uint8_t buffer[4096];
    while (got.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        break;
      }
      pollfd p{Master(), POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        break;
      }
      const ssize_t n = ::read(Master(), buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) {
        break;
      }
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  CPseudoTerminal m_pty;
};

// CPU time used by the whole process so far.
inline std::chrono::nanoseconds ProcessCpuTime() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
