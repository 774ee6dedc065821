// File -> Clear Alarms and File -> Save archive as.

#include "main/AlarmLogCommands.h"
#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"

void CMainDialog::ClearAlarms() {
  RunBusy([this] {
    if (AskClearAlarms(m_alarmLog)) m_alarmPage->Refresh(m_alarmLog);
  });
}

// The log goes on in the chosen file; the alarm page shows it at its next refresh.
void CMainDialog::SaveArchive() {
  m_gpsPage->setEnabled(false);
  m_globalPage->setEnabled(false);
  RunBusy([this] { SaveArchiveAs(m_alarmLog, m_profile.m_logFile); });
}
