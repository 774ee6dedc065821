#pragma once
// A simulated clock on a fake time line, and the program's own splitter and frame check to read
// what it says.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClockSimulator.h"
#include "Calendar.h"
#include "link/ByteRing.h"
#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/FrameSplitter.h"
#include "link/MessageTable.h"

// Bytes that differ from one position to the next, from a seed.
inline std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return b;
}

struct CHeard {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> payload;
  bool valid = false;  // passed the program's frame check (checksum and table length)
};

// Cuts and checks frames as the program's tick does.
class CProgramEar {
 public:
  std::vector<CHeard> Feed(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) m_ring.Push(b);
    m_splitter.Extract(m_ring);
    std::vector<CHeard> heard;
    for (const CRawFrame& raw : m_splitter.Frames()) {
      CFrame frame;
      frame.Parse(raw.data);
      CHeard h;
      h.code = raw.data.empty() ? 0 : raw.data[0];
      h.valid = frame.IsValid();
      h.payload = frame.IsValid() ? frame.Payload() : std::vector<std::uint8_t>{};
      heard.push_back(h);
    }
    return heard;
  }

 private:
  CByteRing m_ring{512};
  CFrameSplitter m_splitter{512};
};

inline std::int64_t Utc(int y, int mo, int d, int h, int mi, int s) {
  return UnixFromCivil(CCivilTime{y, mo, d, h, mi, s});
}

class CSimTest : public ::testing::Test {
 protected:
  CSimTest() {
    settings.startInFrames = true;
    settings.period = kSecond;
    settings.bootTime = 3 * kSecond;
    settings.eraseTime = 4 * kSecond;
    settings.startUtc = Utc(2001, 3, 5, 7, 4, 9);
    Restart();
  }
  void Restart() { sim = std::make_unique<CClockSimulator>(clock, settings); }

  void Send(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
    const auto wire = EncodeFrame(code, payload);
    sim->Receive(wire.data(), wire.size());
  }
  void SendText(const std::string& text) {
    sim->Receive(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  // Frames said since the last look.
  std::vector<CHeard> Heard() { return ear.Feed(sim->TakeOutput()); }
  std::string HeardText() {
    const auto bytes = sim->TakeOutput();
    return {bytes.begin(), bytes.end()};
  }
  void Step(SimTime dt) {
    clock.Advance(dt);
    sim->Poll();
  }
  // A read request as the program sends it, and the one answer expected.
  CHeard Ask(std::uint8_t report) {
    Send(report, std::vector<std::uint8_t>(FindByReport(report)->length, 0));
    const auto heard = Heard();
    EXPECT_EQ(heard.size(), 1u) << "answers to request 0x" << std::hex << int(report);
    return heard.empty() ? CHeard{} : heard.front();
  }

  CFakeClock clock{5 * kSecond};
  CSimSettings settings;
  std::unique_ptr<CClockSimulator> sim;
  CProgramEar ear;
};
