#pragma once
// The download engine's surroundings in a test: a protocol engine on the slave side of a
// pseudo-terminal (no tick thread: the test ticks), the line read back on the master side, a
// dialog that records what it is shown, pauses held until the test lets them run, and the image
// written to a file of its own.

#include <poll.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/CoffTestImage.h"
#include "support/DownloadLine.h"
#include "support/PtyPair.h"
#include "support/TempDir.h"
#include "app/Profile.h"
#include "download/DownloadView.h"
#include "download/FlashDownload.h"
#include "link/EngineOwner.h"
#include "link/TreatData.h"
#include "platform/AppMessage.h"
#include "platform/Prompts.h"
#include "platform/PseudoTerminal.h"

class CRecordingView final : public CDownloadView {
 public:
  void SetCodeStatus(const std::string& text) override { codeStatus.push_back(text); }
  void SetDataStatus(const std::string& text) override { dataStatus.push_back(text); }
  void SetCodeProgress(int p) override { codeProgress.push_back(p); }
  void SetDataProgress(int p) override { dataProgress.push_back(p); }
  void EnableInputs(bool on) override { inputsEnabled = on; }
  void DisableCancel() override { cancelEnabled = false; }

  std::vector<std::string> codeStatus, dataStatus;
  std::vector<int> codeProgress, dataProgress;
  bool inputsEnabled = true;
  bool cancelEnabled = true;
};

// Keeps what the engine posts; everything runs on the test's thread.
class CListTarget final : public CMessageTarget {
 public:
  bool Post(CAppMessage msg) override {
    messages.push_back(std::move(msg));
    return true;
  }
  void Send(CAppMessage msg) override { messages.push_back(std::move(msg)); }
  bool IsWindow() const override { return true; }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  std::vector<CAppMessage> messages;
};

class CProfileOwner final : public CEngineOwner {
 public:
  explicit CProfileOwner(CProfile& profile) : m_profile(profile) {}
  CMessageTarget& Target() override { return target; }
  bool IsClosing() const override { return false; }
  bool ShowDate() const override { return true; }
  bool ShowHour() const override { return true; }
  CLineSettings LineSettings() const override {
    return {m_profile.m_comPort, m_profile.m_baudRate, m_profile.m_parity, m_profile.m_dataBits,
            m_profile.m_stopBits};
  }
  void StorePortName(const std::string& port) override { m_profile.m_comPort = port; }

  CListTarget target;

 private:
  CProfile& m_profile;
};

class CDownloadRig {
  // First: the folder and the far end of the line outlive the engine and the download.
  CTempDir m_dir;
  CPseudoTerminal m_pty;

 public:
  explicit CDownloadRig(int clockType = 1) {
    m_pty.Open();
    profile.m_comPort = m_pty.SlavePath();
    profile.m_target = clockType;
    engine.Start(&owner, 0);
    prompts.shown.clear();
  }

  // Writes the image and sets the download up on it, with pauses held here.
  void Prepare(const Bytes& image) {
    WriteBytes(ImagePath(), std::string(image.begin(), image.end()));
    download.Setup(&view, ImagePath(), &engine, &profile);
    download.SetWait(m_held.Wait(pauses));
  }
  std::string ImagePath() const { return m_dir.File("image.bin"); }

  // Lets every held pause end.
  void RunPauses() { m_held.RunAll(); }
  bool PausePending() const { return m_held.Pending(); }

  // One tick in which the clock said `text`; the DOWNLOAD_FLASH messages it posted are returned.
  std::vector<CAppMessage> Answer(const std::string& text) {
    for (char c : text) engine.ReceiveRing().Push(static_cast<unsigned char>(c));
    engine.OnTick();
    auto posted = std::move(owner.target.messages);
    owner.target.messages.clear();
    return posted;
  }

  // What the program sent since the last call: a marker is sent after it and read back.
  std::string Line() { return LineUpToMarker(engine, m_pty); }
  std::uint32_t LineSpeed() const { return ::LineSpeed(m_pty); }
  std::vector<std::string> Boxes() const { return ShownTexts(prompts); }

  CScriptedPrompts prompts;
  CProfile profile;
  CProfileOwner owner{profile};
  CTreatData engine;
  CRecordingView view;
  CFlashDownload download;
  std::vector<int> pauses;

 private:
  CHeldPauses m_held;
};
