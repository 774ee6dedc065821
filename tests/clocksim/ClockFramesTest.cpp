// The simulated clock in frame mode, heard through the program's own splitter and frame check.

#include <bit>
#include <cmath>

#include "SimTestSupport.h"
#include "WireBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The program's view of the status word: the wire value with bit 0 inverted.
std::uint32_t ShownStatus(const CHeard& status) { return WireU32(status.payload, 0) ^ 1u; }

}  // namespace

// Heard() returns the frames sent since it was last called, so a bare Heard() call discards
// earlier output such as acknowledgements; Ask returns the answer to one request, and Step moves
// simulated time forward.
class ClockFramesTest : public CSimTest {};

TEST_F(ClockFramesTest, SendsOneTimeReportPerPeriodInTheFormatSet) {
  struct CCase {
    std::uint8_t format;
    std::uint8_t code;
    Bytes payload;  // empty: checked as a Modified Julian Date below
  };
  // Format 0 gives report 0xC1 and each later format the next code, up to 0xC5 for format 4.
  // Numbers go most significant byte first: 0x07D1 is 2001 and 0xCB05 is MJD 51973.
  const CCase cases[] = {
      {0, 0xC1, {0x05, 0x03, 0x07, 0xD1, 0x07, 0x04, 0x1C, 'G'}},
      {1, 0xC2, {0x03, 0x05, 0x07, 0xD1, 0x07, 0x04, 0x1C, 'G'}},
      {2, 0xC3, {0x00, 0x40, 0x07, 0xD1, 0x07, 0x04, 0x1C, 'G'}},  // 5 March is day 64
      {3, 0xC4, {}},
      {4, 0xC5, {0x00, 0x00, 0xCB, 0x05, 0x07, 0x04, 0x1C, 'G'}},  // MJD 51973
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(int(c.format));
    Restart();
    // Sets the format through the date and hour format command; its acknowledgement is cleared by
    // the Heard() that follows.
    Send(0x0D, {c.format, 0});
    Heard();
    EXPECT_TRUE(Heard().empty());
    Step(kSecond - 1);
    EXPECT_TRUE(Heard().empty()) << "nothing before the period is over";
    // The report arrives exactly one period after the command, and not one tick sooner.
    Step(1);
    // 07:04:10 UTC is 07:04:28 GPS time.
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].valid);
    EXPECT_EQ(heard[0].code, c.code);
    if (c.payload.empty()) {
      ASSERT_EQ(heard[0].payload.size(), 9u);
      // The fraction is the GPS time of day: 7 h 4 min 28 s is 25468 s, divided by 86400 s in a
      // day.
      EXPECT_NEAR(WireF64(heard[0].payload, 0), 51973.0 + 25468.0 / 86400.0, 1e-9);
      EXPECT_EQ(heard[0].payload[8], 'G');
    } else {
      EXPECT_EQ(heard[0].payload, c.payload);
    }
    Step(kSecond);
    const auto next = Heard();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].code, c.code) << "one report per period, the format kept";
  }
}

TEST_F(ClockFramesTest, TimeReportsGetTheCalendarRight) {
  struct CCase {
    const char* legend;
    std::int64_t start;  // one second before the report
    std::uint8_t format;
    Bytes payload;
  };
  // Each start is one second before noon or midnight, so the report shows the rolled-over value:
  // 0x003C is day 60, 0x016E is day 366, 0x07D0 is 2000 and 0xBDEE is MJD 48622.
  const CCase cases[] = {
      {"day 60 of a leap year", Utc(2000, 2, 29, 11, 59, 59), 2, {0x00, 0x3C, 0x07, 0xD0, 12, 0, 0, 'U'}},
      {"day 366", Utc(2000, 12, 31, 11, 59, 59), 2, {0x01, 0x6E, 0x07, 0xD0, 12, 0, 0, 'U'}},
      {"MJD 48622 is 1 January 1992", Utc(1991, 12, 31, 23, 59, 59), 4, {0x00, 0x00, 0xBD, 0xEE, 0, 0, 0, 'U'}},
      {"new year", Utc(2001, 12, 31, 23, 59, 59), 0, {1, 1, 0x07, 0xD2, 0, 0, 0, 'U'}},
      {"MJD 51544.0 as a double", Utc(1999, 12, 31, 23, 59, 59), 3, {0x40, 0xE9, 0x2B, 0, 0, 0, 0, 0, 'U'}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    settings.startUtc = c.start;
    Restart();
    // With the letter forced to U, the reported time is the UTC start plus one second, with no 18
    // s GPS offset added.
    sim->State().ForceLetter('U');
    Send(0x0D, {c.format, 0});
    Heard();
    Step(kSecond);
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].payload, c.payload);
  }
}

TEST_F(ClockFramesTest, AnswersEveryReadRequestWithItsTableLength) {
  std::vector<std::uint8_t> asked;
  for (const CMessageRow& row : kMessageTable) {
    // The error report 0x40 is skipped, and a report that appears in several table rows is asked
    // only once.
    if (row.report == 0x40 || std::find(asked.begin(), asked.end(), row.report) != asked.end()) continue;
    asked.push_back(row.report);
    SCOPED_TRACE(testing::Message() << "report 0x" << std::hex << int(row.report));
    const CHeard answer = Ask(row.report);
    EXPECT_TRUE(answer.valid);
    EXPECT_EQ(answer.code, row.report);
    EXPECT_EQ(answer.payload.size(), row.length);
  }
  EXPECT_EQ(Ask(0x52).payload, Bytes{0}) << "the link mode report says frames";
}

TEST_F(ClockFramesTest, AcknowledgesACommandByEchoingItAndReadsBackTheNewValue) {
  struct CCase {
    const char* legend;
    std::uint8_t code;
    Bytes payload;
    std::uint8_t report;
    Bytes readBack;  // empty: the payload itself
  };
  Bytes characteristics = Pattern(51, 0x31);
  Bytes characteristicsBack = characteristics;
  // The command does not carry the report's bytes 24..33; they keep the clock's values (zero).
  std::fill(characteristicsBack.begin() + 24, characteristicsBack.begin() + 34, 0);
  // Signed values travel as two's complement: the offset bytes 0xFB and 0xE2 are -5 and -30, and
  // 0xFFFFFF9C is -100.
  const CCase cases[] = {
      {"TOD link output", 0x01, {0x03}, 0x41, {}},
      {"TOD emission period", 0x02, {0, 0, 0, 5}, 0x42, {}},
      {"clock characteristics", 0x06, characteristics, 0x46, characteristicsBack},
      {"local offset -5 h 30 min", 0x07, {0xFB, 0xE2}, 0x47, {}},
      {"antenna delay -100", 0x08, {0xFF, 0xFF, 0xFF, 0x9C}, 0x48, {}},
      {"leap second", 0x09, {0x00, 0x02, 0x00, 0xB5, 0x07, 0xD2}, 0x49, {}},
      {"GPS configuration", 0x0A, {7, 0xF5, 0x8A, 0x5C, 0x45, 0, 0x7A, 0x12, 0, 0, 0, 0x27, 0x10, 0, 0, 0, 0, 0, 1}, 0x4A, {}},
      {"date and hour format", 0x0D, {3, 0}, 0x4D, {}},
      {"alarm limits", 0x0E, {0, 0, 3, 0xE8, 0, 0, 0, 50, 1, 0}, 0x4E, {}},
      {"disciplining off", 0x0F, {0}, 0x4F, {}},
      {"network configuration", 0x17, Pattern(56, 0xC0), 0x57, {}},
      {"Kalman parameters", 0x19, Pattern(248, 0x11), 0x59, {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    Send(c.code, c.payload);
    const auto ack = Heard();
    ASSERT_EQ(ack.size(), 1u);
    EXPECT_TRUE(ack[0].valid);
    EXPECT_EQ(ack[0].code, c.code);
    EXPECT_EQ(ack[0].payload, c.payload);
    // Reading the matching report shows that the command was applied, not only echoed.
    EXPECT_EQ(Ask(c.report).payload, c.readBack.empty() ? c.payload : c.readBack);
  }
}

TEST_F(ClockFramesTest, DateCommandsSetTheClock) {
  // GPS date and hour: 30 June 2002 23:59:50 GPS time.
  const Bytes gps{30, 6, 0x07, 0xD2, 23, 59, 50};
  Send(0x04, gps);
  Heard();
  EXPECT_EQ(Ask(0x44).payload, gps);
  EXPECT_EQ(Ask(0x51).payload, (Bytes{30, 6, 0x07, 0xD2, 23, 59, 32})) << "internal time is UTC, 18 s behind";
  Step(kSecond);
  const auto report = Heard();
  ASSERT_EQ(report.size(), 1u);
  // One second later the report shows 23:59:51 in GPS time, counting on from the date that was
  // set.
  EXPECT_EQ(report[0].payload, (Bytes{30, 6, 0x07, 0xD2, 23, 59, 51, 'G'}));

  const Bytes internal{2, 1, 0x07, 0xD3, 3, 4, 5};
  Send(0x11, internal);
  Heard();
  EXPECT_EQ(Ask(0x51).payload, internal);
  // The GPS time read back is 18 s ahead of the internal time just set, so 03:04:05 becomes
  // 03:04:23.
  EXPECT_EQ(Ask(0x44).payload, (Bytes{2, 1, 0x07, 0xD3, 3, 4, 23}));
}

TEST_F(ClockFramesTest, RefusesWhatItCannotTakeAndKeepsItsState) {
  struct CCase {
    const char* legend;
    std::uint8_t code;
    Bytes payload;
    std::uint8_t error;
  };
  const CCase cases[] = {
      {"format 5", 0x0D, {5, 0}, kErrorData},
      {"link mode 2", 0x12, {2}, kErrorData},
      {"31 February", 0x04, {31, 2, 0x07, 0xD1, 0, 0, 0}, kErrorData},
      {"hour 24", 0x11, {1, 1, 0x07, 0xD1, 24, 0, 0}, kErrorData},
      {"disciplining 2", 0x0F, {2}, kErrorData},
      {"reference flag 2", 0x0A, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, kErrorData},
      {"version is report only", 0x03, Bytes(10, 0), kErrorInvalid},
      {"signed report's command", 0x1D, {0}, kErrorInvalid},
      {"0x0C", 0x0C, Bytes(70, 0), kErrorInvalid},
      {"a code missing from the table", 0x13, {}, kErrorIdent},
      {"a length that differs from the table's", 0x0D, {4}, kErrorCount},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    Send(c.code, c.payload);
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u) << "only the error report";
    EXPECT_TRUE(heard[0].valid);
    EXPECT_EQ(heard[0].code, 0x40);
    // The error report carries the refused command's code, followed by the kind of error.
    EXPECT_EQ(heard[0].payload, (Bytes{c.code, c.error}));
  }
  // After all the refusals, the format, disciplining and link mode reports still hold their
  // starting values.
  EXPECT_EQ(Ask(0x4D).payload, (Bytes{0, 0}));
  EXPECT_EQ(Ask(0x4F).payload, Bytes{1});
  EXPECT_EQ(Ask(0x52).payload, Bytes{0});

  auto bad = EncodeFrame(0x0D, {4, 0});
  // The checksum is the byte just before the last one, as in the frame built in the
  // reinitialisation test; an XOR with 0x55 always changes it.
  bad[bad.size() - 2] ^= 0x55;  // checksum
  sim->Receive(bad.data(), bad.size());
  EXPECT_TRUE(Heard().empty()) << "a damaged frame is dropped without an answer";
}

TEST_F(ClockFramesTest, StatusReportCarriesTheWordGpsViewAndPosition) {
  const CHeard status = Ask(0x50);
  ASSERT_TRUE(status.valid);
  EXPECT_EQ(ShownStatus(status), kHealthyStatus);
  EXPECT_EQ(WireU32(status.payload, 0) & 1u, 1u) << "locked is bit 0 set on the wire";
  EXPECT_EQ(status.payload[4], 3) << "3D fix";
  // Eight pairs of satellite and signal strength follow the fix byte, at offsets 5 to 20. Bit 7 of
  // a satellite byte marks it, and the low seven bits hold its number, 1 to 32.
  int marked = 0;
  for (int k = 0; k < 8; ++k) {
    const std::uint8_t satellite = status.payload[5 + 2 * k];
    const std::uint8_t snr = status.payload[6 + 2 * k];
    EXPECT_GE(satellite & 0x7F, 1);
    EXPECT_LE(satellite & 0x7F, 32);
    EXPECT_GE(snr, 30);
    EXPECT_LE(snr, 50);
    marked += (satellite & 0x80) ? 1 : 0;
  }
  EXPECT_GT(marked, 3);
  const auto gps = Ask(0x4A).payload;
  // Bytes 23 to 34 of the status report must equal bytes 1 to 12 of the GPS configuration.
  EXPECT_EQ(Bytes(status.payload.begin() + 23, status.payload.begin() + 35), Bytes(gps.begin() + 1, gps.begin() + 13));

  // GPS configuration with mode 7 and the reference flag: the status follows.
  const Bytes config{7, 0xF5, 0x8A, 0x5C, 0x45, 0, 0x7A, 0x12, 0, 0, 0, 0x27, 0x10, 0, 0, 0, 0, 0, 1};
  Send(0x0A, config);
  Heard();
  const CHeard after = Ask(0x50);
  EXPECT_EQ(ShownStatus(after), kHealthyStatus | 0x2u) << "bit 1 is the reference flag";
  // The fix byte follows the mode, 7, which was sent as the configuration's first byte.
  EXPECT_EQ(after.payload[4], 7);
  EXPECT_EQ(Bytes(after.payload.begin() + 23, after.payload.begin() + 35), Bytes(config.begin() + 1, config.begin() + 13));

  // Unlocked: no satellite carries a signal.
  sim->State().SetStatusScript({0x1});
  Step(kSecond);
  Heard();
  const CHeard unlocked = Ask(0x50);
  // The shown word is the scripted 0x1 with bit 1 still on, the reference flag set by the
  // configuration above.
  EXPECT_EQ(ShownStatus(unlocked), 0x3u);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(unlocked.payload[6 + 2 * k], 0);
}

TEST_F(ClockFramesTest, ScriptedStatusWordsMoveOnePerTimeReport) {
  sim->State().SetStatusScript({0x4, 0x8, 0x0});
  EXPECT_EQ(ShownStatus(Ask(0x50)), kHealthyStatus) << "the script starts with the next time report";
  // The script has three words but four reports are checked, because after the last word the
  // status keeps that word.
  for (std::uint32_t expected : {0x4u, 0x8u, 0x0u, 0x0u}) {
    Step(kSecond);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(ShownStatus(Ask(0x50)), expected);
    EXPECT_EQ(ShownStatus(Ask(0x50)), expected) << "a second request in the same second";
  }
}

TEST_F(ClockFramesTest, ReferenceLetterAndShownTimeFollowTheSettings) {
  const Bytes utcReference{3, 0x0A, 0x75, 0x4E, 0xBB, 0, 0x7A, 0xD1, 0x68, 0, 0, 0x3F, 0x7A, 0, 0, 0, 0, 0, 1};
  struct CCase {
    const char* legend;
    std::vector<std::pair<std::uint8_t, Bytes>> commands;
    Bytes report;  // hour, minute, second, letter of the next C1 report (07:04:10 UTC)
  };
  const CCase cases[] = {
      {"GPS time", {}, {7, 4, 28, 'G'}},
      {"UTC", {{0x0A, utcReference}}, {7, 4, 10, 'U'}},
      {"local time -5 h 30", {{0x0A, utcReference}, {0x07, {0xFB, 0xE2}}}, {1, 34, 10, 'L'}},
      {"manual when not disciplined", {{0x0F, {0}}}, {7, 4, 10, 'M'}},
  };
  // Local time adds the -5 h 30 min offset to UTC, so 07:04:10 becomes 01:34:10; with disciplining
  // off, UTC is shown with the letter M.
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    // Each case restarts the simulator, so commands from an earlier case do not carry over.
    Restart();
    for (const auto& [code, payload] : c.commands) Send(code, payload);
    Heard();
    Step(kSecond);
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Bytes(heard[0].payload.begin() + 4, heard[0].payload.end()), c.report);
  }
}

TEST_F(ClockFramesTest, TextModeSpeaksLinesAndHearsOnlyTheModeCommand) {
  settings.startInFrames = false;
  Restart();
  // Text mode sends one line per period, showing the same 07:04:28 GPS time as frame mode.
  Step(kSecond);
  EXPECT_EQ(HeardText(), "05/03/2001 07:04:28 G\r\n");
  Send(0x50, Bytes(37, 0));
  Send(0x0D, {2, 0});
  EXPECT_TRUE(HeardText().empty()) << "requests and commands go unheard in text";

  // Link mode 0 switches to frames and is acknowledged with a frame.
  Send(0x12, {0});
  auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 0x12);
  EXPECT_EQ(heard[0].payload, Bytes{0});
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Frames);
  Step(kSecond);
  heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 0xC1) << "the format command sent in text was not applied";

  Send(0x12, {1});
  heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 0x12) << "acknowledged in frames before the switch";
  Step(kSecond);
  // Two more seconds have passed since the first line, so 07:04:28 has become 07:04:30.
  EXPECT_EQ(HeardText(), "05/03/2001 07:04:30 G\r\n");
}

TEST_F(ClockFramesTest, ReinitialisationAcknowledgesThenBootsSilently) {
  Send(0x10, Bytes(37, 0));
  const auto wire = sim->TakeOutput();
  // The code byte is stuffed; the checksum 0x10 ^ 0x25.
  Bytes expected{0x02, 0x10, 0x10, 0x25};
  // The length byte 0x25 counts these 37 zero bytes, and 0x10 ^ 0x25 gives 0x35, the byte before
  // the last.
  expected.insert(expected.end(), 37, 0);
  expected.insert(expected.end(), {0x35, 0x03});
  EXPECT_EQ(wire, expected);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Booting);

  // For two seconds of booting the simulator stays silent, even to a status request.
  for (int i = 0; i < 2; ++i) {
    Step(kSecond);
    Send(0x50, Bytes(37, 0));
    EXPECT_TRUE(sim->TakeOutput().empty()) << "silent while booting";
  }
  Step(kSecond);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Frames);
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u) << "time reports again as the boot ends";
  EXPECT_EQ(heard[0].code, 0xC1);
  // Byte 6 holds the seconds: three seconds after the start, the time that first showed 07:04:28
  // reads 07:04:30.
  EXPECT_EQ(heard[0].payload[6], 30) << "the clock kept counting while it booted";
}
