// Setup > Load Flash through the main window: the dialog opened with access and holding the
// window, the DOWNLOAD_FLASH state machine driven by the monitor's answers on a pseudo-terminal,
// and every way a download ends (done, refused, time-outs, Cancel), each bringing the line back
// to the profile's own settings. The engine has no tick thread: the test ticks it.

#include <poll.h>

#include <QPushButton>

#include <chrono>
#include <functional>

#include "download/DownloadDialog.h"
#include "support/CoffTestImage.h"
#include "support/DownloadLine.h"
#include "support/PtyPair.h"
#include "link/FrameCodec.h"
#include "link/MessageTable.h"
#include "link/TreatData.h"
#include "main/MainDialogTestFixture.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialPortMap.h"
#include "res/MenuResource.h"

namespace {
constexpr const char* kWait = "\r\nWF WAIT\r\n";
constexpr const char* kDone = "\r\nWF DONE\r\n=>";
const std::string kConfirm = "Press OK to begin flash downloading and wait about 2 minutes";
const std::string kFailed = "Download has failed !\nRetry";
const std::string kDoneBox = "Flash download done, clock is starting...";

std::string Frame(std::uint8_t code, std::uint8_t first) {
  std::vector<std::uint8_t> payload(FindByCommand(code)->length, 0);
  payload[0] = first;
  const auto frame = EncodeFrame(code, payload);
  return std::string(frame.begin(), frame.end());
}

// Scripted answers that also let the test look at the line while a box is up.
class CHookedPrompts final : public CScriptedPrompts {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    if (onBox) onBox(text);
    return CScriptedPrompts::MessageBox(text, caption, style);
  }
  std::function<void(const std::string&)> onBox;
};

class MainDialogDownloadTest : public CMainDialogFixture {
 protected:
  MainDialogDownloadTest() {
    m_pty.Open();
    m_profile.m_comPort = AddSerialPortMapEntry(m_pty.SlavePath());
    m_profile.m_password = "pw";
  }

  void OpenWithAccess() {
    Open();
    m_window->GrantAccess();
    m_window->SetDownloadWait(m_held.Wait(m_pauses));
    Line();
  }
  CDownloadDialog* Dialog() const {
    return qobject_cast<CDownloadDialog*>(m_window->Dialog(EDialogSlot::kDownload));
  }
  CDownloadDialog* OpenDialog() {
    m_window->OnCommand(kCmdLoadFlash);
    Pump();
    return Dialog();
  }
  void Click(int id) {
    Dialog()->ControlAs<QPushButton>(id)->click();
    Pump();
  }
  // The dialog's OK on an image written for the test.
  void StartWith(const Bytes& image) {
    WriteBytes(m_dir.File("clock.bin"), std::string(image.begin(), image.end()));
    ASSERT_NE(OpenDialog(), nullptr);
    Dialog()->SetControlText(1000, m_dir.File("clock.bin"));
    Click(1);
  }
  void RunPauses() {
    m_held.RunAll();
    Pump();
  }
  // One tick of the engine in which the clock said `text` (nothing: an idle tick).
  void Answer(const std::string& text) {
    for (char c : text) m_window->Engine()->ReceiveRing().Push(static_cast<unsigned char>(c));
    m_window->Engine()->OnTick();
    Pump();
  }
  // Start, pause, "debug", prompt, confirmation, pause: the erase command has gone.
  void RunUntilErased(const Bytes& image) {
    StartWith(image);
    RunPauses();
    Answer("\r\n=>");
    RunPauses();
    Line();
  }
  // What the program sent since the last call.
  std::string Line() { return LineUpToMarker(*m_window->Engine(), m_pty); }
  std::uint32_t LineSpeed() const { return ::LineSpeed(m_pty); }
  // The download is over: no dialog, no engine, the window free (unless the Communication
  // problem box holds it), the line in frames at 9600 bit/s.
  void ExpectEnded(bool linkLost = false) {
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(m_window->DownloadRunning());
    EXPECT_EQ(m_window->IsLocked(), linkLost);
    EXPECT_EQ(m_window->Dialog(EDialogSlot::kCommProblem) != nullptr, linkLost);
    EXPECT_FALSE(m_window->Engine()->TextMode());
    EXPECT_EQ(m_window->Engine()->m_wfWaitCounter, -1);
    EXPECT_EQ(m_window->Engine()->m_wfDoneCounter, -1);
    EXPECT_EQ(m_window->Engine()->m_promptCounter, -1);
    EXPECT_EQ(m_window->Engine()->m_efDoneCounter, -1);
    EXPECT_TRUE(m_window->Engine()->HasPort());
    EXPECT_EQ(LineSpeed(), 9600u);
    EXPECT_EQ(m_window->Profile().m_baudRate, 9600);
    EXPECT_EQ(m_window->Profile().m_parity, 1);
  }

  std::vector<std::string> Boxes() const { return ShownTexts(m_hooked); }
  // The line is read when the final box comes up (the port is reopened after it): into
  // m_lineAtDone.
  void WatchLineAtDone() {
    m_hooked.onBox = [this](const std::string& shown) {
      if (shown == kDoneBox) m_lineAtDone = Line();
    };
  }

  CHookedPrompts m_hooked;
  std::string m_lineAtDone = "<box not shown>";
  CPseudoTerminal m_pty;
  std::vector<int> m_pauses;
  CHeldPauses m_held;
};

TEST_F(MainDialogDownloadTest, LoadFlashNeedsAccessAndHoldsTheWindow) {
  Open();
  EXPECT_EQ(OpenDialog(), nullptr);  // grayed without access
  m_window->GrantAccess();
  CDownloadDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ControlText(1393), "VYA");
  EXPECT_TRUE(m_window->IsLocked());
  EXPECT_EQ(OpenDialog(), dialog);  // one at a time
  Click(2);
  ExpectEnded();
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(MainDialogDownloadTest, WholeDownloadThenFramesAtTheProfilesLine) {
  OpenWithAccess();
  const Bytes image = CodeAndData(1000, 300).Build();
  StartWith(image);
  for (int id : {1000, 1249, 1}) EXPECT_FALSE(Dialog()->IsControlEnabled(id)) << id;
  EXPECT_TRUE(Dialog()->IsControlEnabled(2));
  // The registry holds the profile with the window's log file and password before the line
  // changes.
  CProfile saved;
  saved.Load("Bench");
  EXPECT_EQ(saved.m_logFile, m_profile.m_logFile);
  EXPECT_EQ(saved.m_password, "pw");
  EXPECT_EQ(saved.m_comPort, m_profile.m_comPort);

  EXPECT_EQ(Line(), Frame(0x10, 0));
  EXPECT_EQ(Dialog()->CodeStatus(), "Clock Init");
  EXPECT_EQ(m_pauses, std::vector<int>{3000});
  RunPauses();
  EXPECT_EQ(Dialog()->CodeStatus(), "Binary file downloading");
  EXPECT_EQ(LineSpeed(), 19200u);
  EXPECT_EQ(Line(), std::string("debug\r\n\0", 8));

  Answer("\r\n=>");
  EXPECT_EQ(Dialog()->CodeStatus(), "Flash erasing");
  EXPECT_EQ(Boxes(), std::vector<std::string>{kConfirm});
  EXPECT_EQ(Line(), "");
  RunPauses();
  EXPECT_EQ(Line(), "EF 300000\r");

  Answer("\r\nEF DONE\r\n=>");
  EXPECT_EQ(Line(), "wf 300000 200\r");
  EXPECT_FALSE(Dialog()->IsControlEnabled(2));
  Answer(kWait);
  EXPECT_EQ(Line(), std::string(image.begin() + 128, image.begin() + 640));
  EXPECT_EQ(Dialog()->CodeStatus(), "Loading Code : 0%");
  Answer(kDone);
  EXPECT_EQ(Line(), "wf 300200 1e8\r");
  Answer(kWait);
  Line();
  EXPECT_EQ(Dialog()->CodeStatus(), "Loading Code : 52%");
  EXPECT_EQ(Dialog()->CodeProgress(), 52);
  Answer(kDone);
  EXPECT_EQ(Line(), "wf 3003e8 12c\r");
  Answer(kWait);
  EXPECT_EQ(Line(), std::string(image.begin() + 1128, image.end()));
  EXPECT_EQ(Dialog()->DataStatus(), "Loading Data : 0%");
  Answer(kDone);
  EXPECT_EQ(Line(), "MM 300004;L\r");

  WatchLineAtDone();
  Answer("\r\nMM 00300004 0030A1B2?");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kConfirm, kDoneBox}));
  EXPECT_EQ(m_lineAtDone, ".\rGO 0030A1B2\r");
  // Then the line is reopened at the profile's settings and the clock told to speak frames.
  EXPECT_EQ(Line(), Frame(0x12, 0));
  ExpectEnded();

  // A late answer finds no download.
  Post(AppMsg::DOWNLOAD_FLASH, 1, 3);
  EXPECT_EQ(Line(), "");
}

TEST_F(MainDialogDownloadTest, BoardVariantSetsTheEntryPoint) {
  m_profile.m_target = 7;
  OpenWithAccess();
  RunUntilErased(Board(0x200000, 0x80000, CodeAndData(8, 8)).Build());
  for (const char* answer : {"\r\nEF DONE\r\n=>", kWait, kDone, kWait}) Answer(answer);
  Line();
  Answer(kDone);
  EXPECT_EQ(Line(), "AP 200000\r");
  Answer("\r\nAP DONE\r\n=>");
  EXPECT_EQ(Dialog()->CodeStatus(), "Software entry point init Ok");
  EXPECT_EQ(Line(), "MM 200004;L\r");
  WatchLineAtDone();
  Answer("\r\nMM 00200004 00200100?");
  EXPECT_EQ(m_lineAtDone, ".\rGO 00200100\r");
  EXPECT_EQ(Line(), Frame(0x12, 0));
  ExpectEnded();
}

TEST_F(MainDialogDownloadTest, RefusedImageStallsUntilCancel) {
  OpenWithAccess();
  StartWith(CodeAndData(10, 0).Build());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Download file error"});
  EXPECT_EQ(Line(), "");  // not even the re-initialisation
  EXPECT_FALSE(m_held.Pending());
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Dialog()->IsControlEnabled(1));
  Click(2);
  ExpectEnded();
}

TEST_F(MainDialogDownloadTest, NoPromptFailsAndCleansUp) {
  OpenWithAccess();
  StartWith(CodeAndData(10, 10).Build());
  RunPauses();
  for (int i = 0; i <= 100; ++i) Answer("");
  EXPECT_EQ(Boxes(), std::vector<std::string>{kFailed});
  ExpectEnded();
}

TEST_F(MainDialogDownloadTest, WriteTimeOutFailsOnceThenTheLinkIsLost) {
  OpenWithAccess();
  RunUntilErased(CodeAndData(10, 10).Build());
  Answer("\r\nEF DONE\r\n=>");
  for (int i = 0; i <= 300; ++i) Answer("");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kConfirm, kFailed}));
  ExpectEnded(true);
  EXPECT_EQ(m_window->TimeText(), "      CLOCK NOT RESPONDING");
}

TEST_F(MainDialogDownloadTest, StartAddressTooShortStartsNothing) {
  OpenWithAccess();
  RunUntilErased(CodeAndData(10, 10).Build());
  for (const char* answer : {"\r\nEF DONE\r\n=>", kWait, kDone, kWait, kDone}) Answer(answer);
  Line();
  Answer("MM 4?");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kConfirm, kFailed}));
  EXPECT_EQ(Line(), "");  // no ".", no GO, no frame
  ExpectEnded();
}

TEST_F(MainDialogDownloadTest, CancelAfterThePromptEndsInFrames) {
  OpenWithAccess();
  RunUntilErased(CodeAndData(10, 10).Build());
  EXPECT_TRUE(Dialog()->IsControlEnabled(2));
  Click(2);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kConfirm});
  EXPECT_EQ(Line(), "");
  ExpectEnded();
  // The window opens a new download afterwards.
  EXPECT_NE(OpenDialog(), nullptr);
}
}  // namespace
