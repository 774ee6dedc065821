#include "app/SupervisorApp.h"

#include "app/ProfileChoiceDialog.h"
#include "main/MainDialog.h"
#include "platform/Prompts.h"
#include "platform/SerialPortMap.h"
#include "platform/widgets/HelpViewer.h"
#include "res/StringTable.h"

namespace {
CSupervisorApp* g_instance = nullptr;
}

CSupervisorApp::CSupervisorApp() { g_instance = this; }

CSupervisorApp::~CSupervisorApp() {
  if (g_instance == this) g_instance = nullptr;
}

CSupervisorApp* CSupervisorApp::Instance() { return g_instance; }

bool CSupervisorApp::InitInstance() {
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProfileBaseKey, &m_baseKey, KEY_ALL_ACCESS);

  CProfileChoiceDialog box;
  if (box.DoModal() != IDOK) return false;

  m_profile.Load(box.m_selectedName);
  if (const std::string names = m_profile.OversizedValues(); !names.empty())
    Prompts().MessageBox(FormatString(kStrOversizedValues, m_profile.m_profileName, names), {},
                         MB_OK | MB_ICONWARNING);
  // A serial adapter plugged in since the port list was last brought up to date gets its port
  // name before the main window opens the profile's port by name.
  RefreshSerialPortMap();
  CMainDialog mainWindow(m_profile);
  mainWindow.exec();
  m_profile = mainWindow.Profile();
  return false;
}

int CSupervisorApp::ExitInstance() {
  m_profile.Save();  // no profile was started when its name is empty: nothing is written
  if (m_baseKey) {
    RegCloseKey(m_baseKey);
    m_baseKey = nullptr;
  }
  return 0;
}

void CSupervisorApp::WinHelp(unsigned long, unsigned) { CHelpViewer().Open(); }
