/*
 * The shared date-and-hour dialog: six edits whose ids and accepted ranges come from the derived
 * dialog's table. Fill stores and shows the six values; ReadFields checks all six on OK and only
 * then stores them.
 */
#include "dialogs/DateHourDialog.h"

#include <string>

#include "dialogs/GroupMnemonic.h"

CDateHourDialog::CDateHourDialog(const CDialogTemplate& tpl,
                                 const std::array<CDateHourField, 6>& fields,
                                 std::int32_t defaultYear, CMessageTarget& owner,
                                 const unsigned& message, QWidget* parent)
    : CSettingsDialog(tpl, owner, message, 2, parent), m_year(defaultYear), m_fields(fields) {
  // The "Date" frame's mnemonic focuses the day edit and the "Hour" frame's the hour edit.
  FocusOnGroupMnemonic(*this, "&Date", m_fields[0].id);
  FocusOnGroupMnemonic(*this, "&Hour", m_fields[3].id);
}

void CDateHourDialog::Fill(std::uint8_t day, std::uint8_t month, std::int32_t year,
                           std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  m_day = day;
  m_month = month;
  m_year = year;
  m_hour = hour;
  m_minute = minute;
  m_second = second;
  ShowFields();
}

void CDateHourDialog::ShowFields() {
  // Widened to long long so that one loop prints every field, the bytes as numbers.
  const long long values[6] = {m_day, m_month, m_year, m_hour, m_minute, m_second};
  for (int i = 0; i < 6; ++i) SetControlText(m_fields[i].id, std::to_string(values[i]));
}

bool CDateHourDialog::ReadFields() {
  long long v[6] = {};
  for (int i = 0; i < 6; ++i)
    if (!GetInt(m_fields[i].id, m_fields[i].min, m_fields[i].max, &v[i])) return false;
  // The casts cannot lose data as long as each table's ranges fit these member types.
  m_day = static_cast<std::uint8_t>(v[0]);
  m_month = static_cast<std::uint8_t>(v[1]);
  m_year = static_cast<std::int32_t>(v[2]);
  m_hour = static_cast<std::uint8_t>(v[3]);
  m_minute = static_cast<std::uint8_t>(v[4]);
  m_second = static_cast<std::uint8_t>(v[5]);
  return true;
}
