#pragma once
// What a download test watches: the pauses the download asks for, held until the test lets them
// run; what the engine put on the pseudo-terminal and at what speed; the boxes shown.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "link/TreatData.h"
#include "platform/Prompts.h"
#include "platform/PseudoTerminal.h"
#include "support/PtyPair.h"

class CHeldPauses {
 public:
  // The wait to hand to the download: each pause is noted in `asked` and what follows it held.
  std::function<void(int, std::function<void()>)> Wait(std::vector<int>& asked) {
    return [this, &asked](int ms, std::function<void()> then) {
      asked.push_back(ms);
      m_held.push_back(std::move(then));
    };
  }
  // Lets every held pause end.
  void RunAll() {
    auto held = std::move(m_held);
    m_held.clear();
    for (auto& then : held) then();
  }
  bool Pending() const { return !m_held.empty(); }

 private:
  std::vector<std::function<void()>> m_held;
};

// What `engine` sent since the last call: a marker is sent after it and read back on `pty`.
inline std::string LineUpToMarker(CTreatData& engine, const CPseudoTerminal& pty) {
  static const std::string kMarker = "<end-of-line-capture>";
  engine.SendText(kMarker);
  std::string out;
  return ReceiveUntilMarker(pty.MasterFd(), kMarker, out) ? out : "<no marker> " + out;
}

// The line's speed as the slave side has it set, 0 when it cannot be read.
inline std::uint32_t LineSpeed(const CPseudoTerminal& pty) {
  CPtyLine line;
  return pty.ReadLine(line) ? line.baud : 0;
}

// The texts of the boxes shown, in order.
inline std::vector<std::string> ShownTexts(const CScriptedPrompts& prompts) {
  std::vector<std::string> texts;
  for (const auto& shown : prompts.shown) texts.push_back(shown.text);
  return texts;
}
