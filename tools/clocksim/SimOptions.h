#pragma once
// The simulator's command line.

#include <optional>
#include <string>
#include <vector>

#include "ClockSimulator.h"

struct CSimOptions {
  CSimSettings sim;
  bool pacing = true;
  std::string device;        // a serial device instead of a pseudo-terminal
  std::string com;           // "COMn", "auto" or "": the port map entry to add
  std::string control;       // path of the control socket, "" for none
  std::string flashDump;     // written at exit
  std::vector<std::string> faults;  // control commands run at start
  bool verbose = false;
  bool help = false;
  bool startTimeGiven = false;
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<CSimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error);
// The manual page --help prints.
std::string SimHelpText();
