// Feeds arbitrary bytes through the receive path: into a ring, cut into frames by the splitter
// over two ticks, each frame checked. Nothing may crash or read past a frame, and every frame
// accepted must serialize back to its own body and survive a second trip through the encoder.
// The first input byte chooses where the bytes are cut into two ticks and the ring's size.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "link/ByteRing.h"
#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/FrameSplitter.h"

namespace {

void Check(bool ok) {
  if (!ok) {
    __builtin_trap();
  }
}

void CheckFrame(const CRawFrame& raw) {
  // An exact-size copy, so a read past the body is caught.
  const std::size_t size = raw.data.size();
  const std::unique_ptr<std::uint8_t[]> body(new std::uint8_t[size == 0 ? 1 : size]);
  std::copy(raw.data.begin(), raw.data.end(), body.get());
  CFrame frame;
  frame.Parse(body.get(), size);
  if (!frame.IsValid()) {
    return;
  }
  const std::size_t total = std::size_t{frame.Length()} + 3;
  Check(size >= total);
  std::uint8_t out[258] = {};
  Check(frame.Serialize(out, sizeof out) == total);
  Check(std::equal(out, out + total, body.get()));

  CByteRing ring(512);
  for (std::uint8_t b : EncodeFrame(frame.Code(), frame.Payload())) {
    ring.Push(b);
  }
  CFrameSplitter again(512);
  again.Extract(ring);
  Check(again.Frames().size() == 1);
  Check(again.Frames().front().data == std::vector<std::uint8_t>(out, out + total));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::size_t cut = 1 + (size > 1 ? data[0] % size : 0);
  CByteRing ring(1u + (data[0] & 0x07u));  // small, so bursts make it grow
  CFrameSplitter splitter(512);
  for (const auto& [from, to] : {std::pair{std::size_t{1}, cut}, std::pair{cut, size}}) {
    for (std::size_t i = from; i < to; ++i) {
      Check(ring.Push(data[i]) == 1);
    }
    splitter.Extract(ring);
    Check(ring.Count() == 0);
    for (const CRawFrame& raw : splitter.Frames()) {
      CheckFrame(raw);
    }
  }
  return 0;
}
