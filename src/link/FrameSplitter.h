#pragma once
// Cuts complete frames out of the received bytes once per tick: strips STX/ETX framing and DLE
// stuffing, keeps an unfinished frame (and a pending DLE) for the next call.

#include <cstdint>
#include <list>
#include <vector>

#include "link/ByteRing.h"

// The unstuffed frame body: code, length, payload, checksum.
struct CRawFrame {
  std::vector<std::uint8_t> data;
};

class CFrameSplitter {
 public:
  explicit CFrameSplitter(int sizeHint = 512);
  // Drops the previous call's frames, drains `source` and lists the frames completed.
  void Extract(CByteRing& source);
  const std::list<CRawFrame>& Frames() const { return m_frames; }
  bool HasFrames() const { return !m_frames.empty(); }
  int SizeHint() const { return m_sizeHint; }  // the assembly ring's initial capacity

 private:
  int m_sizeHint;
  std::list<CRawFrame> m_frames;
  CByteRing m_assembly;
  bool m_inFrame = false;
  bool m_escapePending = false;
};
