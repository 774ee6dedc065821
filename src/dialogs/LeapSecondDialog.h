#pragma once
// Time -> Leap second (template 112): programs a leap second (its direction and one of the four
// dates it may fall on) or cancels the one programmed. The clock speaks of the day of the year;
// the dialog of the next 31 March, 30 June, 30 September or 31 December from the clock's own
// date. Posts LEAP_SEC; its Cancel posts wParam 0.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CLeapSecondDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CLeapSecondDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::uint8_t m_operation = 0;   // 0 programming, 1 cancellation
  std::uint8_t m_direction = 1;   // 1 positive, 2 negative
  std::uint8_t m_dateChoice = 4;  // 0 to 3: the date radios; 4 none until the clock has answered
  std::uint8_t m_leapDay = 1;
  std::uint8_t m_leapMonth = 1;
  std::int32_t m_leapYear = 1992;
  std::uint8_t m_todayDay = 0;
  std::uint8_t m_todayMonth = 0;
  std::int32_t m_todayYear = 0;

  // The leap-second answer. A day beyond the year's last keeps the leap day and month.
  void FillFromLeapReport(std::uint8_t operation, std::uint8_t direction, int dayOfYear,
                          std::int32_t year);
  // The clock's own date, from which the next dates are counted.
  void SetToday(std::uint8_t day, std::uint8_t month, std::int32_t year);
  // Makes the dialog editable and checks the date radio of the programmed leap second while that
  // date is still ahead.
  void RefreshChoice();
  void ShowFields() override;

  // What OK sends as the leap date.
  int LeapDayOfYear() const;

 protected:
  bool ReadFields() override { return true; }
  void OnCommand(int id) override;

 private:
  void ShowOperation();
  void ShowDirection();
  void ShowDateChoice();
  void EnableChoices(bool on);
};
