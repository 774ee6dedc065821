/*
 * Checks the frame encoder against fixed wire bytes, then runs every message of the table through
 * encoder, ring, splitter and parser and back. The cases show the layout: STX 0x02, code, length,
 * payload, an XOR checksum of code, length and payload, then ETX 0x03. A DLE 0x10 goes before any
 * 0x02, 0x03 or 0x10 inside the frame.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "link/LegendName.h"
#include "link/ByteRing.h"
#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/FrameSplitter.h"
#include "link/MessageTable.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

struct CEncodeCase {
  const char* legend;
  std::uint8_t code;
  Bytes payload;
  Bytes wire;
};

// Checksums worked through: 0x01^0x01^0x02 = 0x02, then stuffed; 0x4A^0x13 = 0x59; 0x50^0x25 =
// 0x75; 0x20^0x03^0x01^0x02^0x03 = 0x23. A 256-byte payload does not fit the one-byte length, so
// the encoder returns an empty result.
const CEncodeCase kEncodeCases[] = {
    {"payload byte and checksum stuffed", 0x01, {0x02},
     {0x02, 0x01, 0x01, 0x10, 0x02, 0x10, 0x02, 0x03}},
    {"read request for report 0x4A", 0x4A, Bytes(19, 0),
     Concat({{0x02, 0x4A, 0x13}, Bytes(19, 0), {0x59, 0x03}})},
    {"read request for report 0x50", 0x50, Bytes(37, 0),
     Concat({{0x02, 0x50, 0x25}, Bytes(37, 0), {0x75, 0x03}})},
    {"code that is a DLE", 0x10, {}, {0x02, 0x10, 0x10, 0x00, 0x10, 0x10, 0x03}},
    {"length byte that is an ETX", 0x20, {0x01, 0x02, 0x03},
     {0x02, 0x20, 0x10, 0x03, 0x01, 0x10, 0x02, 0x10, 0x03, 0x23, 0x03}},
    {"payload longer than 255 bytes cannot be framed", 0x19, Bytes(256, 0x11), {}},
};

class FrameEncodeTest : public ::testing::TestWithParam<CEncodeCase> {};

TEST_P(FrameEncodeTest, ProducesTheWireBytes) {
  const CEncodeCase& c = GetParam();
  EXPECT_EQ(EncodeFrame(c.code, c.payload), c.wire);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameEncodeTest, ::testing::ValuesIn(kEncodeCases),
                         CLegendName());

}  // namespace

// Every message of the table, with payloads full of framing bytes, goes through the encoder,
// the ring, the splitter and the parser and comes out unchanged.
TEST(FrameCodecTest, EveryTableMessageSurvivesEncodeSplitAndParse) {
  // Fixed seed, so failures repeat. About half the bytes are picked from framing bytes, 0x00 and
  // 0xFF, to force stuffing.
  std::mt19937 random(7);
  const std::uint8_t favourites[] = {0x02, 0x03, 0x10, 0x00, 0xFF};
  // One ring and one splitter serve every message, so each Extract must leave nothing behind that
  // would spoil the next frame.
  CByteRing ring(512);
  CFrameSplitter splitter(512);
  for (const CMessageRow& row : kMessageTable) {
    for (std::uint8_t code : {row.command, row.report}) {
      // A code of 0 means the row has no command or no report, so there is nothing to encode.
      if (code == 0) {
        continue;
      }
      Bytes payload(row.length);
      for (std::uint8_t& b : payload) {
        b = random() % 2 ? favourites[random() % 5] : static_cast<std::uint8_t>(random());
      }
      for (std::uint8_t b : EncodeFrame(code, payload)) {
        ring.Push(b);
      }
      splitter.Extract(ring);
      ASSERT_EQ(splitter.Frames().size(), 1u) << "code " << int(code);
      CFrame frame;
      // The splitter hands over the unstuffed body that starts with the code, and Parse checks its
      // length and checksum.
      frame.Parse(splitter.Frames().front().data);
      ASSERT_TRUE(frame.IsValid()) << "code " << int(code);
      EXPECT_EQ(frame.Code(), code);
      EXPECT_EQ(frame.Payload(), payload);
    }
  }
}

TEST(FrameCodecTest, StuffFrameEscapesOnlyFramingBytes) {
  const Bytes body = {0x01, 0x02, 0x03, 0x04, 0x10, 0x11};
  EXPECT_EQ(StuffFrame(body.data(), body.size()),
            (Bytes{0x02, 0x01, 0x10, 0x02, 0x10, 0x03, 0x04, 0x10, 0x10, 0x11, 0x03}));
  EXPECT_EQ(FrameChecksum(body.data(), body.size()), 0x01 ^ 0x02 ^ 0x03 ^ 0x04 ^ 0x10 ^ 0x11);
}
