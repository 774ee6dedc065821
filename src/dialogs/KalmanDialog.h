#pragma once
// Clock -> Kalman Parameters (template 148), a service dialog: the disciplining filter's five
// choices (radio pairs, 1 when the first radio is checked), its matrices and a priori states, and
// the named tuning values, carried as opaque numbers. Posts KALMAN_PARAM; Cancel posts 0.

#include <array>
#include <cstdint>

#include "dialogs/SettingsDialog.h"
#include "link/TreatData.h"

class CKalmanDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CKalmanDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  // Radio pairs.
  std::int32_t m_oscillator = 0;        // 1 rubidium, 0 OCXO
  std::int32_t m_frequencyFormat = 0;   // 1 decimal, 0 binary
  std::int32_t m_manualCorrection = 0;
  std::int32_t m_statusEmission = 0;
  std::int32_t m_withoutPhaseJump = 0;
  // Reals.
  std::array<double, 6> m_matrix2{};
  std::array<double, 6> m_matrix3{};
  std::array<double, 3> m_apriori{};
  double m_phaseThreshold = 0;  // seconds
  double m_fbbf = 0, m_fbma = 0, m_gsf = 0, m_psf = 0, m_sig2mar = 0, m_sig2map = 0, m_sdfr = 0;
  // Integers (seconds where the dialog says "Sec."). NBVALAG travels in 4 bytes; kept whole so a
  // value out of its range shows as it came and is refused, not cut to a byte.
  std::uint32_t m_dacam = 0, m_damap = 0, m_dscf = 0, m_nbvalag = 0, m_pmar = 0, m_prnt = 0,
                m_twait = 0, m_tdegrade = 0, m_nbagi = 0, m_tau = 0;

  // The values in the order the clock's answer and the command share.
  void Fill(const CTreatData::CKalmanParameters& p);
  CTreatData::CKalmanParameters Parameters() const;
  // The oscillator radios.
  void EnableOscillator(bool on);
  void ShowFields() override;

 protected:
  bool ReadFields() override;
};
