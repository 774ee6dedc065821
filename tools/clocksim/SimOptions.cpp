/*
 * Turns the simulator's argument list into a CSimOptions, one flag at a time, and builds the
 * --help page. Switches set a flag; valued flags take the next argument and check it with helpers
 * for millisecond counts, the start time and COM names, turning durations into SimTime
 * microseconds. The first bad argument stops parsing, with `error` naming the flag and the reason.
 * The help page puts the control command listing between its two literal halves.
 */
#include "SimOptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Calendar.h"
#include "ControlCommands.h"

namespace {

// Accepts only unsigned decimal digits, then checks the inclusive range low..high: with
// 10..3600000, "1000" gives 1000, while "5", "-5" and "1e3" give nothing.
std::optional<long> Milliseconds(const std::string& text, long low, long high) {
  // strtol would read an empty string as 0, so it is refused before that.
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  // At most nine digits stay below 1e9, which fits even a 32-bit long, so strtol cannot overflow
  // before the range check.
  if (text.size() > 9) return std::nullopt;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < low || v > high) return std::nullopt;
  return v;
}

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", UTC.
std::optional<std::int64_t> StartTime(const std::string& text) {
  CCivilTime t;
  char sep = 0;
  char tail = 0;
  // Exactly seven fields must match: any character after the seconds fills `tail` and makes the
  // count eight, so trailing text is refused. The separator must be a space or 'T', IsValidCivil
  // refuses impossible dates, and only years 1980..2099 pass.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &sep, &t.hour,
                  &t.minute, &t.second, &tail) != 7 ||
      (sep != ' ' && sep != 'T') || !IsValidCivil(t) || t.year < 1980 || t.year > 2099) {
    return std::nullopt;
  }
  return UnixFromCivil(t);
}

// Accepts "auto", or COM followed by 1..256 written without leading zeros: "COM3" passes, "COM03"
// fails because 3 prints back as "3", and "COM0" and "COM257" fail the range.
bool ValidCom(const std::string& name) {
  if (name == "auto") return true;
  if (name.size() < 4 || name.compare(0, 3, "COM") != 0) return false;
  const auto n = Milliseconds(name.substr(3), 1, 256);
  return n && std::to_string(*n) == name.substr(3);
}

}  // namespace

std::optional<CSimOptions> ParseSimOptions(const std::vector<std::string>& args, std::string& error) {
  CSimOptions o;
  // Arguments are read left to right; a repeated valued flag overwrites its earlier value, except
  // --fault, whose commands accumulate in order.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Returns the next argument and moves the shared index onto it, so the loop's ++i then lands
    // on the following flag; at the end of the list it returns nothing and leaves i alone.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    // Sets `error` to the flag and the reason and yields nullopt, so each check can return it
    // directly as the parse result.
    const auto bad = [&](const std::string& why) {
      error = a + ": " + why;
      return std::nullopt;
    };
    // Only records the request; parsing goes on, so a bad argument later in the list is still
    // reported.
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      o.sim.startInFrames = true;
    } else if (a == "--no-pacing") {
      o.pacing = false;
    } else if (a == "--verbose" || a == "-v") {
      o.verbose = true;
    } else if (a == "--device" || a == "--com" || a == "--control" || a == "--flash-dump" ||
               a == "--fault" || a == "--period-ms" || a == "--boot-ms" || a == "--erase-ms" ||
               a == "--line" || a == "--start-time") {
      const auto v = value();
      if (!v) return bad("needs a value");
      if (a == "--device") {
        o.device = *v;
      } else if (a == "--com") {
        if (!ValidCom(*v)) return bad("expects COM1..COM256 or auto");
        o.com = *v;
      } else if (a == "--control") {
        o.control = *v;
      } else if (a == "--flash-dump") {
        o.flashDump = *v;
      } else if (a == "--fault") {
        o.faults.push_back(*v);
      } else if (a == "--line") {
        const auto line = ParseSimLine(*v);
        if (!line) return bad("expects SPEED,BITS PARITY STOP such as 9600,8O1");
        o.sim.line = *line;
      } else if (a == "--start-time") {
        const auto t = StartTime(*v);
        if (!t) return bad("expects \"YYYY-MM-DD HH:MM:SS\" (UTC, 1980..2099)");
        o.sim.startUtc = *t;
        o.startTimeGiven = true;
      } else {
        // --period-ms needs at least 10 ms; --boot-ms and --erase-ms accept 0. All three stop at
        // 3600000 ms, one hour.
        const auto ms = a == "--period-ms" ? Milliseconds(*v, 10, 3600000) : Milliseconds(*v, 0, 3600000);
        if (!ms) return bad(a == "--period-ms" ? "expects 10..3600000" : "expects 0..3600000");
        // Milliseconds become microseconds, so 250 ms gives 250 * 1000 = 250000; the flag then
        // picks the setting: --period-ms, --boot-ms, or otherwise --erase-ms.
        const SimTime t = static_cast<SimTime>(*ms) * kMillisecond;
        (a == "--period-ms" ? o.sim.period : a == "--boot-ms" ? o.sim.bootTime : o.sim.eraseTime) = t;
      }
    } else {
      // Anything unrecognised, including a value with no flag before it, ends parsing.
      error = a + ": unknown option (see --help)";
      return std::nullopt;
    }
  }
  // Flags not given keep their defaults; startTimeGiven lets the host replace startUtc with the
  // machine's time when --start-time was absent.
  return o;
}

// The page is two raw literals around the control command listing, which is indented four spaces
// to line up with the other sections.
std::string SimHelpText() {
  return R"(NAME
    calvoran-clocksim - a simulated Tessivon clock on a serial line

SYNOPSIS
    calvoran-clocksim [--frames] [--com COMn|auto] [--control PATH] [--no-pacing]
                      [--period-ms MS] [--boot-ms MS] [--erase-ms MS] [--line SPEED,8O1]
                      [--start-time "YYYY-MM-DD HH:MM:SS"] [--device PATH]
                      [--flash-dump FILE] [--fault COMMAND]... [--verbose]

DESCRIPTION
    Plays the clock Calvoran supervises. It creates a pseudo-terminal (or opens the serial device
    given with --device) and prints the device path as the first line on standard output. A
    profile whose port is that path, or the COMn name given with --com, reaches the simulator.

    The clock starts speaking text (one readable time line a second), as the program leaves it
    when it exits, and switches to frames on command 0x12 with 0. In frames it sends a time report
    every period in the format set by command 0x0D (0xC1 to 0xC5), answers every read request with
    its current value (status report 0x50 with status word, fix mode, eight satellites, sigma and
    position; every other report with plausible values), and acknowledges every command by echoing
    its frame, then applies it so that reading back shows the new value. Command 0x10 reboots it:
    silent for the boot time, then frames again. A "debug" line, in any mode, enters the resident
    monitor (prompt "=>"): EF, wf, AP, MM, "." and GO, as a flash download uses them. The flash it
    was written is kept and can be dumped to a file.

    The pseudo-terminal carries the speed the program sets; the simulator reads it back and paces
    its bytes at that rate (9600 bit/s 8O1: 11 bits a byte, about 873 bytes a second). Parity and
    character size do not cross a pseudo-terminal, so they are the clock's own: the --line framing,
    and 8N1 while booting and in the monitor. On a real device the simulator sets its side itself:
    the --line framing, 19200 8N1 while booting and in the monitor.

    Control commands (below) are read, one per line, from standard input and from the control
    socket; each is answered on the same channel with a last line starting "ok" or "error:". At
    exit (quit, SIGTERM, SIGINT, hangup) the port map entry is removed and the flash dumped.

OPTIONS
    --frames              start speaking frames instead of text
    --com COMn|auto       add the pseudo-terminal to the serial port map as COMn (auto: the
                          lowest free name, printed on the second line of standard output)
    --control PATH        listen for control commands on a Unix socket at PATH
    --no-pacing           send at once instead of at the line's character rate
    --period-ms MS        time report period, one clock second (default 1000, at least 10)
    --boot-ms MS          silence after a reboot or the monitor's GO (default 3000)
    --erase-ms MS         time the monitor takes to erase the flash (default 5000)
    --line SPEED,DPS      the clock's framing: speed, data bits, parity N/O/E, stop bits
                          (default 9600,8O1)
    --start-time TIME     the clock's UTC time at start (default: the machine's)
    --device PATH         use this serial device instead of a pseudo-terminal
    --flash-dump FILE     write the span of flash written to FILE at exit
    --fault COMMAND       run a control command at start (repeatable)
    --verbose, -v         log what the clock hears and does on standard error
    --help, -h            print this page

CONTROL COMMANDS
)" + CControlCommands::Listing("    ") +
         R"(
    CODE, ERROR and WORD are decimal or 0x-prefixed hexadecimal. Error codes the program names:
    0 count, 1 ident, 2 data, 3 invalid command, 4 remote control locked.

EXAMPLES
    Run the clock for the program, registered as COM3:
        calvoran-clocksim --com COM3

    A fast clock for tests, already speaking frames, steered through a socket:
        calvoran-clocksim --frames --no-pacing --period-ms 200 --control /tmp/clock.sock

    Alarms appearing and clearing (GPS card, then synchronisation, then all clear):
        echo "status 0x84,0x90,0x80" | socat - UNIX-CONNECT:/tmp/clock.sock

    Refuse every change of the date format with "Remote control locked":
        calvoran-clocksim --fault "refuse 0x0d 4 all"

    Keep the flash a download wrote:
        calvoran-clocksim --com auto --flash-dump /tmp/flash.bin
)";
}
