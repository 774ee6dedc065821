// The download sequence on the line: every byte the program sends, in order, as the monitor
// answers; the status lines and progress it shows; the refusals that leave the clock alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "DownloadTestSupport.h"
#include "download/ImageCases.h"
#include "link/FrameCodec.h"
#include "link/MessageTable.h"

namespace {
// Cuts count bytes starting at from out of b, as a string to compare with what was read from the
// line. The range must lie inside b.
std::string Text(const Bytes& b, std::size_t from, std::size_t count) {
  return std::string(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

// Builds the frame the program sends for a command. Its payload has the length the message table
// gives, with all bytes zero except an optional first byte. The code must be in the table, because
// the lookup result is dereferenced.
std::string CommandFrame(std::uint8_t code, std::uint8_t first = 0) {
  std::vector<std::uint8_t> payload(FindByCommand(code)->length, 0);
  if (!payload.empty()) payload[0] = first;
  const Bytes frame = EncodeFrame(code, payload);
  return std::string(frame.begin(), frame.end());
}

// Runs the main window's part for one posted message: which operation each answer calls.
void Dispatch(CFlashDownload& download, std::vector<CAppMessage> posted) {
  // Each answer must post exactly one DOWNLOAD_FLASH. Its lParam picks the next operation: 1
  // erase, 2 start loading code, 3 pass the write answer in wParam on, 4 set the entry point, 5
  // pass the start address text to Go.
  ASSERT_EQ(posted.size(), 1u);
  CAppMessage& m = posted[0];
  ASSERT_EQ(m.id, AppMsg::DOWNLOAD_FLASH);
  switch (m.lParam) {
    case 1: download.Erase(); break;
    case 2: download.LoadCode(CFlashDownload::EStep::kStart); break;
    case 3: download.OnWriteAnswer(m.wParam); break;
    case 4: download.SetEntryPoint(CFlashDownload::EEntryStep::kAgain); break;
    case 5: {
      auto answer = m.TakePayload<CStringPayload>();
      ASSERT_TRUE(answer);
      download.Go(answer->text);
      break;
    }
    default: FAIL() << "unexpected lParam " << m.lParam;
  }
}

struct CStep {
  const char* answer;      // what the monitor says
  std::string line;        // what the program sends then
  const char* codeStatus;  // last code status line afterwards ("" for unchanged)
  const char* dataStatus;
};

class FlashDownloadTest : public ::testing::Test {
 protected:
  // Open, the pause, and the prompt's arrival: the line is at 19200 bit/s in text mode.
  void StartUntilPrompt(CDownloadRig& b, const Bytes& image) {
    b.Prepare(image);
    ASSERT_EQ(b.download.Open(), 0);
    EXPECT_EQ(b.Line(), CommandFrame(0x10));
    EXPECT_EQ(b.view.codeStatus.back(), "Clock Init");
    ASSERT_TRUE(b.PausePending());
    EXPECT_EQ(b.pauses.back(), 3000);
    b.RunPauses();
    EXPECT_EQ(b.view.codeStatus.back(), "Binary file downloading");
    EXPECT_EQ(b.LineSpeed(), 19200u);
    EXPECT_EQ(b.profile.m_parity, 0);
    // The length 8 is given because the sent text ends in a NUL, which a plain string literal
    // would cut off.
    EXPECT_EQ(b.Line(), std::string("debug\r\n\0", 8));
    EXPECT_EQ(b.engine.m_promptCounter, 0);
    EXPECT_TRUE(b.engine.TextMode());

    Dispatch(b.download, b.Answer("\r\n=>"));
    EXPECT_EQ(b.view.codeStatus.back(), "Flash erasing");
    EXPECT_EQ(b.engine.m_efDoneCounter, 0);
    ASSERT_EQ(b.Boxes(), std::vector<std::string>{"Press OK to begin flash downloading and wait about 2 minutes"});
    EXPECT_EQ(b.Line(), "");  // the erase waits out its pause
    b.RunPauses();
  }

  void Run(CDownloadRig& b, const std::vector<CStep>& steps) {
    for (const CStep& s : steps) {
      SCOPED_TRACE(s.answer);
      Dispatch(b.download, b.Answer(s.answer));
      EXPECT_EQ(b.Line(), s.line);
      // An empty expected status means that row does not check it.
      if (*s.codeStatus) {
        EXPECT_EQ(b.view.codeStatus.back(), s.codeStatus);
      }
      if (*s.dataStatus) {
        EXPECT_EQ(b.view.dataStatus.back(), s.dataStatus);
      }
    }
  }
};

constexpr const char* kWait = "\r\nWF WAIT\r\n";
constexpr const char* kDone = "\r\nWF DONE\r\n=>";

// The image is a 128-byte header, 1000 code bytes and 300 data bytes at base 0x300000. Code goes
// in 0x200-byte chunks, so 1000 bytes become 0x200 at 0x300000 and 0x1e8 at 0x300200. The data's
// 0x12c bytes go at 0x3003e8, which is base + 1000. MM reads the word at base + 4, and its value
// becomes the GO address.
TEST_F(FlashDownloadTest, StandardImageFromPromptToStart) {
  CDownloadRig b;
  const Bytes image = CodeAndData(1000, 300).Build();
  const Bytes code(image.begin() + 128, image.begin() + 1128);
  const Bytes data(image.begin() + 1128, image.end());
  StartUntilPrompt(b, image);
  EXPECT_EQ(b.Line(), "EF 300000\r");

  Run(b, {
             {"\r\nEF DONE\r\n=>", "wf 300000 200\r", "", ""},
             {kWait, Text(code, 0, 512), "Loading Code : 0%", ""},
             {kDone, "wf 300200 1e8\r", "", ""},
             {kWait, Text(code, 512, 488), "Loading Code : 52%", ""},
             {kDone, "wf 3003e8 12c\r", "", ""},
             {kWait, Text(data, 0, 300), "", "Loading Data : 0%"},
             {kDone, "MM 300004;L\r", "", ""},
             {"\r\nMM 00300004 0030A1B2?", ".\rGO 0030A1B2\r", "", ""},
         });
  EXPECT_EQ(b.view.codeProgress, (std::vector<int>{0, 52}));
  EXPECT_EQ(b.view.dataProgress, (std::vector<int>{0}));
  EXPECT_FALSE(b.view.cancelEnabled);
  EXPECT_TRUE(b.download.CodeDone());
  EXPECT_TRUE(b.download.DataDone());
  EXPECT_FALSE(b.download.ImageOpen());
}

// For clock type 6 the erase names both the flash base and its size, and the code is read from
// byte 168 of the image. The 600 code bytes split as 512 + 88 (0x58). The 40 data bytes (0x28) go
// at 0x200258. AP comes before MM.
TEST_F(FlashDownloadTest, BoardImageUsesItsFlashAreaAndSetsTheEntryPoint) {
  CDownloadRig b(6);
  const Bytes image = Board(0x200000, 0x80000, CodeAndData(600, 40)).Build();
  StartUntilPrompt(b, image);
  EXPECT_EQ(b.Line(), "EF 200000 80000\r");

  Run(b, {
             {"\r\nEF DONE\r\n=>", "wf 200000 200\r", "", ""},
             {kWait, Text(image, 168, 512), "Loading Code : 0%", ""},
             {kDone, "wf 200200 58\r", "", ""},
             {kWait, Text(image, 168 + 512, 88), "Loading Code : 86%", ""},
             {kDone, "wf 200258 28\r", "", ""},
             {kWait, Text(image, 168 + 600, 40), "", "Loading Data : 0%"},
             {kDone, "AP 200000\r", "", ""},
             {"\r\nAP DONE\r\n=>", "MM 200004;L\r", "", ""},
             {"\r\nMM 00200004 00200400?", ".\rGO 00200400\r", "", ""},
         });
}

TEST_F(FlashDownloadTest, StartAddressSplitOverTicksIsTakenWhole) {
  CDownloadRig b;
  StartUntilPrompt(b, CodeAndData(10, 10).Build());
  b.Line();
  Run(b, {{"\r\nEF DONE\r\n=>", "wf 300000 a\r", "", ""},
          {kWait, Text(CodeAndData(10, 10).Build(), 128, 10), "", ""},
          {kDone, "wf 30000a a\r", "", ""},
          {kWait, Text(CodeAndData(10, 10).Build(), 138, 10), "", ""},
          {kDone, "MM 300004;L\r", "", ""}});
  // A tick that ends partway through the address posts nothing. The next tick completes the answer
  // and posts it whole.
  EXPECT_TRUE(b.Answer("\r\nMM 00300004 003").empty());
  Dispatch(b.download, b.Answer("0A1B2?"));
  EXPECT_EQ(b.Line(), ".\rGO 0030A1B2\r");
}

TEST_F(FlashDownloadTest, StartAddressIsTheEightCharactersBeforeTheLast) {
  struct CCase {
    const char* answer;
    bool sent;
    const char* line;
  } cases[] = {
      {"MM 300004 0030A1B2?", true, ".\rGO 0030A1B2\r"},
      {"MM 300004 0030A1B2 ?", true, ".\rGO 030A1B2 \r"},
      {"30A1B2C3?", true, ".\rGO 30A1B2C3\r"},
      {"0A1B2C3?", false, ""},
      {"", false, ""},
  };
  CDownloadRig b;
  b.Prepare(CodeAndData(10, 10).Build());
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.answer);
    // Go takes the eight characters just before the answer's last one, so a blank before '?'
    // becomes part of the address. An answer of eight characters or fewer sends nothing and
    // returns false.
    EXPECT_EQ(b.download.Go(c.answer), c.sent);
    EXPECT_EQ(b.Line(), c.line);
  }
}

TEST_F(FlashDownloadTest, RefusedImagesLeaveTheClockAlone) {
  for (const image_cases::CImageCase& c : image_cases::Cases()) {
    if (c.expected) continue;
    SCOPED_TRACE(c.legend);
    CDownloadRig b(c.variant == EFlashVariant::kBoard ? 6 : 1);
    b.Prepare(c.image.Build());
    // Each image the reader refuses must fail Open with -1 and show one box. Nothing is sent, no
    // pause is held and no status is shown, and the line speed stays at 9600.
    EXPECT_EQ(b.download.Open(), -1);
    EXPECT_EQ(b.Boxes(), std::vector<std::string>{"Download file error"});
    EXPECT_EQ(b.Line(), "");
    EXPECT_FALSE(b.PausePending());
    EXPECT_TRUE(b.view.codeStatus.empty());
    EXPECT_EQ(b.profile.m_baudRate, 9600);
  }
}

// Only a regular file is read as an image: a pipe would hold the window until something wrote
// to it, /dev/zero would be read without end.
TEST_F(FlashDownloadTest, PathThatIsNoImageFileIsReportedAndNothingIsSent) {
  CDownloadRig b;
  b.Prepare(CodeAndData(10, 10).Build());
  const std::string fifo = b.ImagePath() + ".fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = b.ImagePath() + ".d";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  // A missing path, a FIFO, a folder and /dev/zero are each set up again through Setup. Open still
  // returns 0 but shows the opening error, and it neither sends anything nor holds a pause.
  for (const std::string& path : {b.ImagePath() + ".missing", fifo, folder, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    b.prompts.shown.clear();
    b.download.Setup(&b.view, path, &b.engine, &b.profile);
    EXPECT_EQ(b.download.Open(), 0);
    EXPECT_EQ(b.Boxes(), std::vector<std::string>{"Error opening file !"});
    EXPECT_EQ(b.Line(), "");
    EXPECT_FALSE(b.PausePending());
  }
}

TEST_F(FlashDownloadTest, PortThatDoesNotReopenStallsTheDownload) {
  CDownloadRig b;
  b.Prepare(CodeAndData(10, 10).Build());
  ASSERT_EQ(b.download.Open(), 0);
  b.Line();
  // Pointing the profile at a path that does not exist makes the port reopen fail when the pause
  // runs. The engine is then left without a port, out of text mode, with its prompt counter at -1.
  b.profile.m_comPort = b.ImagePath() + ".no-such-port";
  b.RunPauses();
  EXPECT_FALSE(b.engine.HasPort());
  EXPECT_EQ(b.engine.m_promptCounter, -1);
  EXPECT_FALSE(b.engine.TextMode());
}

TEST_F(FlashDownloadTest, PauseOfADeletedDownloadDoesNothing) {
  CDownloadRig b;
  b.Prepare(CodeAndData(10, 10).Build());
  std::function<void()> held;
  {
    CFlashDownload download;
    download.Setup(&b.view, b.ImagePath(), &b.engine, &b.profile);
    download.SetWait([&](int, std::function<void()> then) { held = std::move(then); });
    ASSERT_EQ(download.Open(), 0);
  }
  // This drains the frame Open sent before the download was destroyed.
  b.Line();
  ASSERT_TRUE(held);
  // Running the pause of the destroyed download must send nothing and leave the line speed as it
  // was.
  held();
  EXPECT_EQ(b.Line(), "");
  EXPECT_EQ(b.profile.m_baudRate, 9600);
}

// The cases fit 100 minus the floor of remaining·100/total. 488/1000 gives 100 − 48 = 52, 1/3
// gives 100 − 33 = 67, and 1/1000 gives 100. With all-ones operands, remaining·100 does not fit in
// 32 bits, yet the expected results are exact.
TEST(FlashDownloadPercentTest, IntegerPercentBeforeTheChunkIsDeducted) {
  struct {
    std::uint32_t remaining, total, percent;
  } cases[] = {{1000, 1000, 0}, {488, 1000, 52}, {1, 1000, 100}, {999, 1000, 1},
               {1, 3, 67},      {0xFFFFFFFFu, 0xFFFFFFFFu, 0}, {0x7FFFFFFFu, 0xFFFFFFFFu, 51}};
  for (const auto& c : cases)
    EXPECT_EQ(CFlashDownload::Percent(c.remaining, c.total), c.percent) << c.remaining << "/" << c.total;
}
}  // namespace
