#pragma once
// A date and an hour in six edits (day, month, year; hour, minute, second), as the GPS date and
// hour and the internal date and hour dialogs show them. Each dialog gives its edits and the
// range OK accepts for each field.

#include <array>
#include <cstdint>

#include "dialogs/SettingsDialog.h"

struct CDateHourField {
  int id;
  long long min, max;  // accepted on OK
};

class CDateHourDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  std::uint8_t m_day = 1;
  std::uint8_t m_month = 1;
  std::int32_t m_year = 0;
  std::uint8_t m_hour = 0;
  std::uint8_t m_minute = 0;
  std::uint8_t m_second = 0;

  void Fill(std::uint8_t day, std::uint8_t month, std::int32_t year, std::uint8_t hour,
            std::uint8_t minute, std::uint8_t second);
  void ShowFields() override;

 protected:
  // `fields`: day, month, year, hour, minute, second.
  CDateHourDialog(const CDialogTemplate& tpl, const std::array<CDateHourField, 6>& fields,
                  std::int32_t defaultYear, CMessageTarget& owner, const unsigned& message,
                  QWidget* parent);
  bool ReadFields() override;

  const std::array<CDateHourField, 6>& Fields() const { return m_fields; }

 private:
  std::array<CDateHourField, 6> m_fields;
};
