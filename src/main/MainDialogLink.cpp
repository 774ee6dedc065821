// The serial link coming back and going away, as the engine reports them.

#include "dialogs/CommProblemDialog.h"
#include "link/TreatData.h"
#include "main/AlarmStatusPage.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "res/MenuResource.h"

void CMainDialog::OnLinkRestored() {
  m_linkDown = false;
  SetLinkItems(true);
  EnableItem(kCmdInternalDateHour, m_internalTimeLocked == 0);
  EnableItem(kCmdReboot, true);
  EnableItem(kCmdFormat, true);
  EnableItem(kCmdLoadFlash, true);
  ApplyAccessMenus();  // grays Reboot, Format and Load Flash again without access
  SetLamp(ELamp::kLink, true);
  SetLamp(ELamp::kAlarm, true);
  SetLamp(ELamp::kGps, true);
  // Its answer sets the internal-time lock.
  if (m_treatData) m_treatData->RequestReport(Report::kDisciplining);
  m_alarmLog.LogLinkRestored();
  m_alarmPage->Refresh(m_alarmLog);
}

void CMainDialog::OnLinkLost() {
  m_linkDown = true;
  m_gpsPage->ShowLinkLost();
  m_globalPage->ShowLinkLost();
  SetLamp(ELamp::kLink, false);
  if (Dialog(EDialogSlot::kCommProblem)) return;  // already told: one box, one record

  ApplyAccessMenus();
  SetLinkItems(false);
  EnableItem(kCmdInternalDateHour, false);
  EnableItem(kCmdReboot, false);
  EnableItem(kCmdFormat, false);
  SetPending(0, 0, 0, 0);  // a command in progress is dropped without a message
  // Dialogs that make no sense without the clock; the others keep what the user typed.
  CDialogTable::ForEach([this](const CDialogDescriptor& d) {
    if (d.closedOnLinkLoss) CloseDialog(d.slot);
  });
  m_alarmLog.LogLinkLost();
  m_alarmPage->Refresh(m_alarmLog);
  OpenModeless(EDialogSlot::kCommProblem, std::make_unique<CCommProblemDialog>(m_target, this), {},
               false);
}
