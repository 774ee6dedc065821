/*
 * Tests how status words become alarm records and which fixed fields each event writes.
 * DetectAlarms compares each word with the one before it, mask by mask from kAlarmMasks. It logs A
 * when a masked value appears or changes and D when it drops to zero. The previous word is kept
 * apart from the table. The event test injects the PC time and the clock's last time report, so
 * every field can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main/AlarmLog.h"
#include "main/AlarmLogMasks.h"
#include "res/StringTable.h"

namespace {

// A/D and alarm type of every record, in order.
using CLogged = std::vector<std::pair<std::string, std::string>>;

// Keeps only the appear/disappear flag and the alarm type, so the cases do not depend on times.
CLogged Logged(const CAlarmLog& log) {
  CLogged out;
  for (const CAlarmRecord& r : log.Records())
    out.emplace_back(r[kFieldAlarmDisappear], r[kFieldAlarmType]);
  return out;
}

}  // namespace

TEST(AlarmDetectionTest, StatusWordSequences) {
  struct Case {
    const char* legend;
    std::vector<std::uint32_t> words;
    CLogged expected;
    std::vector<bool> added;  // DetectAlarms' result per word
  };
  // Tracing the first case: 0x0 matches nothing and returns false. 0x4 sets the Gps card mask and
  // logs A. 0x8 is another nonzero value of the same mask, so it logs another A. 0x0 clears the
  // mask and logs D.
  const Case cases[] = {
      {"two-bit mask: set, other set value, clear",
       {0x0, 0x4, 0x8, 0x0},
       {{"A", "Gps card"}, {"A", "Gps card"}, {"D", "Gps card"}},
       {false, true, true, true}},
      {"both bits of the two-bit mask then one of them",
       {0xC, 0x4},
       {{"A", "Gps card"}, {"A", "Gps card"}},
       {true, true}},
      {"two alarms in one report come in table order, not bit order",
       {0x00001000 | 0x00000001},
       {{"A", "GPS Unlocked"}, {"A", "Distributed PPS"}},
       {true}},
      {"first report logs every alarm already present",
       {0x000FFF1D},
       {{"A", "Gps card"},
        {"A", "GPS Unlocked"},
        {"A", "Synchronisation"},
        {"A", "Distributed PPS"},
        {"A", "PPS in"},
        {"A", "PPS out"},
        {"A", "Internal frequency"},
        {"A", "Frequency output"},
        {"A", "Phase limit"},
        {"A", "Frequency limit"},
        {"A", "Antenna link"},
        {"A", "Antenna short circuit"},
        {"A", "Battery status"},
        {"A", "Option card distribution"}},
       {true}},
      {"same word twice logs once", {0x2000, 0x2000}, {{"A", "Phase limit"}}, {true, false}},
      {"bits no alarm watches log nothing",
       {0x00000002, 0x000000E2, 0xFFF00000},
       {},
       {false, false, false}},
      {"one clears while another rises",
       {0x00040000, 0x00080000},
       {{"A", "Antenna link"}, {"D", "Antenna link"}, {"A", "Antenna short circuit"}},
       {true, true}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh log, so each starts from a previous word of zero, which is why a
    // first word of 0x0 logs nothing.
    CAlarmLog log;
    std::vector<bool> added;
    for (std::uint32_t w : c.words) added.push_back(log.DetectAlarms(w));
    EXPECT_EQ(Logged(log), c.expected) << c.legend;
    EXPECT_EQ(added, c.added) << c.legend;
    // Detection records carry "URG" and a single-space id, for A and D alike.
    for (const CAlarmRecord& r : log.Records()) {
      EXPECT_EQ(r[kFieldUrgency], "URG") << c.legend;
      EXPECT_EQ(r[kFieldId], " ") << c.legend;
    }
  }
}

// Building up the masks in seen shows that no bit belongs to two masks. Each name id must also
// load a nonempty string.
TEST(AlarmDetectionTest, EveryMaskHasItsOwnBitsAndAName) {
  std::uint32_t seen = 0;
  for (const CAlarmMask& m : kAlarmMasks) {
    EXPECT_EQ(seen & m.mask, 0u) << std::hex << m.mask;
    seen |= m.mask;
    EXPECT_FALSE(LoadString(m.nameId).empty()) << m.nameId;
  }
}

// Clear and the link events leave the previous word at 0x10. So the same word logs nothing, and
// 0x0 logs the Synchronisation D, while the first A went with Clear.
TEST(AlarmDetectionTest, PreviousWordSurvivesClearAndOtherEvents) {
  CAlarmLog log;
  EXPECT_TRUE(log.DetectAlarms(0x10));
  log.Clear();
  log.LogLinkLost();
  log.LogLinkRestored();
  EXPECT_FALSE(log.DetectAlarms(0x10));
  EXPECT_TRUE(log.DetectAlarms(0x0));
  EXPECT_EQ(Logged(log), (CLogged{{"A", "Serial Link Lost"},
                                  {"D", "Serial Link Lost"},
                                  {"D", "Synchronisation"}}));
}

TEST(AlarmEventTest, RecordsOfEachEvent) {
  // A value-initialised time of day stands for a clock that has not reported yet.
  CTimeOfDay tod{};  // no time report yet
  CAlarmLog log([] { return CLocalDateTime{2024, 1, 2, 3, 4, 5}; });
  log.SetClockName("Mast");
  log.SetClockTimeSource([&] { return tod; });

  log.LogBegin();
  // This is set after LogBegin, so only Begin keeps the no-report date, and the later records
  // carry the clock's date and its letter in the fourth field.
  tod = {7, 3, 2001, 9, 5, 4, 'M'};
  log.LogLinkLost();
  log.LogLinkRestored();
  log.LogEnd();

  // The PC stamp prints the second and third fields and the year's last two digits, each
  // zero-padded, then two spaces and the time.
  const std::string pc = "01/02/24  03:04:05";
  // Writing "?\?" keeps each pair of question marks from forming a trigraph. The pattern is what a
  // record shows when there is no clock report.
  const std::string noReport = "?\?/?\?/?\?\?\?  ?\?:?\?:?\?";
  const std::string clock = " 3/07/2001   9:05:04  ";
  // Fields run PC time, clock time, A/D, source letter, type, urgency, id and clock name. Begin
  // alone puts a space in the A/D field, and only Link Lost is marked urgent.
  const std::vector<CAlarmRecord> expected = {
      {pc, noReport, " ", "", "Begin Calvoran", " ", " ", "Mast"},
      {pc, clock, "A", "M", "Serial Link Lost", "URG", " ", "Mast"},
      {pc, clock, "D", "M", "Serial Link Lost", "", " ", "Mast"},
      {pc, clock, "", "M", "End Calvoran", "", " ", "Mast"},
  };
  EXPECT_EQ(log.Records(), expected);
  EXPECT_EQ(log.FormatClockDate(), " 3/07/2001   9:05:04  ");
}
