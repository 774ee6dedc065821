/*
 * Checks the alarm log's text format: the two date renderings, the line written for one record,
 * and the streaming parser that splits bytes back into records. Every parser case runs twice, fed
 * whole and then a byte at a time, so where a record ends must not depend on how the input is
 * chunked. A final round trip writes records with AppendRecordLine and expects the parser to hand
 * back equal records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/AlarmLogFormat.h"
#include "support/AlarmRecordMaker.h"

namespace {

// Finish is what turns a trailing line with no line end into a record, as the "last line without
// line end counts" case expects.
std::vector<CAlarmRecord> ParseWhole(const std::string& bytes) {
  CAlarmLogParser p;
  p.Feed(bytes);
  p.Finish();
  return p.Records();
}

std::vector<CAlarmRecord> ParseByteByByte(const std::string& bytes) {
  CAlarmLogParser p;
  // One-byte views put a CR and its LF, or a field and its tab, in separate Feed calls.
  for (char c : bytes) p.Feed(std::string_view(&c, 1));
  p.Finish();
  return p.Records();
}

}  // namespace

TEST(AlarmDateTextTest, PcAndClockDates) {
  EXPECT_EQ(PcDateText({2001, 3, 7, 14, 5, 9}), "03/07/01  14:05:09");
  EXPECT_EQ(PcDateText({2024, 12, 31, 0, 0, 0}), "12/31/24  00:00:00");

  struct Case {
    const char* legend;
    CTimeOfDay time;
    std::string expected;
  };
  const Case cases[] = {
      {"no report yet", {}, "?\?/?\?/?\?\?\?  ?\?:?\?:?\?"},
      {"one-digit month and hour get a blank",
       {7, 3, 2001, 9, 5, 4, 'G'},
       " 3/07/2001   9:05:04  "},
      {"two digits everywhere", {28, 11, 2023, 23, 59, 58, 'U'}, "11/28/2023  23:59:58  "},
      {"day 0 wins over the rest", {0, 5, 2020, 1, 2, 3, 'L'}, "?\?/?\?/?\?\?\?  ?\?:?\?:?\?"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockDateText(c.time), c.expected) << c.legend;
}

TEST(AlarmLogLineTest, RecordLineIsEightTabTerminatedFieldsThenCrLf) {
  std::string out;
  AppendRecordLine(out, Rec({"a", "b", "c", "d", "e", "f", "g", "h"}));
  EXPECT_EQ(out, "a\tb\tc\td\te\tf\tg\th\t\r\n");
  // Each tab, CR and LF becomes one blank, so the field keeps its length: "x\ty\r\nz" gives "x y
  // z".
  EXPECT_EQ(CleanField("x\ty\r\nz"), "x y  z");
}

TEST(AlarmLogParserTest, Lines) {
  struct Case {
    const char* legend;
    std::string bytes;
    std::vector<CAlarmRecord> expected;
  };
  // Only text closed by a tab becomes a field. Text after a line's last tab and fields past the
  // eighth are dropped. A lone CR or LF ends a line, and CR LF counts once, so "\r\n\n" gives two
  // lines. Bytes are kept as they are, including NUL and bytes above 127.
  const Case cases[] = {
      {"empty file", "", {}},
      {"one record",
       "a\tb\tc\td\te\tf\tg\th\t\r\n",
       {Rec({"a", "b", "c", "d", "e", "f", "g", "h"})}},
      {"leading and inner blanks kept",
       "03/07/01  14:05:09\t 3/07/2001   9:05:04  \t \tG\tBegin Calvoran\t \t \tClock 1\t\r\n",
       {Rec({"03/07/01  14:05:09", " 3/07/2001   9:05:04  ", " ", "G", "Begin Calvoran", " ",
             " ", "Clock 1"})}},
      {"empty fields", "\t\t\t\t\t\t\t\t\r\n", {Rec({})}},
      {"blank line is a record", "\r\n", {Rec({})}},
      {"lone LF ends a line", "a\t\nb\t\n", {Rec({"a"}), Rec({"b"})}},
      {"last line without line end counts", "a\t\r\nb\tc\t", {Rec({"a"}), Rec({"b", "c"})}},
      {"text after the last tab is dropped", "a\tb\r\n", {Rec({"a"})}},
      {"fields past the eighth are dropped", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\r\nx\t\r\n",
       {Rec({"1", "2", "3", "4", "5", "6", "7", "8"}), Rec({"x"})}},
      {"CR without LF keeps the next byte", "a\t\rb\t\r\n", {Rec({"a"}), Rec({"b"})}},
      {"CR LF LF is two lines", "a\t\r\n\n", {Rec({"a"}), Rec({})}},
      {"bytes outside ASCII and NUL kept", std::string("\xE9t\xE9\t\0z\t\r\n", 9),
       {Rec({"\xE9t\xE9", std::string("\0z", 2)})}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWhole(c.bytes), c.expected) << c.legend;
    EXPECT_EQ(ParseByteByByte(c.bytes), c.expected) << c.legend << " (fed byte by byte)";
  }
}

// The set includes an unknown clock date, blank and single-blank fields, and an all-empty record,
// so empty fields must survive the round trip.
TEST(AlarmLogParserTest, WrittenRecordsReadBack) {
  const std::vector<CAlarmRecord> records = {
      Rec({"03/07/01  14:05:09", "?\?/?\?/?\?\?\?  ?\?:?\?:?\?", " ", "", "Begin Calvoran", " ",
           " ", "Main"}),
      Rec({"03/07/01  14:05:10", " 3/07/2001   9:05:04  ", "A", "G", "Gps card", "URG", " ",
           "Main"}),
      Rec({"", "", "", "", "", "", "", ""}),
  };
  std::string text;
  for (const CAlarmRecord& r : records) AppendRecordLine(text, r);
  EXPECT_EQ(ParseWhole(text), records);
}
