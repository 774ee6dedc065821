#pragma once
// Time -> Reference (template 126): which time the clock keeps while disciplined (GPS, UTC, or
// local time with its offset), and whether it runs undisciplined ("&None" or "Manual", shown,
// never read). Posts TIME_REF; Local with an offset of 0 h 0 min is refused.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CTimeReferenceDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CTimeReferenceDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  enum : int { kGps = 0, kUtc = 1, kLocal = 2 };
  int m_reference = kLocal;  // read on OK from the radios
  std::uint8_t m_negative = 0;
  std::uint8_t m_hours = 0;
  std::uint8_t m_minutes = 0;

  // The clock's reference (0 GPS, 1 UTC, 2 Local; another value changes nothing) and whether it
  // runs on its manual time.
  void ShowReference(int reference, bool manual);
  // The clock's local offset, two signed bytes.
  void ShowLocalOffset(std::int8_t hours, std::int8_t minutes);
  // Only the reference radios, and the offset when the clock keeps local time.
  void EnableForState(bool local);
  void ShowFields() override;

 protected:
  void OnInitDialog() override;
  bool ReadFields() override;
  void OnCommand(int id) override;

 private:
  void EnableOffset(bool on);
  void CheckSign();
};
