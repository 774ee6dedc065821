#pragma once
// The clock simulator as a separate process, and the program's end of its line, for tests that
// run the real executable.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

class CSimProcess {
 public:
  // Starts CALVORAN_CLOCKSIM with `args` and reads the device path it announces.
  explicit CSimProcess(const std::vector<std::string>& args);
  ~CSimProcess();  // SIGTERM, then SIGKILL if it lingers
  CSimProcess(const CSimProcess&) = delete;
  CSimProcess& operator=(const CSimProcess&) = delete;

  // "" when the simulator did not announce a path.
  const std::string& Path() const { return m_path; }
  // The next line on its standard output.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit = 5s);
  // A control command on its standard input; the answer's last line ("ok ..." or "error: ...").
  std::string Control(const std::string& line);
  // Signals it and waits: the exit status, or -1 when it did not end within `limit`.
  int Stop(int signal, std::chrono::milliseconds limit = 5s);
  // Waits for it to end by itself: the exit status, or -1.
  int Wait(std::chrono::milliseconds limit = 5s);

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  std::string m_pending;
  std::string m_path;
};

// The program's side: the simulator's path opened raw, as the serial layer opens it.
class CLineEnd {
 public:
  explicit CLineEnd(const std::string& path);
  ~CLineEnd();
  bool IsOpen() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }
  void Write(const std::vector<std::uint8_t>& bytes);
  void Write(const std::string& text);
  // Reads until `done` holds for everything read so far, or the limit; returns what was read.
  std::vector<std::uint8_t> ReadUntil(const std::function<bool(const std::vector<std::uint8_t>&)>& done,
                                      std::chrono::milliseconds limit = 5s);
  std::string ReadTextUntil(const std::string& wanted, std::chrono::milliseconds limit = 5s);

 private:
  int m_fd = -1;
};

// A fresh registry for the test and every process it starts: XDG_CONFIG_HOME points at a new
// folder for the object's life.
class CScratchConfig {
 public:
  CScratchConfig();
  ~CScratchConfig();
  const std::string& Folder() const { return m_folder; }

 private:
  std::string m_folder;
  std::optional<std::string> m_previous;
};
