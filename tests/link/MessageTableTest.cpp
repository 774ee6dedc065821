/*
 * Checks the message table through its three lookups (by command column, by report column, by
 * either) and checks how command and report codes pair up in each row.
 */
#include <gtest/gtest.h>

#include "link/MessageTable.h"

namespace {

// A missing row maps to -1, so the case table can express "not found".
int LengthOf(const CMessageRow* row) { return row == nullptr ? -1 : row->length; }

struct CLookupCase {
  std::uint8_t code;
  int byCommand;  // payload length found, -1 for none
  int byReport;
  int byCode;
};

// Code 0x40 sits in both columns with length 2. Codes 0x13, 0x00 and 0xC6 match nothing, and
// FindByCode finds a row through either column.
const CLookupCase kLookupCases[] = {
    {0x01, 1, -1, 1},     {0x41, -1, 1, 1},     {0x50, -1, 37, 37},  {0x10, 37, -1, 37},
    {0x40, 2, 2, 2},      {0x0A, 19, -1, 19},   {0x4A, -1, 19, 19},  {0xC4, -1, 9, 9},
    {0x59, -1, 248, 248}, {0x03, 10, -1, 10},   {0x0C, 70, -1, 70},  {0x13, -1, -1, -1},
    {0x00, -1, -1, -1},   {0xC6, -1, -1, -1},   {0x12, 1, -1, 1},    {0x52, -1, 1, 1},
};

class MessageTableLookupTest : public ::testing::TestWithParam<CLookupCase> {};

TEST_P(MessageTableLookupTest, FindsTheFirstMatchingRow) {
  const CLookupCase& c = GetParam();
  EXPECT_EQ(LengthOf(FindByCommand(c.code)), c.byCommand);
  EXPECT_EQ(LengthOf(FindByReport(c.code)), c.byReport);
  EXPECT_EQ(LengthOf(FindByCode(c.code)), c.byCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageTableLookupTest, ::testing::ValuesIn(kLookupCases));

}  // namespace

TEST(MessageTableTest, EveryCommandIsAnsweredByItsCodeWithBit40) {
  for (const CMessageRow& row : kMessageTable) {
    EXPECT_EQ(row.zero, 0);
    // A command of 0 marks a report-only row. Such rows may only carry the status report 0x50 or a
    // code from 0xC1 to 0xC5.
    if (row.command != 0) {
      EXPECT_EQ(row.report, row.command | 0x40) << "command " << int(row.command);
    } else {
      EXPECT_TRUE(row.report == 0x50 || (row.report >= 0xC1 && row.report <= 0xC5))
          << "report " << int(row.report);
    }
  }
}

TEST(MessageTableTest, StatusReportIsFoundInItsOwnRowFirst) {
  // Rows 7 and 9 both carry report 0x50; the first one in table order answers.
  EXPECT_EQ(FindByReport(0x50), &kMessageTable[6]);
  // kMessageTable[6] is row 7, the first of the two 0x50 rows.
  EXPECT_EQ(FindByCode(0x50), &kMessageTable[6]);
}
