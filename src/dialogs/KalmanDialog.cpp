/*
 * Moves the clock's Kalman parameter record to and from the dialog's members and widgets, using
 * tables that pair each member pointer with its control id. Fill copies the record into members
 * and shows them, and Parameters rebuilds the record in the same positions. ShowFields writes
 * members to controls. ReadFields reads them back and stops at the first refused field. The
 * members are the only state shared between the record and the widgets, and tables drive both
 * directions, so a row added to a table is shown and read alike.
 */
#include "dialogs/KalmanDialog.h"

#include <string>
#include <utility>

#include "dialogs/RealField.h"
#include "res/ControlIdsService.h"
#include "res/Templates.h"

namespace {
// The largest int32 value, so any integer ReadFields accepts survives the cast back to int32 in
// Parameters unchanged.
constexpr long long kMaxSeconds = 2147483647;
// NBVALAG is accepted only from 1 to 120.
constexpr long long kMaxNbvalag = 120;

// Entry i of each id table goes with element i of the matching member array. ShowReals and
// ReadReals deduce N from both, so a size mismatch does not compile.
constexpr int kIdMatrix2[] = {kIdcKalmanMatrix2Entry1, kIdcKalmanMatrix2Entry2,
                              kIdcKalmanMatrix2Entry3, kIdcKalmanMatrix2Entry4,
                              kIdcKalmanMatrix2Entry5, kIdcKalmanMatrix2Entry6};
constexpr int kIdMatrix3[] = {kIdcKalmanMatrix3Entry1, kIdcKalmanMatrix3Entry2,
                              kIdcKalmanMatrix3Entry3, kIdcKalmanMatrix3Entry4,
                              kIdcKalmanMatrix3Entry5, kIdcKalmanMatrix3Entry6};
constexpr int kIdApriori[] = {kIdcKalmanApriori1, kIdcKalmanApriori2, kIdcKalmanApriori3};

// A radio pair bound to one int32 member: first radio checked means 1, second means 0.
struct CRadioPair {
  std::int32_t CKalmanDialog::*value;
  int first;   // checked: 1
  int second;  // checked: 0
};
// Both ShowFields and ReadFields walk this table.
constexpr CRadioPair kRadioPairs[] = {
    {&CKalmanDialog::m_oscillator, kIdcKalmanRubidium, kIdcKalmanOcxo},
    {&CKalmanDialog::m_frequencyFormat, kIdcKalmanDecimal, kIdcKalmanBinary},
    {&CKalmanDialog::m_manualCorrection, kIdcKalmanManualCorrectionYes,
     kIdcKalmanManualCorrectionNo},
    {&CKalmanDialog::m_statusEmission, kIdcKalmanStatusEmissionYes, kIdcKalmanStatusEmissionNo},
    {&CKalmanDialog::m_withoutPhaseJump, kIdcKalmanWithoutPhaseJump, kIdcKalmanWithPhaseJump},
};

struct CRealField {
  double CKalmanDialog::*value;
  int id;
};
constexpr CRealField kReals[] = {
    {&CKalmanDialog::m_fbbf, kIdcKalmanFbbf},
    {&CKalmanDialog::m_fbma, kIdcKalmanFbma},
    {&CKalmanDialog::m_gsf, kIdcKalmanGsf},
    {&CKalmanDialog::m_psf, kIdcKalmanPsf},
    {&CKalmanDialog::m_sig2mar, kIdcKalmanSig2mar},
    {&CKalmanDialog::m_sig2map, kIdcKalmanSig2map},
    {&CKalmanDialog::m_sdfr, kIdcKalmanSdfr},
    {&CKalmanDialog::m_phaseThreshold, kIdcKalmanPhaseThreshold},
};

// min and max are the bounds handed to GetInt for that field.
struct CIntField {
  std::uint32_t CKalmanDialog::*value;
  int id;
  long long min, max;
};
// PRNT, NBAGI, TAU and NBVALAG refuse 0; the rest accept it.
constexpr CIntField kInts[] = {
    {&CKalmanDialog::m_dacam, kIdcKalmanDacam, 0, kMaxSeconds},
    {&CKalmanDialog::m_damap, kIdcKalmanDamap, 0, kMaxSeconds},
    {&CKalmanDialog::m_dscf, kIdcKalmanDscf, 0, kMaxSeconds},
    {&CKalmanDialog::m_nbvalag, kIdcKalmanNbvalag, 1, kMaxNbvalag},
    {&CKalmanDialog::m_pmar, kIdcKalmanPmar, 0, kMaxSeconds},
    {&CKalmanDialog::m_prnt, kIdcKalmanPrnt, 1, kMaxSeconds},
    {&CKalmanDialog::m_twait, kIdcKalmanTwait, 0, kMaxSeconds},
    {&CKalmanDialog::m_tdegrade, kIdcKalmanTdegrade, 0, kMaxSeconds},
    {&CKalmanDialog::m_nbagi, kIdcKalmanNbagi, 1, kMaxSeconds},
    {&CKalmanDialog::m_tau, kIdcKalmanTau, 1, kMaxSeconds},
};

template <std::size_t N>
void ShowReals(CKalmanDialog& d, const int (&ids)[N], const std::array<double, N>& values) {
  for (std::size_t i = 0; i < N; ++i) d.SetControlText(ids[i], RealText(values[i]));
}
// Stops at the first value ReadReal refuses; the entries before it are already overwritten.
template <std::size_t N>
bool ReadReals(CKalmanDialog& d, const int (&ids)[N], std::array<double, N>& values) {
  for (std::size_t i = 0; i < N; ++i)
    if (!ReadReal(d, ids[i], &values[i])) return false;
  return true;
}
}  // namespace

CKalmanDialog::CKalmanDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kKalmanTemplate, owner, AppMsg::KALMAN_PARAM, 0, parent) {}

// Integers are cast to unsigned without a range check. A negative entry such as -1 becomes
// 4294967295, which no kInts range accepts, so OK refuses it instead of sending it on.
void CKalmanDialog::Fill(const CTreatData::CKalmanParameters& p) {
  m_oscillator = p.i1;
  m_frequencyFormat = p.i2;
  m_matrix2 = p.first;
  m_matrix3 = p.second;
  m_apriori = p.third;
  m_dacam = static_cast<std::uint32_t>(p.ints1[0]);
  m_damap = static_cast<std::uint32_t>(p.ints1[1]);
  m_dscf = static_cast<std::uint32_t>(p.ints1[2]);
  m_fbbf = p.doubles1[0];
  m_fbma = p.doubles1[1];
  m_gsf = p.doubles1[2];
  m_nbvalag = static_cast<std::uint32_t>(p.ints2[0]);
  m_pmar = static_cast<std::uint32_t>(p.ints2[1]);
  m_psf = p.doubles2[0];
  m_sig2mar = p.doubles2[1];
  m_sig2map = p.doubles2[2];
  m_sdfr = p.doubles2[3];
  m_tau = static_cast<std::uint32_t>(p.ints3[0]);
  m_prnt = static_cast<std::uint32_t>(p.ints3[1]);
  m_twait = static_cast<std::uint32_t>(p.ints3[2]);
  m_tdegrade = static_cast<std::uint32_t>(p.ints3[3]);
  m_nbagi = static_cast<std::uint32_t>(p.ints3[4]);
  // The three radio flags travel as the last three entries of ints3, uncast.
  m_withoutPhaseJump = p.ints3[5];
  m_manualCorrection = p.ints3[6];
  m_statusEmission = p.ints3[7];
  m_phaseThreshold = p.last;
  ShowFields();
}

// Must mirror Fill's positions exactly. For values left as Fill set them, the unsigned round trip
// restores the original int32.
CTreatData::CKalmanParameters CKalmanDialog::Parameters() const {
  CTreatData::CKalmanParameters p;
  p.i1 = m_oscillator;
  p.i2 = m_frequencyFormat;
  p.first = m_matrix2;
  p.second = m_matrix3;
  p.third = m_apriori;
  p.ints1 = {static_cast<std::int32_t>(m_dacam), static_cast<std::int32_t>(m_damap),
             static_cast<std::int32_t>(m_dscf)};
  p.doubles1 = {m_fbbf, m_fbma, m_gsf};
  p.ints2 = {static_cast<std::int32_t>(m_nbvalag), static_cast<std::int32_t>(m_pmar)};
  p.doubles2 = {m_psf, m_sig2mar, m_sig2map, m_sdfr};
  p.ints3 = {static_cast<std::int32_t>(m_tau),      static_cast<std::int32_t>(m_prnt),
             static_cast<std::int32_t>(m_twait),    static_cast<std::int32_t>(m_tdegrade),
             static_cast<std::int32_t>(m_nbagi),    m_withoutPhaseJump,
             m_manualCorrection,                    m_statusEmission};
  p.last = m_phaseThreshold;
  return p;
}

// A member holding neither 0 nor 1 leaves both radios of its pair unchecked.
void CKalmanDialog::ShowFields() {
  for (const CRadioPair& r : kRadioPairs) {
    CheckControl(r.first, this->*r.value == 1);
    CheckControl(r.second, this->*r.value == 0);
  }
  ShowReals(*this, kIdMatrix2, m_matrix2);
  ShowReals(*this, kIdMatrix3, m_matrix3);
  ShowReals(*this, kIdApriori, m_apriori);
  for (const CRealField& f : kReals) SetControlText(f.id, RealText(this->*f.value));
  for (const CIntField& f : kInts) SetControlText(f.id, std::to_string(this->*f.value));
}

// Fields are read in a fixed order: matrices, a priori, reals, then integers. On the first refusal
// it returns false with earlier members already updated. Radio members change only after every
// number has passed.
bool CKalmanDialog::ReadFields() {
  if (!ReadReals(*this, kIdMatrix2, m_matrix2) || !ReadReals(*this, kIdMatrix3, m_matrix3) ||
      !ReadReals(*this, kIdApriori, m_apriori))
    return false;
  for (const CRealField& f : kReals)
    if (!ReadReal(*this, f.id, &(this->*f.value))) return false;
  for (const CIntField& f : kInts)
    if (!GetInt(f.id, f.min, f.max, &(this->*f.value))) return false;
  // A pair the clock left without a checked radio (a value other than 0 and 1) and the user did
  // not touch goes back as it came.
  for (const CRadioPair& r : kRadioPairs)
    if (IsChecked(r.first) || IsChecked(r.second)) this->*r.value = IsChecked(r.first) ? 1 : 0;
  return true;
}

void CKalmanDialog::EnableOscillator(bool on) {
  for (int id : {kIdcKalmanRubidium, kIdcKalmanOcxo}) EnableControl(id, on);
}
