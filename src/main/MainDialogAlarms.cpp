// File -> Clear Alarms, File -> Save archive as and File -> Print archive.

#include "main/AlarmLogCommands.h"
#include "main/AlarmPrinter.h"
#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"

void CMainDialog::ClearAlarms() {
  RunBusy([this] {
    if (AskClearAlarms(m_alarmLog)) m_alarmPage->Refresh(m_alarmLog);
  });
}

// The log goes on in the chosen file, and the alarm page shows that file's records at once.
void CMainDialog::SaveArchive() {
  m_gpsPage->setEnabled(false);
  m_globalPage->setEnabled(false);
  RunBusy([this] {
    SaveArchiveAs(m_alarmLog, m_profile.m_logFile);
    m_alarmPage->Refresh(m_alarmLog);
  });
}

void CMainDialog::PrintArchive() {
  m_gpsPage->setEnabled(false);
  m_globalPage->setEnabled(false);
  RunBusy([this] { PrintAlarmArchive(m_alarmLog); });
}
