// The Clock menu (reboot and the two service dialogs), Setup -> Network and Help -> Clock version.

#include "dialogs/ClockCharacteristicsDialog.h"
#include "dialogs/KalmanDialog.h"
#include "dialogs/NetworkDialog.h"
#include "dialogs/RebootDialog.h"
#include "dialogs/VersionDialog.h"
#include "link/TreatData.h"
#include "main/DialogRowSupport.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

constexpr int kClockTypeVyf = 5;       // the clock type with an Ethernet board
constexpr int kClockTypeVyeKota = 6;   // the two clock types whose oscillator can be chosen
constexpr int kClockTypeVyePln = 7;


// The command carries nothing from the dialog.
bool SendReboot(CMainDialog& w, QWidget&) {
  w.Engine()->ReinitClock();
  return true;
}

void FillVersion(CMainDialog&, QWidget& d, const CReportView& r) {
  constexpr std::size_t kRecordSize = 10;
  auto* dialog = DialogAs<CVersionDialog>(d);
  if (!dialog || r.record.size() < kRecordSize) return;
  dialog->Fill(r.record[4], r.record[5], At<std::uint32_t>(r.record, 6));
}

// The service dialogs are enabled by the clock's answer alone: their menu items already needed
// the service code.
void FillClockCharacteristics(CMainDialog&, QWidget& d, const CReportView& r) {
  constexpr std::size_t kRecordSize = 51;
  auto* dialog = DialogAs<CClockCharacteristicsDialog>(d);
  if (!dialog || r.record.size() < kRecordSize) return;
  dialog->EnableForEdit();
  dialog->Fill(At<std::uint32_t>(r.record, 4), At<float>(r.record, 8), At<float>(r.record, 12),
               At<float>(r.record, 16), At<std::uint32_t>(r.record, 20), At<float>(r.record, 34),
               At<float>(r.record, 38), r.record[42], ArrayAt<std::uint8_t, 6>(r.record, 45));
}

bool SendClockCharacteristics(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CClockCharacteristicsDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetClockCharacteristics(dialog->WarmUpSeconds(), dialog->m_pulling,
                                      dialog->m_ageing, dialog->m_excursion,
                                      dialog->ServoSeconds(), dialog->m_frequency1,
                                      dialog->m_frequency2, dialog->m_reliability,
                                      dialog->m_ethernet);
  dialog->EnableEthernet(w.Profile().m_target == kClockTypeVyf);
  return true;
}

CTreatData::CKalmanParameters KalmanFromRecord(std::span<const std::uint8_t> r) {
  CTreatData::CKalmanParameters p;
  p.i1 = At<std::int32_t>(r, 4);
  p.i2 = At<std::int32_t>(r, 8);
  p.first = ArrayAt<double, 6>(r, 12);
  p.second = ArrayAt<double, 6>(r, 60);
  p.third = ArrayAt<double, 3>(r, 108);
  p.ints1 = ArrayAt<std::int32_t, 3>(r, 132);
  p.doubles1 = ArrayAt<double, 3>(r, 144);
  p.ints2 = ArrayAt<std::int32_t, 2>(r, 168);
  p.doubles2 = ArrayAt<double, 4>(r, 176);
  p.ints3 = ArrayAt<std::int32_t, 8>(r, 208);
  p.last = At<double>(r, 240);
  return p;
}

void FillKalman(CMainDialog&, QWidget& d, const CReportView& r) {
  constexpr std::size_t kRecordSize = 248;
  auto* dialog = DialogAs<CKalmanDialog>(d);
  if (!dialog || r.record.size() < kRecordSize) return;
  dialog->EnableForEdit();
  dialog->Fill(KalmanFromRecord(r.record));
}

bool SendKalman(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CKalmanDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetKalmanParameters(dialog->Parameters());
  const int type = w.Profile().m_target;
  dialog->EnableOscillator(type == kClockTypeVyeKota || type == kClockTypeVyePln);
  return true;
}

// Enabled by the answer without an access test: the menu item already needs the VYF clock type.
void FillNetwork(CMainDialog&, QWidget& d, const CReportView& r) {
  constexpr std::size_t kRecordSize = 56;
  auto* dialog = DialogAs<CNetworkDialog>(d);
  if (!dialog || r.record.size() < kRecordSize) return;
  std::array<std::uint32_t, CNetworkDialog::kRoutes> gateways{}, networks{};
  for (int i = 0; i < CNetworkDialog::kRoutes; ++i) {
    gateways[i] = At<std::uint32_t>(r.record, 16 + 8 * i);
    networks[i] = At<std::uint32_t>(r.record, 20 + 8 * i);
  }
  dialog->EnableForEdit();
  dialog->Fill(At<std::uint32_t>(r.record, 0), At<std::uint32_t>(r.record, 4),
               At<std::uint32_t>(r.record, 8), r.record[12], r.record[13], gateways, networks);
}

bool SendNetwork(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CNetworkDialog>(d);
  if (!dialog) return false;
  auto value = [](const CAddressBytes& b) { return static_cast<std::int32_t>(AddressValue(b)); };
  std::array<std::int32_t, 10> routes{};
  for (int i = 0; i < CNetworkDialog::kRoutes; ++i) {
    routes[2 * i] = value(dialog->m_gateway[i]);
    routes[2 * i + 1] = value(dialog->m_network[i]);
  }
  w.Engine()->SetNetwork(
      {value(dialog->m_ip), value(dialog->m_mask), value(dialog->m_broadcast)},
      {static_cast<std::uint8_t>(dialog->m_routeDiscovery),
       static_cast<std::uint8_t>(dialog->m_dhcp), 1, 1},
      routes);
  return true;
}

const CDialogDescriptor kServiceRows[] = {
    {.command = kCmdReboot, .slot = S::kClockReboot, .make = Make<CRebootDialog>,
     .message = &AppMsg::CLOCK_REINIT, .send = SendReboot, .pending = {16, 0, 1, 3}},
    {.command = kCmdClockCharacteristics, .slot = S::kClockCharacteristics, .requests = {70},
     .lockInputs = true, .make = Make<CClockCharacteristicsDialog>,
     .message = &AppMsg::CLOCK_CHARACT, .send = SendClockCharacteristics,
     .pending = {6, 0, 1, 3}, .fills = {{{70, FillClockCharacteristics}}}},
    {.command = kCmdKalman, .slot = S::kKalman, .requests = {89}, .lockInputs = true,
     .make = Make<CKalmanDialog>, .message = &AppMsg::KALMAN_PARAM, .send = SendKalman,
     .pending = {25, 0, 1, 3}, .fills = {{{89, FillKalman}}}},
    {.command = kCmdNetwork, .slot = S::kNetwork, .requests = {87}, .lockInputs = true,
     .make = Make<CNetworkDialog>, .message = &AppMsg::NETW_CONFIG, .send = SendNetwork,
     .pending = {23, 0, 1, 3}, .fills = {{{87, FillNetwork}}}},
    {.command = kCmdClockVersion, .slot = S::kVersion, .requests = {67},
     .make = Make<CVersionDialog>, .message = &AppMsg::VERSION, .ok = EOkAction::kClose,
     .fills = {{{67, FillVersion}}}, .closedOnLinkLoss = true},
};
}  // namespace

std::span<const CDialogDescriptor> ServiceDialogRows() { return kServiceRows; }
