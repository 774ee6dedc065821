#pragma once
// Runs the simulated clock on a real line: opens the pseudo-terminal or device, announces its
// path, registers it in the serial port map, and loops on poll() between the line, the control
// channel and the clock's own deadlines until quit, hang-up or a signal.

#include <memory>

#include "SimOptions.h"

class CSimHost {
 public:
  explicit CSimHost(CSimOptions options) : m_options(std::move(options)) {}
  // The process's exit status: 0 after a normal end, 1 when the line or the control socket
  // could not be set up, 2 when a --fault command was refused.
  int Run();

 private:
  CSimOptions m_options;
};
