#pragma once
// The real main window against the clock simulator: a fast simulator on a pseudo-terminal, the
// window on it with its engine ticking every 20 ms (a second of silence loses the link), and the
// steps a user takes: the password, a dialog opened and filled by the clock, OK.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/PumpUntil.h"
#include "dialogs/PasswordDialog.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "platform/widgets/TemplateDialog.h"
#include "res/MenuResource.h"
#include "support/UiTestApp.h"

class CMainWindowSimTest : public CUiTest {
 protected:
  using Clock = std::chrono::steady_clock;

  // The simulator (`--no-pacing --period-ms 100` then `simArgs`) and the window on it, link up.
  // The profile's password is "secret".
  void StartWindow(const std::vector<std::string>& simArgs = {}, int clockType = 1) {
    std::vector<std::string> args{"--no-pacing", "--period-ms", "100"};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    m_clock = std::make_unique<CSimProcess>(args);
    ASSERT_FALSE(m_clock->Path().empty());
    CProfile profile;
    profile.m_comPort = m_clock->Path();
    profile.m_logFile = m_dir.File("alarms.his");
    profile.m_profileName = "Sim";
    profile.m_clockName = "Sim clock";
    profile.m_password = "secret";
    profile.m_target = clockType;
    m_window = std::make_unique<CMainDialog>(profile, CMainDialog::COptions{20, false});
    m_window->show();
    ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }));
  }

  // The window on a fast simulator, link up, `code` typed into Password -> Enter (none: no
  // access).
  void Start(const char* code, const std::vector<std::string>& simArgs = {}, int clockType = 1) {
    StartWindow(simArgs, clockType);
    if (code) EnterPassword(code);
  }

  // Password -> Enter with `text` (the password or a service code): access granted.
  void EnterPassword(const char* text) {
    m_window->OnCommand(kCmdPasswordEnter);
    auto* dialog = qobject_cast<CPasswordDialog*>(m_window->Dialog(EDialogSlot::kEnterPassword));
    ASSERT_NE(dialog, nullptr);
    dialog->SetControlText(1007, text);
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(EDialogSlot::kEnterPassword) == nullptr; }));
    ASSERT_TRUE(m_window->AccessGranted());
  }

  // Opens a dialog from its menu item and waits until the clock's answer made it editable;
  // null when it never did.
  template <class T>
  T* OpenAndWaitForAnswer(unsigned command, EDialogSlot slot) {
    m_window->OnCommand(command);
    auto* dialog = qobject_cast<T*>(m_window->Dialog(slot));
    if (dialog && !PumpUntil([&] { return dialog->IsControlEnabled(1); })) return nullptr;
    return dialog;
  }

  // OK, then the clock's acknowledgement closes the dialog without a box.
  void PressOkAndWaitForTheEnd(QWidget* dialog, EDialogSlot slot) {
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(slot) == nullptr; }));
    ASSERT_TRUE(m_prompts.shown.empty()) << m_prompts.shown[0].text;
    EXPECT_FALSE(m_window->IsLocked());
  }

  bool IsOpen(EDialogSlot slot) const { return m_window->Dialog(slot) != nullptr; }

  void TearDown() override {
    if (m_window) m_window->close();
    m_window.reset();
  }

  CScratchConfig m_config;
  CTempDir m_dir;
  std::unique_ptr<CSimProcess> m_clock;
  std::unique_ptr<CMainDialog> m_window;
};
