#include "dialogs/RebootDialog.h"

#include <QHideEvent>

#include "dialogs/TimerReInitClock.h"
#include "res/ControlIdsService.h"
#include "res/StringTable.h"
#include "res/Templates.h"

CRebootDialog::CRebootDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kRebootTemplate, parent),
      m_owner(owner),
      m_self([this](CAppMessage& msg) {
        if (msg.id == AppMsg::REMAIN_TIME) OnRemainTime();
      }),
      m_periodMs(TimerReInitClock::kPeriodMs) {}

// The worker is joined before the target it posts to closes; ticks still queued are dropped
// with the target.
CRebootDialog::~CRebootDialog() {
  StopTimer();
  m_self.Close();
}

void CRebootDialog::StopTimer() {
  if (!m_timer) return;
  m_timer->Stop();
  m_timer.reset();
}

// Hidden by the owner, the dialog is on its way out; a window system's own hide is not that.
void CRebootDialog::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) StopTimer();
  CTemplateDialog::hideEvent(event);
}

void CRebootDialog::ShowFields() { SetControlText(kIdcRebootRemaining, m_remainingText); }

// A second OK while counting (pressed before the owner disabled the button) changes nothing.
void CRebootDialog::OnOK() {
  if (!IsControlEnabled(1) || m_timer) return;
  m_owner.Post(AppMsg::CLOCK_REINIT, 1, 0);
  m_remaining = kCountdownSeconds;
  m_timer = std::make_unique<TimerReInitClock>();
  m_timer->Start(m_periodMs, m_self);
}

void CRebootDialog::OnCancel() {
  if (!IsControlEnabled(2)) return;  // the reboot command is pending
  m_owner.Post(AppMsg::CLOCK_REINIT, 2, 0);
}

void CRebootDialog::OnRemainTime() {
  if (m_remaining != 0) {
    --m_remaining;
    m_remainingText = std::string(LoadString(kStrRemainingTime)) + " : " +
                      std::to_string(m_remaining) + " sec.";
    ShowFields();
    return;
  }
  // A tick queued before the timer stopped finds nothing to do.
  if (!m_timer) return;
  StopTimer();
  EnableControl(2, true);
  m_owner.Post(AppMsg::CLOCK_REINIT, 2, 0);
}
