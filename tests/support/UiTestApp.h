#pragma once
// The QApplication every widget test needs, created once per test program (offscreen unless the
// environment names another platform), and a fixture that answers message boxes from a script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include "platform/Prompts.h"

inline QApplication& UiTestApp() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "calvoran-test";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // lives until the process ends
  }();
  return *app;
}

class CUiTest : public ::testing::Test {
 protected:
  CUiTest() { UiTestApp(); }
  CScriptedPrompts m_prompts;
};
