/*
 * Runs the simulator's control lines: Run splits a line into whitespace-separated words, finds the
 * first word in a static table of name, argument summary, description and member-function handler,
 * and calls that handler with the remaining words. Each handler checks its arguments with the
 * parsing helpers below, then changes the faults, clock state or flash of m_sim, and answers kOk
 * or an "error: " text. The same table feeds Listing, so the help text and the accepted commands
 * come from one list.
 */
#include "ControlCommands.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>

#include "ClockSimulator.h"
#include "Faults.h"

namespace {

// Every successful handler answers this, alone or as the last line of a longer answer.
const std::string kOk = "ok";

std::string Error(const std::string& text) { return "error: " + text; }

// A number written in decimal, or in hexadecimal after "0x".
std::optional<std::uint64_t> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // More than two characters are needed, so a bare "0x" takes the decimal path and fails the digit
  // check on 'x'.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty()) return std::nullopt;
  // Checking every character rejects the signs, spaces and prefixes that strtoull would otherwise
  // accept, so "-1" fails instead of wrapping to a huge value.
  for (char c : digits) {
    if (hex ? !std::isxdigit(static_cast<unsigned char>(c)) : !std::isdigit(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  // errno is cleared first so an ERANGE left by an earlier call is not mistaken for this one; a
  // decimal value past 2^64-1 fails here.
  errno = 0;
  const unsigned long long v = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
  if (errno == ERANGE) return std::nullopt;
  return v;
}

std::optional<std::uint8_t> Byte(const std::string& text) {
  const auto v = Number(text);
  // Only 0..255 passes: "0xFF" gives 255, "0x100" gives nothing.
  if (!v || *v > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*v);
}

// "N" (1 or more) or "all"; absent means 1.
bool SetCount(CFaultCount& fault, const std::vector<std::string>& args, std::size_t at) {
  // No word at the count's position means one occasion.
  if (args.size() <= at) {
    fault.Set(1);
    return true;
  }
  // A word after the count makes the whole command invalid.
  if (args.size() > at + 1) return false;
  if (args[at] == "all") {
    fault.SetAlways();
    return true;
  }
  const auto n = Number(args[at]);
  // Counts run from 1 to 1000000, so "0" is rejected rather than stopping the fault.
  if (!n || *n < 1 || *n > 1000000) return false;
  fault.Set(static_cast<int>(*n));
  return true;
}

std::optional<SimTime> Seconds(const std::string& text) {
  char* end = nullptr;
  const double s = std::strtod(text.c_str(), &end);
  // The empty check is needed because strtod leaves end at the start of an empty text, which would
  // pass the end test and read as 0. Trailing text, inf and nan are rejected, and the range is
  // 0..86400 seconds.
  if (text.empty() || *end != '\0' || !std::isfinite(s) || s < 0 || s > 86400) return std::nullopt;
  // The fraction is kept up to the resolution of SimTime: "0.25" becomes a quarter of kSecond,
  // truncated.
  return static_cast<SimTime>(s * kSecond);
}

}  // namespace

const std::vector<CControlCommands::CEntry>& CControlCommands::Table() {
  // Built once on first use. Its order is the help order, and Run takes the first entry whose name
  // matches.
  static const std::vector<CEntry> kTable = {
      {"help", "", "list these commands", &CControlCommands::Help},
      {"state", "", "show the mode, line, status word, time format and reference", &CControlCommands::State},
      {"silent", "SECONDS", "the line goes dead both ways for SECONDS (fractions allowed; 0 ends it)",
       &CControlCommands::Silent},
      {"garbage", "COUNT", "COUNT noise bytes before every frame (never STX, ETX or DLE); 0 ends it",
       &CControlCommands::Garbage},
      {"burst", "COUNT [dle]",
       "COUNT noise bytes of any value once, before the next frame (up to 16 MiB); with dle a\n"
       "storm of DLE pairs instead",
       &CControlCommands::Burst},
      {"badsum", "[N|all]", "the next N frames (default 1) carry a wrong checksum", &CControlCommands::BadChecksum},
      {"badlen", "[N|all]", "the next N frames carry one byte more than their table length (good checksum)",
       &CControlCommands::BadLength},
      {"refuse", "CODE ERROR [N|all]", "refuse command CODE with error report 0x40 and ERROR (0..255)",
       &CControlCommands::Refuse},
      {"noack", "CODE [N|all]", "apply command CODE but send no acknowledgement", &CControlCommands::NoAck},
      {"status", "WORD[,WORD...]",
       "status words as the program shows them, one per time report, the last one kept (bit 0 set:\n"
       "GPS unlocked; bit 1 always follows the time reference)",
       &CControlCommands::Status},
      {"letter", "CHAR|auto", "force the time reference letter, or derive it again", &CControlCommands::Letter},
      {"nowfwait", "[N|all]", "the monitor swallows the next N \"wf\" requests: no \"WF WAIT\"",
       &CControlCommands::NoWfWait},
      {"slowmon", "MILLISECONDS", "delay every monitor answer", &CControlCommands::SlowMonitor},
      {"clear", "", "end every fault and any silence (the status words stay)", &CControlCommands::Clear},
      {"flash-dump", "FILE [ADDRESS SIZE]",
       "write the flash to FILE as raw bytes: ADDRESS and SIZE, or the span written so far",
       &CControlCommands::FlashDump},
      {"reboot", "", "restart the clock as command 0x10 does; the way out of the monitor", &CControlCommands::Reboot},
      {"hangup", "", "close the line (the program sees the device vanish) and exit", &CControlCommands::Hangup},
      {"quit", "", "exit as on SIGTERM", &CControlCommands::Quit},
  };
  return kTable;
}

std::string CControlCommands::Listing(const std::string& indent) {
  std::string out;
  for (const CEntry& e : Table()) {
    // An empty argument summary leaves no trailing space after the name.
    out += indent + e.name + (*e.arguments ? std::string(" ") + e.arguments : "") + "\n";
    // Descriptions may hold '\n'; each of their lines gets four more spaces of indent.
    std::istringstream lines(e.description);
    for (std::string l; std::getline(lines, l);) out += indent + "    " + l + "\n";
  }
  return out;
}

std::string CControlCommands::Run(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // A comment needs '#' at the start of the first word. Handlers that ignore their arguments
  // (help, state, clear, reboot, hangup, quit) also run when extra words follow.
  if (words.empty() || words[0][0] == '#') return kOk;
  for (const CEntry& e : Table()) {
    if (words[0] == e.name) {
      // The handler sees only the arguments, never the command name.
      words.erase(words.begin());
      return (this->*e.handler)(words);
    }
  }
  return Error("unknown command \"" + words[0] + "\" (try help)");
}

// The listing comes first, so "ok" remains the answer's last line.
std::string CControlCommands::Help(const std::vector<std::string>&) { return Listing("") + kOk; }

std::string CControlCommands::State(const std::vector<std::string>&) { return kOk + " " + m_sim.Describe(); }

std::string CControlCommands::Silent(const std::vector<std::string>& args) {
  // Anything but exactly one valid argument is a usage error; "silent 0" ends a silence.
  const auto t = args.size() == 1 ? Seconds(args[0]) : std::nullopt;
  if (!t) return Error("usage: silent SECONDS");
  m_sim.GoSilent(*t);
  return kOk;
}

std::string CControlCommands::Garbage(const std::vector<std::string>& args) {
  const auto n = args.size() == 1 ? Number(args[0]) : std::nullopt;
  // The count is 0..1024, and 0 turns the noise off.
  if (!n || *n > 1024) return Error("usage: garbage COUNT (0..1024)");
  m_sim.Faults().garbageBytes = static_cast<int>(*n);
  return kOk;
}

std::string CControlCommands::Burst(const std::vector<std::string>& args) {
  const bool dle = args.size() == 2 && args[1] == "dle";
  // A missing or unreadable count becomes UINT64_MAX, so the single range test below rejects it
  // together with counts that are too large.
  const std::uint64_t count = !args.empty() ? Number(args[0]).value_or(UINT64_MAX) : UINT64_MAX;
  // A second word other than "dle", or a third word, is rejected.
  if (args.empty() || args.size() > 2 || count > 16u * 1024 * 1024 || (args.size() == 2 && !dle))
    return Error("usage: burst COUNT [dle] (COUNT up to 16777216)");
  // A new burst replaces a pending one instead of adding to it, and burstDle is reset when "dle"
  // is absent.
  m_sim.Faults().burstBytes = static_cast<std::size_t>(count);
  m_sim.Faults().burstDle = dle;
  return kOk;
}

std::string CControlCommands::BadChecksum(const std::vector<std::string>& args) {
  if (!SetCount(m_sim.Faults().badChecksum, args, 0)) return Error("usage: badsum [N|all]");
  return kOk;
}

std::string CControlCommands::BadLength(const std::vector<std::string>& args) {
  if (!SetCount(m_sim.Faults().badLength, args, 0)) return Error("usage: badlen [N|all]");
  return kOk;
}

std::string CControlCommands::Refuse(const std::vector<std::string>& args) {
  // Code and error must both be present; SetCount at position 2 takes the optional count and
  // rejects a fourth word.
  const auto code = args.size() >= 2 ? Byte(args[0]) : std::nullopt;
  const auto error = args.size() >= 2 ? Byte(args[1]) : std::nullopt;
  // The refusal is completed before it is stored, so an invalid line leaves any existing refusal
  // for that code untouched.
  CRefusal refusal;
  if (!code || !error || !SetCount(refusal.count, args, 2)) return Error("usage: refuse CODE ERROR [N|all]");
  refusal.error = *error;
  // A later refuse for the same code replaces the earlier one: "refuse 0x10 5 all" makes every
  // 0x10 command fail with error 5.
  m_sim.Faults().refusals[*code] = refusal;
  return kOk;
}

std::string CControlCommands::NoAck(const std::vector<std::string>& args) {
  const auto code = !args.empty() ? Byte(args[0]) : std::nullopt;
  CFaultCount count;
  if (!code || !SetCount(count, args, 1)) return Error("usage: noack CODE [N|all]");
  // As with refusals, this replaces any earlier entry for the code.
  m_sim.Faults().noAck[*code] = count;
  return kOk;
}

std::string CControlCommands::Status(const std::vector<std::string>& args) {
  std::vector<std::uint32_t> words;
  if (args.size() == 1) {
    std::istringstream in(args[0]);
    // The list is split on commas. An empty item such as the middle of "1,,2" fails Number, while
    // a trailing comma adds no item.
    for (std::string w; std::getline(in, w, ',');) {
      const auto v = Number(w);
      if (!v || *v > 0xFFFFFFFFu) return Error("bad status word \"" + w + "\"");
      words.push_back(static_cast<std::uint32_t>(*v));
    }
  }
  // No argument, or several words such as "1, 2", leaves the list empty and gives the usage error.
  if (words.empty()) return Error("usage: status WORD[,WORD...]");
  // The new list replaces the whole previous script.
  m_sim.State().SetStatusScript(words);
  return kOk;
}

std::string CControlCommands::Letter(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0] != "auto" && args[0].size() != 1)) return Error("usage: letter CHAR|auto");
  // "auto" passes no letter, so the reference letter is derived again.
  m_sim.State().ForceLetter(args[0] == "auto" ? std::nullopt : std::optional<char>(args[0][0]));
  return kOk;
}

std::string CControlCommands::NoWfWait(const std::vector<std::string>& args) {
  if (!SetCount(m_sim.Faults().noWfWait, args, 0)) return Error("usage: nowfwait [N|all]");
  return kOk;
}

std::string CControlCommands::SlowMonitor(const std::vector<std::string>& args) {
  const auto ms = args.size() == 1 ? Number(args[0]) : std::nullopt;
  // The delay is 0..600000 ms, and 0 removes it.
  if (!ms || *ms > 600000) return Error("usage: slowmon MILLISECONDS (0..600000)");
  m_sim.Faults().slowMonitor = static_cast<SimTime>(*ms) * kMillisecond;
  return kOk;
}

std::string CControlCommands::Clear(const std::vector<std::string>&) {
  // This resets every fault field, including the refusal and no-ack maps; the status script lives
  // in the clock state and stays.
  m_sim.Faults().Clear();
  m_sim.GoSilent(0);
  return kOk;
}

std::string CControlCommands::FlashDump(const std::vector<std::string>& args) {
  // Two arguments are rejected: address and size come together or not at all.
  if (args.size() != 1 && args.size() != 3) return Error("usage: flash-dump FILE [ADDRESS SIZE]");
  std::optional<CFlashMemory::CSpan> span;
  if (args.size() == 3) {
    const auto address = Number(args[1]);
    const auto size = Number(args[2]);
    // A size of 0 is accepted and writes an empty file.
    if (!address || *address > 0xFFFFFFFFu || !size || *size > CFlashMemory::kMaxDump) {
      return Error("bad address or size");
    }
    span = CFlashMemory::CSpan{static_cast<std::uint32_t>(*address), static_cast<std::uint32_t>(*size)};
  }
  std::string error;
  // Without a span Dump uses the written span, and it reports open, write and close failures in
  // error.
  if (!m_sim.Flash().Dump(args[0], span, error)) return Error(error);
  return kOk;
}

std::string CControlCommands::Reboot(const std::vector<std::string>&) {
  m_sim.Reboot();
  return kOk;
}

std::string CControlCommands::Hangup(const std::vector<std::string>&) {
  m_sim.RequestHangup();
  return kOk;
}

std::string CControlCommands::Quit(const std::vector<std::string>&) {
  m_sim.RequestQuit();
  return kOk;
}
