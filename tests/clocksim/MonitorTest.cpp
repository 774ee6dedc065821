// The clock's monitor dialogue, spoken as the program's flash download speaks it.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "SimTestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Fixture for monitor dialogue. Say and SayBytes poll once and return only what is due at this
// instant. Answers that take time, such as EF DONE, come out only after a Step.
class MonitorTest : public CSimTest {
 protected:
  // Sends text, lets due answers out, returns what the clock said.
  std::string Say(const std::string& text) {
    SendText(text);
    sim->Poll();
    return HeardText();
  }
  std::string SayBytes(const Bytes& bytes) {
    sim->Receive(bytes.data(), bytes.size());
    sim->Poll();
    return HeardText();
  }
  void EnterMonitor() {
    // The answer is exactly the prompt, so the LF and NUL after the CR add no output of their own.
    ASSERT_EQ(Say(std::string("debug\r\n") + '\0'), "\r\n=>");
    ASSERT_EQ(sim->Mode(), CClockSimulator::EMode::Monitor);
  }
};

TEST_F(MonitorTest, TakesADownloadAsTheProgramSendsIt) {
  // A standard image: 1000 bytes of code, 300 of data, written from 0x300000, chunks of 0x200.
  Bytes code = Pattern(1000, 0x21);
  // Monitor words placed inside the image. The data phase must store them as bytes, not act on
  // them.
  const std::string inCode = "debug\r\n=>EF DONE";  // the data phase takes text as data too
  std::copy(inCode.begin(), inCode.end(), code.begin() + 600);
  // Bytes 4 to 7 hold 00 30 A1 B2, so the long at 0x300004 reads 0x0030A1B2, the entry address
  // used by GO below.
  code[4] = 0x00;
  code[5] = 0x30;
  code[6] = 0xA1;
  code[7] = 0xB2;
  const Bytes data = Pattern(300, 0x90);
  Bytes image = code;
  image.insert(image.end(), data.begin(), data.end());

  EnterMonitor();
  EXPECT_EQ(Say("EF 300000\r"), "");
  // EF DONE comes exactly at eraseTime: nothing one tick before, the answer on the last tick.
  Step(settings.eraseTime - 1);
  EXPECT_EQ(HeardText(), "") << "erasing takes its time";
  Step(1);
  EXPECT_EQ(HeardText(), "\r\nEF DONE\r\n=>");

  struct CChunk {
    const char* request;
    std::size_t from, size;
  };
  // The lengths are hex: 0x200 = 512, 0x1e8 = 488, 0x12c = 300. Each address is 0x300000 plus the
  // bytes sent before it, for example 0x3003e8 = 0x300000 + 1000.
  const CChunk chunks[] = {{"wf 300000 200\r", 0, 512},
                           {"wf 300200 1e8\r", 512, 488},
                           {"wf 3003e8 12c\r", 1000, 300}};
  for (const CChunk& c : chunks) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(Say(c.request), "\r\nWF WAIT\r\n");
    const Bytes chunk(image.begin() + static_cast<std::ptrdiff_t>(c.from),
                      image.begin() + static_cast<std::ptrdiff_t>(c.from + c.size));
    // WF DONE comes only when the byte count given in wf is complete. All but the last byte bring
    // no answer.
    EXPECT_EQ(SayBytes(Bytes(chunk.begin(), chunk.end() - 1)), "") << "one byte still missing";
    EXPECT_EQ(SayBytes({chunk.back()}), "\r\nWF DONE\r\n=>");
  }

  // ";L" shows a long and waits at "?". The "." that follows leaves the memory-modify mode without
  // writing.
  const std::string answer = Say("MM 300004;L\r");
  EXPECT_EQ(answer, "\r\nMM 00300004 0030A1B2?");
  // What the program takes as the start address: the eight characters before the last one.
  ASSERT_GE(answer.size(), 9u);
  EXPECT_EQ(answer.substr(answer.size() - 9, 8), "0030A1B2");
  EXPECT_EQ(Say(".\r"), "\r\n=>");
  EXPECT_EQ(Say("GO 0030A1B2\r"), "\r\n");
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Booting);

  // EF 300000 erased the area first, so the written span is just these 1300 bytes. A dump with no
  // range given therefore equals the image.
  EXPECT_EQ(sim->Flash().Read(0x300000, 1300), image);
  const std::string dump = testing::TempDir() + "monitor_flash.bin";
  std::string error;
  ASSERT_TRUE(sim->Flash().Dump(dump, std::nullopt, error)) << error;
  EXPECT_EQ(ReadFile(dump), image) << "the dump is the span written, byte for byte";
  ::unlink(dump.c_str());

  Step(settings.bootTime);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Frames);
  Step(kSecond);
  // After bootTime the clock is back in frames, and within a second a regular 0xC1 report comes.
  const auto heard = Heard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().code, 0xC1);
}

TEST_F(MonitorTest, AnswersEachCommandOrSaysError) {
  struct CCase {
    const char* line;
    const char* answer;
  };
  // Commands and their size letters are taken in either case. A wf length above 0x200 or of 0 is
  // refused, as are a missing argument and a bad hex digit. A bare CR LF gets no answer at all.
  const CCase cases[] = {
      {"AP 200000\r", "\r\nAP DONE\r\n=>"},
      {"MM 300000;W\r", "\r\nMM 00300000 FFFF?"},
      {".\r", "\r\n=>"},
      {"mm 300000;b\r", "\r\nMM 00300000 FF?"},
      {".\r", "\r\n=>"},
      {"debug\r", "\r\n=>"},
      {"wf 300000 201\r", "\r\nERROR\r\n=>"},
      {"wf 300000 0\r", "\r\nERROR\r\n=>"},
      {"wf 300000\r", "\r\nERROR\r\n=>"},
      {"wf 30000g 10\r", "\r\nERROR\r\n=>"},
      {"EF\r", "\r\nERROR\r\n=>"},
      {"GO\r", "\r\nERROR\r\n=>"},
      {"MM 300000;Q\r", "\r\nERROR\r\n=>"},
      {"hello\r", "\r\nERROR\r\n=>"},
      {"\r\n", ""},
  };
  EnterMonitor();
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Say(c.line), c.answer);
  }
  // The entry point is the one set by the first case's "AP 200000".
  EXPECT_EQ(sim->Monitor().EntryPoint(), 0x200000u);
}

TEST_F(MonitorTest, MemoryModifyWritesAndStepsOn) {
  EnterMonitor();
  // A typed value writes the long and steps on 4 bytes. A bare CR steps on without writing. "."
  // ends the mode.
  EXPECT_EQ(Say("MM 300000;L\r"), "\r\nMM 00300000 FFFFFFFF?");
  EXPECT_EQ(Say("12345678\r"), "\r\nMM 00300004 FFFFFFFF?");
  EXPECT_EQ(Say("\r"), "\r\nMM 00300008 FFFFFFFF?");
  EXPECT_EQ(Say(".\r"), "\r\n=>");
  EXPECT_EQ(sim->Flash().ReadLong(0x300000), 0x12345678u);
  EXPECT_EQ(Say("AP 300000\r"), "\r\nAP DONE\r\n=>") << "commands again after \".\"";
}

TEST_F(MonitorTest, FlashWritesOnlyClearBitsUntilErased) {
  CFlashMemory flash;
  EXPECT_EQ(flash.ReadLong(0x300000), 0xFFFFFFFFu) << "fresh flash reads erased";
  // Writes only clear bits, so two writes give the AND of both. F0&3C = 30, 0F&3C = 0C, AA&FF =
  // AA, 55&00 = 00, which is 0x300CAA00.
  flash.Write(0x300000, {0xF0, 0x0F, 0xAA, 0x55});
  flash.Write(0x300000, {0x3C, 0x3C, 0xFF, 0x00});
  EXPECT_EQ(flash.ReadLong(0x300000), 0x300CAA00u);

  // A board's erase: 0x80000 bytes from 0x200000, nothing beyond.
  for (std::uint32_t a : {0x1FFFFFu, 0x200000u, 0x27FFFFu, 0x280000u}) flash.Write(a, {0x00});
  // The erase covers 0x200000 to 0x27FFFF. Bytes on either side, at 0x1FFFFF and 0x280000, keep
  // their zeros.
  flash.Erase(0x200000, 0x80000);
  EXPECT_EQ(flash.ReadByte(0x1FFFFF), 0x00);
  EXPECT_EQ(flash.ReadByte(0x200000), 0xFF);
  EXPECT_EQ(flash.ReadByte(0x27FFFF), 0xFF);
  EXPECT_EQ(flash.ReadByte(0x280000), 0x00);
  EXPECT_EQ(flash.ReadLong(0x300000), 0x300CAA00u);

  flash.Erase(0x300000, 0x100000);
  const auto span = flash.WrittenSpan();
  ASSERT_TRUE(span);
  EXPECT_EQ(span->address, 0x1FFFFFu);
  // What stays written is at 0x1FFFFF and 0x280000, so the span runs from 0x1FFFFF over 0x280000 -
  // 0x1FFFFF + 1 = 0x80002 bytes.
  EXPECT_EQ(span->size, 0x80002u) << "erased bytes leave the written span";
}

TEST_F(MonitorTest, DebugIsHeardInAnyModeButNotInsideAFrame) {
  // A network configuration whose bytes spell "debug" and a carriage return.
  Bytes network(56, 0x41);
  const std::string word = "debug\r";
  // The word sits at offset 20 of the 0x17 payload. Inside a frame it must be taken as data, so
  // the clock stays in Frames.
  std::copy(word.begin(), word.end(), network.begin() + 20);
  Send(0x17, network);
  ASSERT_EQ(Heard().size(), 1u);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Frames);

  // Noise on the line before the word.
  EXPECT_EQ(Say("xx debug\r"), "\r\n=>");

  // settings outlives Restart, so it is put back to true for the rest of the test.
  settings.startInFrames = false;
  Restart();
  EnterMonitor();

  settings.startInFrames = true;
  Restart();
  // The reply to this frame is thrown away unread. What follows checks that a monitor entered now
  // survives a whole bootTime without sending frames.
  Send(0x10, Bytes(37, 0));
  HeardText();
  Step(kSecond);
  EnterMonitor();
  Step(settings.bootTime);
  EXPECT_EQ(sim->Mode(), CClockSimulator::EMode::Monitor) << "caught at boot, the clock stays in the monitor";
  EXPECT_TRUE(Heard().empty());
}

TEST_F(MonitorTest, AnEraseMakesItDeafAndAStalledDataPhaseEnds) {
  EnterMonitor();
  Say("EF 200000 80000\r");
  // While erasing, the clock hears nothing. "AP 1" is neither answered nor applied, so the entry
  // point stays unset.
  EXPECT_EQ(Say("AP 1\r"), "");
  Step(settings.eraseTime);
  EXPECT_EQ(HeardText(), "\r\nEF DONE\r\n=>") << "nothing heard while erasing";
  EXPECT_FALSE(sim->Monitor().EntryPoint());

  // The chunk is 0x10 = 16 bytes, but only 3 come. After kDataTimeout the data phase ends with WF
  // TIMEOUT and the clock takes commands again.
  EXPECT_EQ(Say("wf 200000 10\r"), "\r\nWF WAIT\r\n");
  EXPECT_EQ(SayBytes({1, 2, 3}), "");
  Step(CMonitor::kDataTimeout);
  EXPECT_EQ(HeardText(), "\r\nWF TIMEOUT\r\n=>");
  EXPECT_EQ(Say("AP 200000\r"), "\r\nAP DONE\r\n=>") << "a command again, not data";
  EXPECT_EQ(sim->Flash().ReadByte(0x200000), 0xFF) << "an incomplete chunk is not written";
}
