#pragma once
// A pseudo-terminal for serial tests: the test keeps the master and plays the clock, the code
// under test opens the slave by its path.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class CPtyPair {
 public:
  CPtyPair() {
    int slave = -1;
    char name[128] = {};
    if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty failed");
    }
    termios tio{};
    ::tcgetattr(m_master, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_master, TCSANOW, &tio);
    // Only the code under test holds the slave open.
    ::close(slave);
    m_slavePath = name;
  }
  ~CPtyPair() { CloseMaster(); }
  CPtyPair(const CPtyPair&) = delete;
  CPtyPair& operator=(const CPtyPair&) = delete;

  const std::string& SlavePath() const { return m_slavePath; }
  int Master() const { return m_master; }

  void CloseMaster() {
    if (m_master >= 0) {
      ::close(m_master);
      m_master = -1;
    }
  }

  // The slave's settings as the program left them (the master reports the slave's termios).
  termios Settings() const {
    termios tio{};
    ::tcgetattr(m_master, &tio);
    return tio;
  }

  void Send(const std::vector<std::uint8_t>& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else {
        pollfd p{m_master, POLLOUT, 0};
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
      pollfd p{m_master, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        break;
      }
      const ssize_t n = ::read(m_master, buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) {
        break;
      }
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

 private:
  int m_master = -1;
  std::string m_slavePath;
};

// CPU time used by the whole process so far.
inline std::chrono::nanoseconds ProcessCpuTime() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}
