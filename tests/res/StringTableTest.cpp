/*
 * Tests looking up texts in the string table by id, and the formatter that fills %1 and %2. Ids
 * without text give an empty string.
 */
#include <gtest/gtest.h>

#include "res/StringTable.h"

TEST(StringTableTest, LooksTextsUpByNumber) {
  struct Case {
    unsigned id;
    const char* text;
  };
  // 108 and 1128 bound the table. The cases in between sample its separate id ranges.
  const Case cases[] = {
      {108, "%1 could not open port"},  // first entry
      {112, "Do you want to save the old alarms file ?"},
      {125, "NOT CONNECTED"},
      {264, "Are you sure you want to clear the alarms ?"},
      {283, "Unslaved"},
      {296, "STANAG & IRIG"},
      {313, "10"},
      {352, "pelmut"},
      {368, "Impossible to print"},
      {1121, "A profile name cannot contain a backslash (\\)."},
      {1123, "Error starting comm thread!"},
      {1124, "Error"},
      {1128, "Please enter no more than %1 characters."},  // last entry
  };
  for (const Case& c : cases) EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

TEST(StringTableTest, NumbersWithoutTextGiveEmpty) {
  // Ids below the first entry, in gaps between ranges, and far past the end all give "".
  for (unsigned id : {0u, 107u, 284u, 298u, 369u, 370u, 371u, 1033u, 99999u})
    EXPECT_EQ(LoadString(id), "") << id;
}

TEST(StringTableTest, AlarmColumnTitlesAreConsecutive) {
  const char* titles[] = {"PC Date",    "Clock Date", "A/D", "Ref",
                          "Alarm Type", "Urg/Nurg",   "ID",  "Clock Name"};
  // Ids 183 to 190 hold the eight alarm column titles in order.
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(LoadString(183 + i), titles[i]) << 183 + i;
}

TEST(StringTableTest, FormatsPlaceholders) {
  // FormatString looks the text up by id and then substitutes its arguments, here kAppName for %1.
  EXPECT_EQ(FormatString(108, kAppName), "Calvoran could not open port");
  EXPECT_EQ(FormatString(261, kAppName), "Calvoran");
  EXPECT_EQ(FormatString(1122, kAppName),
            "The Calvoran manual was not found.\n\nCalvoran looks for it in:");
  EXPECT_EQ(FormatText("between %1 and %2.", "0", "255"), "between 0 and 255.");
  // A placeholder can appear more than once and in any order.
  EXPECT_EQ(FormatText("%2-%1-%2", "a", "b"), "b-a-b");
  // Only %1 and %2 are placeholders; a lone or trailing % stays.
  EXPECT_EQ(FormatText("100% %3 %", "x"), "100% %3 %");
  // An unknown id formats to "" whatever the arguments.
  EXPECT_EQ(FormatString(99999, "x"), "");
}
