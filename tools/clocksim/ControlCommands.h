#pragma once
// The simulator's control language, one command per line, read from standard input, from the
// control socket and from --fault options. Every command is answered; the answer's last line
// starts with "ok" or with "error:".

#include <string>
#include <vector>

class CClockSimulator;

class CControlCommands {
 public:
  explicit CControlCommands(CClockSimulator& sim) : m_sim(sim) {}
  // Runs one line; blank lines and lines starting with '#' answer "ok" and do nothing.
  std::string Run(const std::string& line);

  struct CEntry {
    const char* name;
    const char* arguments;
    const char* description;
    std::string (CControlCommands::*handler)(const std::vector<std::string>& args);
  };
  static const std::vector<CEntry>& Table();
  // The commands with their arguments and descriptions, for --help and "help".
  static std::string Listing(const std::string& indent);

 private:
  std::string Help(const std::vector<std::string>& args);
  std::string State(const std::vector<std::string>& args);
  std::string Silent(const std::vector<std::string>& args);
  std::string Garbage(const std::vector<std::string>& args);
  std::string Burst(const std::vector<std::string>& args);
  std::string BadChecksum(const std::vector<std::string>& args);
  std::string BadLength(const std::vector<std::string>& args);
  std::string Refuse(const std::vector<std::string>& args);
  std::string NoAck(const std::vector<std::string>& args);
  std::string Status(const std::vector<std::string>& args);
  std::string Letter(const std::vector<std::string>& args);
  std::string NoWfWait(const std::vector<std::string>& args);
  std::string SlowMonitor(const std::vector<std::string>& args);
  std::string Clear(const std::vector<std::string>& args);
  std::string FlashDump(const std::vector<std::string>& args);
  std::string Reboot(const std::vector<std::string>& args);
  std::string Hangup(const std::vector<std::string>& args);
  std::string Quit(const std::vector<std::string>& args);

  CClockSimulator& m_sim;
};
