#include "link/FrameSplitter.h"

#include "link/MessageTable.h"

// Policy: bytes outside a frame (noise, a stray ETX or DLE) are dropped one by one; an STX always
// starts a new frame, dropping an unfinished one; inside a frame a DLE makes the next byte data
// whatever its value. The end of the available bytes may fall anywhere: an open frame, and an
// escape that still waits for its byte, carry over to the next call. An escape carried over
// accepts only STX, ETX or DLE as its byte; anything else is skipped until one comes.

CFrameSplitter::CFrameSplitter(int sizeHint)
    : m_sizeHint(sizeHint), m_assembly(sizeHint > 0 ? static_cast<std::uint32_t>(sizeHint) : 1u) {}

namespace {

bool IsFramingByte(std::uint8_t b) { return b == STX || b == ETX || b == DLE; }

}  // namespace

void CFrameSplitter::Extract(CByteRing& source) {
  m_frames.clear();
  bool inside = m_inFrame;
  int value = 0;
  while (source.Pop(value) != 0) {
    const auto b = static_cast<std::uint8_t>(value);
    if (m_escapePending) {
      if (inside && IsFramingByte(b)) {
        m_escapePending = false;
        m_assembly.Push(b);
      }
      continue;
    }
    switch (b) {
      case STX:
        while (m_assembly.Pop(value) != 0) {
        }
        inside = true;
        break;
      case ETX:
        if (inside) {
          CRawFrame frame;
          frame.data.reserve(m_assembly.Count());
          // Draining to the empty pop also returns a grown assembly ring to its rest size.
          while (m_assembly.Pop(value) != 0) {
            frame.data.push_back(static_cast<std::uint8_t>(value));
          }
          m_frames.push_back(std::move(frame));
          inside = false;
        }
        break;
      case DLE:
        if (inside) {
          if (source.Pop(value) != 0) {
            m_assembly.Push(static_cast<std::uint8_t>(value));
          } else {
            m_escapePending = true;
          }
        }
        break;
      default:
        if (inside) {
          m_assembly.Push(b);
        }
        break;
    }
  }
  m_inFrame = inside;
}
