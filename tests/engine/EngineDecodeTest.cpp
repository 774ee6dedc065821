// Report decoding: every record converted to host order, the small values in lParam, the status
// copy the builders read back, and the time reports' texts and stored time of day.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {
// The fixture's engine is started on no port. Decoding is driven directly through Decode, and
// whatever reaches the main window is read back from owner.target.
class EngineDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Start(&owner, 0);  // no such port: the box goes to the scripted prompts
    // Drops whatever Start recorded, so each test counts only what its own decoding posts.
    owner.target.Clear();
  }
  void Decode(std::uint8_t code, const Bytes& payload) {
    engine.Decode(code, payload.data(), payload.size());
  }

  CScriptedPrompts prompts;
  CFakeOwner owner;
  CTreatData engine;
};

// `fields` holds both the wire bytes fed to the decoder and the host-order record expected back.
// `lParam` is the small value expected in the message; it is 0 where the value travels in the
// record.
struct CReportCase {
  const char* legend;
  std::uint8_t code;
  CFields fields;
  LParam lParam;
  bool record;  // the host record travels with the message
};

// Worked values: 0x41 with 0xFF gives lParam 255 (zero-extended), while 0x5D with 0xFF gives -1
// (sign-extended). The 0x4A report is 1 + 3×4 bytes, then 5 unfilled bytes and a flag byte, 19 in
// all. Unfilled parts, such as the leading word of 0x46 and 0x59, must be zeros in the host
// record. The last three rows still post one message, but with no record.
const std::vector<CReportCase>& ReportCases() {
  static const std::vector<CReportCase> cases = {
      {"error report: refused code and error code, raw", 0x40, CFields().U8(0x0A).U8(0x02), 0, true},
      {"tod output zero-extended", 0x41, CFields().U8(0xFF), 255, false},
      {"emission period converted", 0x42, CFields().I32(-2), -2, false},
      {"clock version", 0x43, CFields().I32(0x01020304).U8(5).U8(6).I32(70000), 0, true},
      {"gps date and hour", 0x44, CFields().U8(31).U8(12).I16(2001).U8(23).U8(59).U8(58), 0, true},
      {"clock characteristics, first word unfilled", 0x46,
       CFields()
           .Unfilled({0x00, 0x00, 0xCA, 0xFE})
           .I32(-60)
           .F32(1.5f)
           .F32(-2.25f)
           .F32(1e-7f)
           .I32(3600)
           .U8(1)
           .U8(2)
           .F32(3.0f)
           .F32(4.0f)
           .F32(5.0f)
           .F32(6.0f)
           .U8(7)
           .U8(8)
           .U8(9)
           .Raw({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}),
       0, true},
      {"time reference offset, raw", 0x47, CFields().U8(0xFE).U8(0xE2), 0, true},
      {"antenna delay converted", 0x48, CFields().I32(256), 256, false},
      {"leap second", 0x49, CFields().U8(1).U8(2).I16(0x0304).I16(-2), 0, true},
      {"gps configuration, bytes 13-17 unfilled", 0x4A,
       CFields().U8(2).I32(-123456).I32(654321).I32(-7).Unfilled(Zeros(5)).U8(1), 0, true},
      {"display format zero-extended", 0x4D, CFields().U8(0xFF), 255, false},
      {"alarm limits", 0x4E, CFields().I32(100000).I32(-1).U8(3).U8(4), 0, true},
      {"disciplining zero-extended", 0x4F, CFields().U8(0x80), 128, false},
      {"internal date and hour", 0x51, CFields().U8(1).U8(2).I16(1999).U8(0).U8(0).U8(9), 0, true},
      {"network configuration", 0x57,
       [] {
         // Ten words from -1000 down to -10000 follow the same twelve bytes and address as the
         // 0x17 command.
         CFields f;
         f.I32(1).I32(-2).I32(0x0A000001).U8(192).U8(168).U8(0).U8(1);
         for (int v = 1; v <= 10; ++v) f.I32(v * -1000);
         return f;
       }(),
       0, true},
      {"kalman parameters, first word unfilled", 0x59,
       [] {
         // The 15 doubles run from -0.875 to 0.875 in steps of 0.125.
         CFields f;
         f.Unfilled({0x00, 0x00, 0xCA, 0xFE}).I32(11).I32(-12);
         for (int i = 0; i < 15; ++i) f.F64(0.125 * (i - 7));
         f.I32(1).I32(2).I32(3).F64(0.5).F64(0.75).F64(1e6).I32(-1).I32(0x7FFFFFFF);
         f.F64(2.0).F64(3.0).F64(4.0).F64(-8.5);
         for (int v = 10; v <= 80; v += 10) f.I32(v);
         f.F64(123.456);
         return f;
       }(),
       0, true},
      {"signed byte sign-extended", 0x5D, CFields().U8(0xFF), -1, false},
      {"signed byte, positive", 0x5D, CFields().U8(0x7F), 127, false},
      {"a command's own code acknowledges it", 0x01, CFields().U8(3), 0, false},
      {"link mode answer has no decoder", 0x52, CFields().U8(1), 0, false},
      {"report 0x4C has no decoder", 0x4C, CFields().Raw(Zeros(70)), 0, false},
  };
  return cases;
}
}  // namespace

// Each report must post exactly one UPDATE_MEMBERS whose wParam is the code. Because the record is
// compared with the host bytes, every multi-byte field must arrive in host order and every
// unfilled part as zeros.
TEST_F(EngineDecodeTest, EveryReportReachesTheMainWindowInHostOrder) {
  for (const CReportCase& c : ReportCases()) {
    SCOPED_TRACE(c.legend);
    owner.target.Clear();
    Decode(c.code, c.fields.Wire());
    const auto posted = owner.target.Messages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, AppMsg::UPDATE_MEMBERS);
    EXPECT_EQ(posted[0].w, c.code);
    EXPECT_EQ(posted[0].l, c.lParam);
    ASSERT_EQ(posted[0].hasRecord, c.record);
    EXPECT_EQ(posted[0].record, c.record ? c.fields.Host() : Bytes{});
  }
}

// Bit 0 of the status word comes out inverted while the other bits pass through: 0 becomes 1, 3
// becomes 2 and -1 becomes -2. The stored flag is bit 1, so 0 gives 0 while 3 and -1 both give 1.
TEST_F(EngineDecodeTest, StatusReportInvertsBitZeroAndIsKeptForTheBuilders) {
  struct CCase {
    std::int32_t wireWord;
    std::int32_t hostWord;
    std::uint8_t flag;
  };
  for (const CCase c : {CCase{0x00000000, 0x00000001, 0}, CCase{0x00000003, 0x00000002, 1},
                        CCase{-1, -2, 1}}) {
    SCOPED_TRACE(c.wireWord);
    owner.target.Clear();
    // The same status is built around either word, so the wire and host expectations differ only
    // in that word.
    auto status = [&](std::int32_t word) {
      return CFields()
          .I32(word)
          .U8(6)
          .Raw({1, 40, 2, 41, 3, 42, 4, 43, 5, 44, 6, 45, 7, 46, 8, 47})
          .I16(-15)
          .I32(0x01020304)
          .I32(-5)
          .I32(300)
          .U8(0xAA)
          .U8(0xBB);
    };
    Decode(0x50, status(c.wireWord).Wire());
    const auto posted = owner.target.Messages(AppMsg::UPDATE_MEMBERS);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].w, 0x50);
    ASSERT_TRUE(posted[0].hasRecord);
    EXPECT_EQ(posted[0].record, status(c.hostWord).Host());
    // Besides posting the copy, the engine keeps the mode, position and flag for the 0x0A
    // builders.
    EXPECT_EQ(engine.ReferenceFlag(), c.flag);
    EXPECT_EQ(engine.LastReceiverMode(), 6);
    EXPECT_EQ(engine.LastLatitude(), 0x01020304);
    EXPECT_EQ(engine.LastLongitude(), -5);
    EXPECT_EQ(engine.LastAltitude(), 300);
  }
}

// With the window closed, Post records nothing. The decoder must then leave its stored time of day
// and receiver mode untouched, so both still read 0.
TEST_F(EngineDecodeTest, NothingIsDecodedForAWindowThatIsGone) {
  owner.target.SetOpen(false);
  Decode(0xC1, {5, 3, 0x07, 0xD1, 7, 4, 9, 'G'});
  Decode(0x50, CFields().I32(2).U8(9).Raw(Zeros(16)).I16(0).I32(1).I32(2).I32(3).U8(0).U8(0).Wire());
  EXPECT_EQ(engine.TimeOfDay().year, 0);
  EXPECT_EQ(engine.LastReceiverMode(), 0);
  owner.target.SetOpen(true);
  EXPECT_TRUE(owner.target.Messages().empty());
}

// Each payload is shorter than its layout: 20 of 37 status bytes, 100 of the 248 Kalman bytes, and
// 8 of the 9 an MJD report needs (a double and a letter). None of them may post anything.
TEST_F(EngineDecodeTest, PayloadShorterThanItsFieldsIsDropped) {
  const Bytes shortStatus = Zeros(20);
  Decode(0x50, shortStatus);
  Decode(0x59, Zeros(100));
  Decode(0xC4, Zeros(8));
  EXPECT_TRUE(owner.target.Messages().empty());
}

namespace {
// One time report: the owner's date and hour flags, the text expected in TOD_DISPLAY, and the
// date, time and letter the engine must store. The stored date is always day first.
struct CTimeCase {
  const char* legend;
  std::uint8_t code;
  Bytes payload;
  bool showDate;
  bool showHour;
  std::string text;
  int day, month, year, hour, minute, second;
  char letter;
};

// Builds a 0xC4 payload: the day number as a double, most significant byte first, then the
// reference letter, 9 bytes in all.
Bytes Mjd(double value, char letter) {
  return Concat({CFields().F64(value).Wire(), {static_cast<std::uint8_t>(letter)}});
}

// Year bytes 0x07 0xD1 are 2001. A 0xC3 report carries a day of the year, so day 60 is 29 February
// in 2000 but 1 March in 2001 and 1900, and 0x016E is day 366. The 0xC5 day numbers 0xBDEE = 48622
// and 0xEA29 = 59945 are stored as 1992-01-01 and 2023-01-01. In 0xC4 the fraction gives the time:
// .25 is 6:00:00, and .123456789 × 86400 = 10666.7 s, which is 2:57:46.
const std::vector<CTimeCase>& TimeCases() {
  static const std::vector<CTimeCase> cases = {
      {"D/M/Y with both parts", 0xC1, {5, 3, 0x07, 0xD1, 7, 4, 9, 'G'}, true, true,
       "5/03/2001  7:04:09  G", 5, 3, 2001, 7, 4, 9, 'G'},
      {"D/M/Y date only", 0xC1, {5, 3, 0x07, 0xD1, 7, 4, 9, 'G'}, true, false, "5/03/2001  G", 5, 3,
       2001, 7, 4, 9, 'G'},
      {"D/M/Y hour only", 0xC1, {25, 12, 0x07, 0xD1, 23, 59, 58, 'U'}, false, true, "23:59:58  U",
       25, 12, 2001, 23, 59, 58, 'U'},
      {"both flags off: the letter alone", 0xC1, {25, 12, 0x07, 0xD1, 23, 59, 58, 'L'}, false,
       false, "L", 25, 12, 2001, 23, 59, 58, 'L'},
      {"M/D/Y shown as received, stored day first", 0xC2, {12, 31, 0x07, 0xD1, 0, 0, 0, 'M'}, true,
       true, "12/31/2001  0:00:00  M", 31, 12, 2001, 0, 0, 0, 'M'},
      {"M/D/Y second byte below 10", 0xC2, {1, 5, 0x07, 0xD0, 10, 20, 30, 'G'}, true, true,
       "1/05/2000  10:20:30  G", 5, 1, 2000, 10, 20, 30, 'G'},
      {"day 60 of a leap year", 0xC3, {0, 60, 0x07, 0xD0, 1, 2, 3, 'G'}, true, true,
       "60/2000  1:02:03  G", 29, 2, 2000, 1, 2, 3, 'G'},
      {"day 60 of a common year", 0xC3, {0, 60, 0x07, 0xD1, 1, 2, 3, 'G'}, true, true,
       "60/2001  1:02:03  G", 1, 3, 2001, 1, 2, 3, 'G'},
      {"day 366 of a leap year", 0xC3, {0x01, 0x6E, 0x07, 0xD0, 0, 0, 0, 'G'}, true, false,
       "366/2000  G", 31, 12, 2000, 0, 0, 0, 'G'},
      {"1900 is not a leap year", 0xC3, {0, 60, 0x07, 0x6C, 0, 0, 0, 'G'}, false, false, "G", 1, 3,
       1900, 0, 0, 0, 'G'},
      {"day number of 1992-01-01", 0xC5, {0x00, 0x00, 0xBD, 0xEE, 0, 0, 0, 'G'}, true, true,
       "48622  0:00:00  G", 1, 1, 1992, 0, 0, 0, 'G'},
      {"day number of 2023-01-01, time from the report", 0xC5,
       {0x00, 0x00, 0xEA, 0x29, 12, 30, 5, 'U'}, true, true, "59945  12:30:05  U", 1, 1, 2023, 12,
       30, 5, 'U'},
      {"MJD at noon", 0xC4, Mjd(51544.5, 'G'), true, true, "51544.500000  G", 1, 1, 2000, 12, 0, 0,
       'G'},
      {"MJD date part only", 0xC4, Mjd(60000.25, 'M'), true, false, "60000  M", 25, 2, 2023, 6, 0,
       0, 'M'},
      {"MJD time part only", 0xC4, Mjd(60000.25, 'M'), false, true, ".250000  M", 25, 2, 2023, 6,
       0, 0, 'M'},
      {"MJD: two blanks even with both parts off", 0xC4, Mjd(58849.0, 'U'), false, false, "  U", 1,
       1, 2020, 0, 0, 0, 'U'},
      {"MJD rounded to 11 significant digits", 0xC4, Mjd(58849.123456789, 'G'), true, true,
       "58849.123457  G", 1, 1, 2020, 2, 57, 46, 'G'},
  };
  return cases;
}
}  // namespace

// Each time report posts its text first and INTERPRET_ACK_FLAGS second. With both flags off, the
// D/M/Y report shows only the letter, while the MJD report keeps two blanks before it.
TEST_F(EngineDecodeTest, TimeReportsGiveTheirTextAndTheStoredTimeOfDay) {
  for (const CTimeCase& c : TimeCases()) {
    SCOPED_TRACE(c.legend);
    owner.target.Clear();
    owner.showDate = c.showDate;
    owner.showHour = c.showHour;
    Decode(c.code, c.payload);
    const auto posted = owner.target.Messages();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, AppMsg::TOD_DISPLAY);
    ASSERT_TRUE(posted[0].hasText);
    EXPECT_EQ(posted[0].text, c.text);
    EXPECT_EQ(posted[1].id, AppMsg::INTERPRET_ACK_FLAGS);
    const CTimeOfDay t = engine.TimeOfDay();
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.letter, c.letter);
  }
}

// Only the upper-case letters G, U, L and M map to 0 to 3; any other letter, lower-case g
// included, gives 4. Each decode replaces the index left by the one before.
TEST_F(EngineDecodeTest, TimeReferenceIndexFollowsTheLetter) {
  for (const auto& [letter, index] :
       std::vector<std::pair<char, int>>{{'G', 0}, {'U', 1}, {'L', 2}, {'M', 3}, {'X', 4}, {'g', 4}}) {
    Decode(0xC1, {1, 1, 0x07, 0xD0, 0, 0, 0, static_cast<std::uint8_t>(letter)});
    EXPECT_EQ(engine.TimeReferenceIndex(), index) << letter;
  }
}
