#pragma once
// Clock -> Clock characteristics (template 146), a service dialog: the oscillator's warm-up and
// servo times (shown in whole minutes, exchanged in seconds), pulling, ageing, converter
// excursion, two frequency offsets, the reliability percentage and the Ethernet address.
// Posts CLOCK_CHARACT.

#include <array>
#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CClockCharacteristicsDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  // The most minutes whose seconds still fit a signed 32-bit integer.
  static constexpr long long kMaxMinutes = 35791394;

  explicit CClockCharacteristicsDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::uint32_t m_warmUp = 0;  // minutes
  float m_pulling = 0;
  float m_ageing = 0;
  float m_excursion = 0;
  std::uint32_t m_servoTime = 0;  // minutes
  float m_frequency1 = 0;
  float m_frequency2 = 0;
  std::uint8_t m_reliability = 0;
  std::array<std::uint8_t, 6> m_ethernet{};

  // Times in seconds, as the clock sends them.
  void Fill(std::uint32_t warmUpSeconds, float pulling, float ageing, float excursion,
            std::uint32_t servoSeconds, float frequency1, float frequency2,
            std::uint8_t reliability, const std::array<std::uint8_t, 6>& ethernet);
  // The times in seconds, as the clock takes them.
  std::int32_t WarmUpSeconds() const { return static_cast<std::int32_t>(m_warmUp * 60); }
  std::int32_t ServoSeconds() const { return static_cast<std::int32_t>(m_servoTime * 60); }
  // The six address edits and the five ":" between them.
  void EnableEthernet(bool on);
  void ShowFields() override;

 protected:
  void OnInitDialog() override;
  bool ReadFields() override;
};
