#pragma once
// Clock -> Reboot (template 110): asks for confirmation; OK posts CLOCK_REINIT (1, 0) and counts
// down 30 seconds while the clock restarts, one second per REMAIN_TIME from its timer; the tick
// after the count reached 0 posts CLOCK_REINIT (2, 0) so the owner deletes it. Cancel posts
// CLOCK_REINIT (2, 0) while the owner leaves it enabled. Closing the dialog mid-countdown (the
// owner hides it, then deletes it later) stops the timer: the countdown simply ends.

#include <memory>
#include <string>

#include "platform/QtMessageTarget.h"
#include "platform/widgets/TemplateDialog.h"

class TimerReInitClock;

class CRebootDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  static constexpr int kCountdownSeconds = 30;

  // `owner` (the main window's message target) must outlive the dialog.
  explicit CRebootDialog(CMessageTarget& owner, QWidget* parent = nullptr);
  ~CRebootDialog() override;

  int m_remaining = 0;
  std::string m_remainingText;

  // Where the timer posts REMAIN_TIME; closed, and the timer stopped, when the dialog goes.
  CMessageTarget& Target() { return m_self; }
  bool IsCountingDown() const { return m_timer != nullptr; }
  // The timer's period; one second unless a test speeds the countdown up.
  void SetTickPeriodMs(int periodMs) { m_periodMs = periodMs; }
  // One REMAIN_TIME.
  void OnRemainTime();
  void ShowFields();

 protected:
  void OnOK() override;
  void OnCancel() override;
  void hideEvent(QHideEvent* event) override;

 private:
  void StopTimer();

  CMessageTarget& m_owner;
  CQtMessageTarget m_self;
  std::unique_ptr<TimerReInitClock> m_timer;
  int m_periodMs;
};
