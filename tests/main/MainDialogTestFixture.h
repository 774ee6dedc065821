#pragma once
// A main window on a profile whose port does not exist (the engine's error box goes to the
// scripted prompts) and whose log file lives in a fresh folder. No tick thread runs: tests post
// the engine's messages to the window's target and pump the event loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "app/Profile.h"
#include "main/AlarmLog.h"
#include "main/MainDialog.h"
#include "platform/AppMessage.h"
#include "platform/widgets/TemplateDialog.h"
#include "support/UiTestApp.h"

// A stand-in settings dialog with the OK and Cancel buttons the main window drives.
inline constexpr CControlTemplate kProbeControls[] = {
    {1, EControlKind::kDefButton, "OK", 10, 10, 50, 14},
    {2, EControlKind::kButton, "Cancel", 70, 10, 50, 14},
};
inline constexpr CDialogTemplate kProbeTemplate{9001, "Probe", 130, 34, "MS Sans Serif", 8,
                                                kDsCaption, kProbeControls};

class CMainDialogFixture : public CUiTest {
 protected:
  CMainDialogFixture() {
    setenv("XDG_CONFIG_HOME", m_dir.File("config").c_str(), 1);
    m_profile.m_comPort = m_dir.File("no-such-port");
    m_profile.m_logFile = m_dir.File("alarms.his");
    m_profile.m_profileName = "Bench";
    m_profile.m_clockName = "Clock A";
    m_profile.m_target = 1;
  }
  ~CMainDialogFixture() override {
    m_window.reset();
    Pump();
  }

  // Creates and shows the window (which initialises it); boxes shown so far are forgotten.
  void Open() {
    m_window = std::make_unique<CMainDialog>(m_profile, CMainDialog::COptions{0, false});
    m_window->show();
    Pump();
    m_prompts.shown.clear();
  }

  static void Pump() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  void Post(unsigned id, WParam w = 0, LParam l = 0, std::unique_ptr<CPayload> payload = nullptr) {
    ASSERT_TRUE(m_window->Target().Post(id, w, l, std::move(payload)));
    Pump();
  }
  void PostAck(std::uint8_t code) { Post(AppMsg::UPDATE_MEMBERS, code); }
  void PostError(std::uint8_t command, std::uint8_t error) {
    Post(AppMsg::UPDATE_MEMBERS, 64, 0,
         std::make_unique<CRecordPayload>(std::vector<std::uint8_t>{command, error}));
  }
  void PostStatus(std::uint32_t word) {
    std::vector<std::uint8_t> record(37, 0);
    std::memcpy(record.data(), &word, sizeof word);
    Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CRecordPayload>(record));
  }
  void Tick() { Post(AppMsg::INTERPRET_ACK_FLAGS); }

  // Puts a probe dialog in `slot` as the menu would open one.
  CTemplateDialog* OpenProbe(EDialogSlot slot) {
    auto dialog = std::make_unique<CTemplateDialog>(kProbeTemplate);
    CTemplateDialog* raw = dialog.get();
    EXPECT_TRUE(m_window->OpenModeless(slot, std::move(dialog), {}, false));
    return raw;
  }
  bool IsOpen(EDialogSlot slot) const { return m_window->Dialog(slot) != nullptr; }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : m_prompts.shown) texts.push_back(shown.text);
    return texts;
  }
  // Records of the given alarm type, in table order.
  std::vector<CAlarmRecord> RecordsOfType(const std::string& type) const {
    std::vector<CAlarmRecord> found;
    for (const CAlarmRecord& r : m_window->AlarmLog().Records())
      if (r[kFieldAlarmType] == type) found.push_back(r);
    return found;
  }

  CTempDir m_dir;
  CProfile m_profile;
  std::unique_ptr<CMainDialog> m_window;
};
