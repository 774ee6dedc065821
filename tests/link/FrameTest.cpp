/*
 * Checks CFrame parsing, building and serialization. Body lays out an unstuffed frame as code,
 * length byte, payload and an XOR checksum. A table of such bodies goes through Parse, and IsValid
 * must match each expected verdict; valid frames must also report each field back. The remaining
 * tests show three rules: a frame that is already valid ignores a later Parse or Build, an invalid
 * frame can be parsed again, and Build followed by Serialize yields bytes that Parse accepts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "link/LegendName.h"
#include "link/Frame.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Unstuffed body: code, length, payload, then the XOR checksum (spoiled on request).
Bytes Body(std::uint8_t code, Bytes payload, bool goodChecksum = true) {
  Bytes body;
  body.reserve(payload.size() + 3);
  body.push_back(code);
  // The length byte is the payload size cut to 8 bits, so payloads stay at or below 255; the
  // longest case here is 248.
  body.push_back(static_cast<std::uint8_t>(payload.size()));
  for (std::uint8_t b : payload) {
    body.push_back(b);
  }
  // The checksum is the XOR of the code, the length and every payload byte. Body(0x01, {0x02})
  // gives 0x01, 0x01, 0x02, and its checksum is 0x01^0x01^0x02 = 0x02.
  std::uint8_t sum = 0;
  for (std::uint8_t b : body) {
    sum ^= b;
  }
  // XOR with the non-zero 0x5A always changes the sum, so a spoiled body can never pass the check
  // by chance.
  body.push_back(goodChecksum ? sum : static_cast<std::uint8_t>(sum ^ 0x5A));
  return body;
}

Bytes Counting(std::size_t n) {
  Bytes b;
  for (std::size_t i = 0; i < n; ++i) {
    // Fills with i*13+1 cut to 8 bits (1, 14, 27, ...) so that payload bytes differ from each
    // other.
    b.push_back(static_cast<std::uint8_t>(i * 13 + 1));
  }
  return b;
}

struct CParseCase {
  const char* legend;
  Bytes raw;
  bool valid;
};

// The verdicts encode the rules. A payload one byte short of its code's length is refused (status
// report 0x50 needs 37). A code known only as a command is accepted. Bytes after the checksum are
// ignored. Any body too short to hold its declared length and checksum is refused.
const CParseCase kParseCases[] = {
    {"status report of 37 bytes", Body(0x50, Counting(37)), true},
    {"status report of 36 bytes", Body(0x50, Counting(36)), false},
    {"wrong checksum", Body(0x50, Counting(37), false), false},
    {"code missing from the table", Body(0x13, Counting(1)), false},
    {"code only in the command column", Body(0x01, {0x02}), true},
    {"acknowledgement of the re-initialisation", Body(0x10, Counting(37)), true},
    {"refusal report", Body(0x40, {0x0A, 0x03}), true},
    {"Kalman parameters, longest payload", Body(0x59, Counting(248)), true},
    {"code 0 matches no command cell", Body(0x00, Counting(8)), false},
    {"time report with extra bytes after the checksum", [] {
       // The 0x77 lands after the checksum, so raw is one byte longer than the frame it holds.
       Bytes b = Body(0xC1, Counting(8));
       b.push_back(0x77);
       return b;
     }(), true},
    {"body shorter than its length byte says", Bytes{0x50, 0x25, 1, 2, 3, 4, 5}, false},
    {"length byte only", Bytes{0x59, 0xF8}, false},
    {"code only", Bytes{0x41}, false},
    {"nothing", Bytes{}, false},
};

class FrameParseTest : public ::testing::TestWithParam<CParseCase> {};

TEST_P(FrameParseTest, AcceptsOnlyFramesTheTableAndChecksumAgreeWith) {
  const CParseCase& c = GetParam();
  // An exact-size copy, so reading past the body is caught by the address sanitizer.
  const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[c.raw.size() + 1]);
  // The allocation is raw.size()+1 so that new[] never gets a zero size. The empty case is still
  // passed as nullptr below.
  std::copy(c.raw.begin(), c.raw.end(), exact.get());
  CFrame frame;
  // An empty case hands Parse a null pointer with length 0, which must be refused without reading
  // anything.
  frame.Parse(c.raw.empty() ? nullptr : exact.get(), c.raw.size());
  ASSERT_EQ(frame.IsValid(), c.valid);
  if (c.valid) {
    EXPECT_EQ(frame.Code(), c.raw[0]);
    EXPECT_EQ(frame.Length(), c.raw[1]);
    // The payload is raw[2] up to raw[2+length]. For the 37-byte status report that is raw[2..39).
    EXPECT_EQ(frame.Payload(), Bytes(c.raw.begin() + 2, c.raw.begin() + 2 + c.raw[1]));
    // The checksum sits right after the payload at index length+2, for example index 39 for a
    // 37-byte payload. For the time report this is index 10, so the 0x77 at index 11 is never
    // read.
    EXPECT_EQ(frame.Checksum(), c.raw[c.raw[1] + 2u]);
  }
}

// CLegendName turns each legend into the test name, with every non-alphanumeric character replaced
// by '_'.
INSTANTIATE_TEST_SUITE_P(Cases, FrameParseTest, ::testing::ValuesIn(kParseCases),
                         CLegendName());

}  // namespace

TEST(FrameTest, ValidFrameIgnoresLaterParseAndBuild) {
  CFrame frame;
  frame.Parse(Body(0x41, {0x07}));
  ASSERT_TRUE(frame.IsValid());
  // This body is valid too, yet the frame must keep 0x41 and its payload.
  frame.Parse(Body(0x4F, {0x01}));
  const std::uint8_t other[] = {9, 9};
  frame.Build(0x4D, 2, other);
  EXPECT_EQ(frame.Code(), 0x41);
  EXPECT_EQ(frame.Payload(), Bytes{0x07});
}

TEST(FrameTest, InvalidFrameCanStillBeParsed) {
  CFrame frame;
  // The checksum is spoiled, so the frame stays invalid and open to the next Parse.
  frame.Parse(Body(0x41, {0x07}, false));
  EXPECT_FALSE(frame.IsValid());
  frame.Parse(Body(0x41, {0x07}));
  EXPECT_TRUE(frame.IsValid());
}

TEST(FrameTest, BuiltFrameSerializesToTheBodyParseAccepts) {
  const Bytes payload = {0x0A, 0x02, 0x03, 0x10};
  CFrame built;
  // Only the first 2 of the 4 payload bytes are taken, as the Body comparison below shows.
  built.Build(0x47, 2, payload.data());
  ASSERT_TRUE(built.IsValid());
  std::uint8_t buffer[8] = {};
  // 5 bytes are written: code, length, 2 payload bytes and the checksum.
  ASSERT_EQ(built.Serialize(buffer, sizeof buffer), 5u);
  EXPECT_EQ(Bytes(buffer, buffer + 5), Body(0x47, {0x0A, 0x02}));

  CFrame parsed;
  parsed.Parse(buffer, 5);
  EXPECT_TRUE(parsed.IsValid());
  EXPECT_EQ(parsed.Checksum(), built.Checksum());
}

TEST(FrameTest, SerializeRefusesSmallBufferAndInvalidFrame) {
  CFrame built;
  const std::uint8_t payload[] = {1, 2};
  built.Build(0x47, 2, payload);
  std::uint8_t buffer[5] = {};
  // A 4-byte limit is one short of the 5 needed, so nothing is written and 0 comes back.
  EXPECT_EQ(built.Serialize(buffer, 4), 0u);
  EXPECT_EQ(built.Serialize(buffer, 5), 5u);
  CFrame invalid;
  EXPECT_EQ(invalid.Serialize(buffer, 5), 0u);
}
