// The simulator's command line and its manual page.

#include <gtest/gtest.h>

#include "ControlCommands.h"
#include "SimOptions.h"

namespace {

// Error text is copied out only when the caller asks for it.
std::optional<CSimOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto o = ParseSimOptions(args, e);
  if (error) *error = e;
  return o;
}

}  // namespace

TEST(SimOptionsTest, TakesEveryOption) {
  const auto o = Parse({"--frames", "--no-pacing", "--com", "COM12", "--control", "/tmp/c.sock",
                        "--period-ms", "200", "--boot-ms", "0", "--erase-ms", "1500", "--line",
                        "19200,8N1", "--start-time", "2001-03-05 07:04:09", "--flash-dump", "/tmp/f.bin",
                        "--fault", "badsum", "--fault", "refuse 13 4", "-v", "--device", "/dev/ttyS1"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->sim.startInFrames);
  EXPECT_FALSE(o->pacing);
  EXPECT_EQ(o->com, "COM12");
  EXPECT_EQ(o->control, "/tmp/c.sock");
  EXPECT_EQ(o->sim.period, 200 * kMillisecond);
  EXPECT_EQ(o->sim.bootTime, 0);
  EXPECT_EQ(o->sim.eraseTime, 1500 * kMillisecond);
  EXPECT_EQ(o->sim.line, (CSimLine{19200, 'N', 8, 1}));
  EXPECT_TRUE(o->startTimeGiven);
  // 983775849 is 2001-03-05 07:04:09 in Unix seconds, the same instant the test fixture starts at.
  EXPECT_EQ(o->sim.startUtc, 983775849);
  EXPECT_EQ(o->flashDump, "/tmp/f.bin");
  EXPECT_EQ(o->faults, (std::vector<std::string>{"badsum", "refuse 13 4"}));
  EXPECT_TRUE(o->verbose);
  EXPECT_EQ(o->device, "/dev/ttyS1");

  const auto defaults = Parse({});
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->sim.startInFrames);
  EXPECT_TRUE(defaults->pacing);
  EXPECT_EQ(defaults->sim.period, kSecond);
  EXPECT_EQ(defaults->sim.line, kApplicationLine);
  // "auto" is accepted for --com besides a COM name.
  EXPECT_TRUE(Parse({"--com", "auto"}));
}

TEST(SimOptionsTest, RefusesABadCommandLineSayingWhich) {
  // COM names must be uppercase, numbered 1 to 256, without leading zeros. A period of 5 ms and
  // "1e3" are refused, and a date that does not exist, 30 February, is refused.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--com"},
      {"--com", "COM0"},
      {"--com", "COM257"},
      {"--com", "com3"},
      {"--com", "COM03"},
      {"--period-ms", "5"},
      {"--period-ms", "1e3"},
      {"--boot-ms", "-1"},
      {"--line", "9600"},
      {"--start-time", "2001-02-30 00:00:00"},
      {"--start-time", "yesterday"},
      {"positional"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    // The message must begin with the first argument of the command line, here the option that
    // failed.
    EXPECT_EQ(error.rfind(args[0], 0), 0u) << "the message names the option: " << error;
  }
}

TEST(SimOptionsTest, HelpIsAManualPageListingEveryControlCommand) {
  const std::string help = SimHelpText();
  std::size_t at = 0;
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CONTROL COMMANDS", "EXAMPLES"}) {
    // Searching from just past the last section found makes the sections appear in this order. A
    // section that is missing or out of order fails here.
    const std::size_t found = help.find(std::string(section) + "\n", at);
    ASSERT_NE(found, std::string::npos) << section << " missing or out of order";
    EXPECT_TRUE(found == 0 || help[found - 1] == '\n') << section << " starts a line";
    at = found + 1;
  }
  // The page must open with NAME at its very first character.
  EXPECT_EQ(help.rfind("NAME\n", 0), 0u);
  for (const auto& entry : CControlCommands::Table()) {
    // Control commands are listed with a four-space indent, which keeps a match from landing on
    // the command name used elsewhere in the text.
    EXPECT_NE(help.find(std::string("    ") + entry.name), std::string::npos) << entry.name;
  }
  for (const char* option : {"--frames", "--com", "--control", "--no-pacing", "--period-ms", "--flash-dump", "--fault"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}
