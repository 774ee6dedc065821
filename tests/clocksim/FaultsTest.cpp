// Faults steered through the control language, as a test or a trainer types them.

#include "ControlCommands.h"
#include "SimTestSupport.h"
#include "WireBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

}  // namespace

// Fixture that drives the simulator through its control language. Control builds a
// CControlCommands on whatever sim points at now, so commands given after Restart() reach the new
// simulator. Ok requires the reply to begin with "ok" and names the line when it does not.
class FaultsTest : public CSimTest {
 protected:
  std::string Control(const std::string& line) { return CControlCommands(*sim).Run(line); }
  // The ASSERT here leaves only this helper on failure, not the test that called it, so later
  // checks in the test still run and report.
  void Ok(const std::string& line) { ASSERT_EQ(Control(line).substr(0, 2), "ok") << line; }
  // The validity of the time reports of the next n seconds.
  std::vector<bool> ReportsValid(int n) {
    std::vector<bool> valid;
    for (int i = 0; i < n; ++i) {
      Step(kSecond);
      // Every frame heard in the step adds one entry, so the result is longer than n if a second
      // brings more than one frame. With the fixture's one-second period each step yields one time
      // report.
      for (const CHeard& h : Heard()) valid.push_back(h.valid);
    }
    return valid;
  }
};

// The count after a fault word is how many of the following time reports are spoiled, and "all"
// spoils every one. For example, "badlen 3" gives false for the first three reports and true for
// the fourth.
TEST_F(FaultsTest, DamagedFramesAreDroppedByTheProgramForTheirCount) {
  struct CCase {
    const char* command;
    std::vector<bool> valid;  // of the next four time reports
  };
  const CCase cases[] = {
      {"badsum", {false, true, true, true}},
      {"badsum 2", {false, false, true, true}},
      {"badlen", {false, true, true, true}},
      {"badlen 3", {false, false, false, true}},
      {"badsum all", {false, false, false, false}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.command);
    // A fresh simulator for each case, so that a fault left over from the case before, such as
    // "badsum all", cannot carry into the next.
    Restart();
    Ok(c.command);
    EXPECT_EQ(ReportsValid(4), c.valid);
  }
  // The last case left "badsum all" active. "clear" lifts it, so the very next report passes the
  // check.
  Ok("clear");
  EXPECT_EQ(ReportsValid(1), std::vector<bool>{true});
}

TEST_F(FaultsTest, AWrongLengthStillCarriesAGoodChecksum) {
  Ok("badlen");
  Step(kSecond);
  // The raw wire is split here without CProgramEar, because the ear drops the payload of a frame
  // that fails its check.
  const auto wire = sim->TakeOutput();
  CByteRing ring;
  for (auto b : wire) ring.Push(b);
  CFrameSplitter splitter;
  splitter.Extract(ring);
  ASSERT_EQ(splitter.Frames().size(), 1u);
  const Bytes& raw = splitter.Frames().front().data;
  EXPECT_EQ(raw[1], 9) << "a time report of 8 bytes sent as 9";
  // The checksum over every byte but the last matches the last byte. So the frame is refused only
  // for its length, by the table check.
  EXPECT_EQ(FrameChecksum(raw.data(), raw.size() - 1), raw.back());
}

TEST_F(FaultsTest, GarbageBetweenFramesIsNoiseTheSplitterDrops) {
  Ok("garbage 7");
  Step(kSecond);
  const auto wire = sim->TakeOutput();
  ASSERT_GT(wire.size(), 7u);
  // The noise avoids STX, ETX and DLE, so it can neither open, close nor escape a frame.
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(wire[i], STX);
    EXPECT_NE(wire[i], ETX);
    EXPECT_NE(wire[i], DLE);
  }
  EXPECT_EQ(wire[7], STX);
  const auto heard = ear.Feed(wire);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].valid);
  // The ear still holds whatever the noise left behind, so this shows that a request's answer is
  // cut cleanly after it.
  const CHeard status = Ask(0x50);
  EXPECT_TRUE(status.valid) << "answers too come through the noise";
}

// A burst comes once, before the next frame. DLE pairs (an odd count gets its pair) leave the
// frame's STX unescaped; noise of any value ends with a byte that escapes nothing.
TEST_F(FaultsTest, ABurstComesOnceBeforeTheNextFrame) {
  Ok("burst 5 dle");
  Step(kSecond);
  const auto storm = sim->TakeOutput();
  ASSERT_GT(storm.size(), 7u);
  // Five DLEs asked for, six sent. The even count pairs them into escaped data, leaving the STX at
  // index 6 as a real frame start.
  EXPECT_EQ(Bytes(storm.begin(), storm.begin() + 6), Bytes(6, DLE));
  EXPECT_EQ(storm[6], STX);
  // The next second's output begins directly with STX, so the burst was used up by one frame.
  Step(kSecond);
  const auto after = sim->TakeOutput();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0], STX) << "the burst came again";

  Ok("burst 3");
  Step(kSecond);
  const auto noise = sim->TakeOutput();
  ASSERT_GT(noise.size(), 5u);
  // The three noise bytes at indices 0 to 2 are followed by 0x20, which is not DLE, so the STX at
  // index 4 is not escaped.
  EXPECT_EQ(noise[3], 0x20);
  EXPECT_EQ(noise[4], STX);
  // 16777216 is 2^24. One more is refused in the bad-lines test.
  Ok("burst 16777216");  // the largest burst taken
}

TEST_F(FaultsTest, RefusedCommandsGetTheErrorReportAndChangeNothing) {
  // Command 0x0D is refused with the value 4, for the next two sends. The error report 0x40
  // carries the refused code and that value. Reading 0x4D back still gives {0, 0}, so the refused
  // command changed nothing.
  Ok("refuse 0x0d 4 2");
  for (int i = 0; i < 2; ++i) {
    Send(0x0D, {2, 0});
    const auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, 0x40);
    EXPECT_EQ(heard[0].payload, (Bytes{0x0D, 4}));
    EXPECT_EQ(Ask(0x4D).payload, (Bytes{0, 0}));
  }
  Send(0x0D, {2, 0});
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 0x0D) << "the third is taken";
  EXPECT_EQ(Ask(0x4D).payload, (Bytes{2, 0}));
}

TEST_F(FaultsTest, AWithheldAcknowledgementStillAppliesTheCommand) {
  // 15 is 0x0F. Every 0x0F command loses its acknowledgement, yet the read-back 0x4F shows its
  // value of 0 was taken.
  Ok("noack 15 all");
  Send(0x0F, {0});
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(Ask(0x4F).payload, Bytes{0});
  Send(0x01, {2});
  EXPECT_EQ(Heard().size(), 1u) << "other commands are acknowledged";
}

TEST_F(FaultsTest, ASilentLineSaysNothingAndHearsNothing) {
  // For 2.5 s, nothing goes out and the 0x0D sent now is dropped. After two one-second steps, 0.5
  // s of silence remains. NextDue must fall by then, so a host waiting on it wakes when the
  // silence ends.
  Ok("silent 2.5");
  Send(0x0D, {1, 0});
  Step(kSecond);
  Step(kSecond);
  EXPECT_TRUE(sim->TakeOutput().empty());
  EXPECT_LE(sim->NextDue(), clock.Now() + kSecond / 2) << "the end of the silence is a deadline";
  Step(kSecond / 2);
  Step(kSecond / 2);
  const auto heard = Heard();
  ASSERT_EQ(heard.size(), 1u);
  // The first half-step ends the silence and the second brings a regular 0xC1 report. No answer to
  // 0x0D ever comes.
  EXPECT_EQ(heard[0].code, 0xC1) << "the format command sent into the silence was lost";
}

TEST_F(FaultsTest, StatusScriptFromTheControlLanguage) {
  // One status word per second from the script. Once the script runs out, the word stays at 0.
  Ok("status 0x4,0x8,0");
  std::vector<std::uint32_t> seen;
  for (int i = 0; i < 4; ++i) {
    Step(kSecond);
    // This drops the second's time report, so Ask sees only its own answer.
    Heard();
    // The expected values show the raw word had bit 0 set beside the scripted bits. The XOR clears
    // it: raw 5, 9, 1, 1 become 4, 8, 0, 0.
    seen.push_back(WireU32(Ask(0x50).payload, 0) ^ 1u);
  }
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x4, 0x8, 0x0, 0x0}));
}

TEST_F(FaultsTest, MonitorFaults) {
  SendText("debug\r");
  sim->Poll();
  HeardText();
  // "nowfwait" takes only the next wf, which gets neither WF WAIT nor a data phase. The second wf
  // is answered normally.
  Ok("nowfwait");
  SendText("wf 300000 4\r");
  sim->Poll();
  EXPECT_EQ(HeardText(), "") << "no WF WAIT, and no data phase";
  EXPECT_EQ(sim->Monitor().AwaitedData(), 0u);
  SendText("wf 300000 4\r");
  sim->Poll();
  EXPECT_EQ(HeardText(), "\r\nWF WAIT\r\n");

  Ok("slowmon 300");
  // These four bytes are the data phase of "wf 300000 4". WF DONE then waits the 300 ms set by
  // slowmon: still nothing at 299 ms, the answer at 300 ms.
  SendText("abcd");
  sim->Poll();
  EXPECT_EQ(HeardText(), "") << "WF DONE waits 300 ms";
  Step(299 * kMillisecond);
  EXPECT_EQ(HeardText(), "");
  Step(kMillisecond);
  EXPECT_EQ(HeardText(), "\r\nWF DONE\r\n=>");
}

TEST_F(FaultsTest, ARebootLeadsOutOfTheMonitor) {
  SendText("debug\r");
  sim->Poll();
  ASSERT_EQ(sim->Mode(), CClockSimulator::EMode::Monitor);
  // A reboot from the monitor goes through Booting and reaches Frames after bootTime.
  Ok("reboot");
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Booting);
  Step(settings.bootTime);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Frames);
}

TEST_F(FaultsTest, HangupAndQuitAreLeftToTheHost) {
  // hangup and quit only raise flags for the host to read. The simulator itself keeps running.
  EXPECT_FALSE(sim->HangupRequested());
  Ok("hangup");
  EXPECT_TRUE(sim->HangupRequested());
  Ok("quit");
  EXPECT_TRUE(sim->QuitRequested());
}

TEST_F(FaultsTest, BadCommandLinesAreRefusedWithAReason) {
  // Each line is refused for its own reason. "burst 16777217" is one past the largest burst taken.
  const char* bad[] = {
      "refuse 0x100 1", "refuse 13", "refuse 13 1 0", "noack", "badsum 0", "badsum two",
      "badlen 1 2",     "status",    "status 0x4,zz", "status 0x100000000", "silent -1",
      "silent x",       "garbage 5000", "letter GG", "slowmon -5", "flash-dump",
      "flash-dump /x 0x300000", "frobnicate", "burst", "burst x", "burst 16777217",
      "burst 5 foo",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Control(line).substr(0, 6), "error:");
  }
  // Empty lines and comment lines are answered with exactly "ok", nothing more.
  EXPECT_EQ(Control(""), "ok");
  EXPECT_EQ(Control("# a comment"), "ok");
  const std::string state = Control("state");
  // The fixture starts the clock in frames, so the state report names that mode.
  EXPECT_NE(state.find("mode frames"), std::string::npos) << state;
  const std::string help = Control("help");
  // Help must name every entry of the command table, so a command added to the table must also
  // appear in the help.
  for (const auto& entry : CControlCommands::Table()) {
    EXPECT_NE(help.find(entry.name), std::string::npos) << entry.name;
  }
}

TEST_F(FaultsTest, FlashDumpOfAnUnwritableFileSaysWhy) {
  const std::string answer = Control("flash-dump /nonexistent-dir/flash.bin");
  EXPECT_EQ(answer.substr(0, 6), "error:");
  // The error names the path, so the user sees which file could not be written.
  EXPECT_NE(answer.find("/nonexistent-dir/flash.bin"), std::string::npos);
}
