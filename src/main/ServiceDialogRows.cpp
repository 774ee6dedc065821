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

// The command carries nothing from the dialog.
bool SendReboot(CMainDialog& w, QWidget&) {
  // The reboot row awaits Cmd::kReinit, so this call is the whole send.
  w.Engine()->ReinitClock();
  return true;
}

// The version record yields four fields. `first` is read only to reach the later fields and is
// never shown. If the widget is another type or the record does not parse, the dialog keeps
// whatever it showed before.
void FillVersion(CMainDialog&, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CVersionDialog>(d);
  std::uint32_t first = 0, configuration = 0;
  std::uint8_t major = 0, minor = 0;
  if (!dialog || !ReadRecord<Report::kVersion>(r.record, first, major, minor, configuration))
    return;
  dialog->Fill(major, minor, configuration);
}

// The service dialogs are enabled by the clock's answer alone: their menu items already needed
// the service code.
void FillClockCharacteristics(CMainDialog&, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CClockCharacteristicsDialog>(d);
  std::uint32_t warmUp = 0, servo = 0;
  float pulling = 0, ageing = 0, excursion = 0, frequency1 = 0, frequency2 = 0;
  std::uint8_t reliability = 0;
  // This six-byte field is passed through to the dialog unchanged.
  std::array<std::uint8_t, 6> ethernet{};
  // Fields of the answer the dialog does not show.
  std::array<std::uint8_t, 2> bytes24{}, bytes43{};
  std::array<float, 2> reals26{};
  // The arguments follow the record's field order. The unshown fields still have to be read so
  // that the later ones land in the right variables. A failed read leaves the dialog read-only, as
  // OpenModeless left it with lockInputs.
  if (!dialog || !ReadRecord<Report::kCharacteristics>(r.record, warmUp, pulling, ageing,
                                                       excursion, servo, bytes24, reals26,
                                                       frequency1, frequency2, reliability,
                                                       bytes43, ethernet))
    return;
  dialog->EnableForEdit();
  dialog->Fill(warmUp, pulling, ageing, excursion, servo, frequency1, frequency2, reliability,
               ethernet);
}

bool SendClockCharacteristics(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CClockCharacteristicsDialog>(d);
  if (!dialog) return false;
  // Warm-up and servo go through the dialog's accessors; the other values are sent exactly as the
  // dialog's members hold them.
  w.Engine()->SetClockCharacteristics(dialog->WarmUpSeconds(), dialog->m_pulling,
                                      dialog->m_ageing, dialog->m_excursion,
                                      dialog->ServoSeconds(), dialog->m_frequency1,
                                      dialog->m_frequency2, dialog->m_reliability,
                                      dialog->m_ethernet);
  // Once the command is sent, the ethernet input stays usable only if the profile's target has a
  // network board.
  dialog->EnableEthernet(HasNetworkBoard(w.Profile().m_target));
  return true;
}

void FillKalman(CMainDialog&, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CKalmanDialog>(d);
  // Every Kalman parameter is read into one structure in record order and handed to the dialog
  // whole.
  CTreatData::CKalmanParameters p;
  if (!dialog || !ReadRecord<Report::kKalman>(r.record, p.i1, p.i2, p.first, p.second, p.third,
                                              p.ints1, p.doubles1, p.ints2, p.doubles2, p.ints3,
                                              p.last))
    return;
  dialog->EnableForEdit();
  dialog->Fill(p);
}

bool SendKalman(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CKalmanDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetKalmanParameters(dialog->Parameters());
  // After sending, the oscillator controls follow the profile's target type.
  const int type = w.Profile().m_target;
  dialog->EnableOscillator(IsVyeClockType(type));
  return true;
}

// Enabled by the answer without an access test: the menu item already needs the VYF clock type.
void FillNetwork(CMainDialog&, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CNetworkDialog>(d);
  std::array<std::uint32_t, 3> addresses{};  // IP, mask, broadcast
  std::array<std::uint8_t, 4> flags{};        // route discovery, DHCP, two fixed bytes
  // The answer interleaves the routes: route i has its gateway at 2i and its network at 2i+1. For
  // example, route 2 takes routes[4] and routes[5].
  std::array<std::uint32_t, 2 * CNetworkDialog::kRoutes> routes{};  // gateway, network, ...
  if (!dialog || !ReadRecord<Report::kNetwork>(r.record, addresses, flags, routes)) return;
  std::array<std::uint32_t, CNetworkDialog::kRoutes> gateways{}, networks{};
  // This loop splits the interleaved pairs into the two arrays the dialog's Fill takes.
  for (int i = 0; i < CNetworkDialog::kRoutes; ++i) {
    gateways[i] = routes[2 * i];
    networks[i] = routes[2 * i + 1];
  }
  dialog->EnableForEdit();
  dialog->Fill(addresses[0], addresses[1], addresses[2], flags[0], flags[1], gateways, networks);
}

bool SendNetwork(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CNetworkDialog>(d);
  if (!dialog) return false;
  // Each address is turned from its bytes into one value by AddressValue and cast to the signed
  // 32-bit type SetNetwork takes.
  auto value = [](const CAddressBytes& b) { return static_cast<std::int32_t>(AddressValue(b)); };
  std::array<std::int32_t, 10> routes{};
  // The routes are interleaved again in the same gateway-then-network order the answer used.
  for (int i = 0; i < CNetworkDialog::kRoutes; ++i) {
    routes[2 * i] = value(dialog->m_gateway[i]);
    routes[2 * i + 1] = value(dialog->m_network[i]);
  }
  // The two fixed flag bytes are always sent as 1; the values read in FillNetwork are not sent
  // back.
  w.Engine()->SetNetwork(
      {value(dialog->m_ip), value(dialog->m_mask), value(dialog->m_broadcast)},
      {static_cast<std::uint8_t>(dialog->m_routeDiscovery),
       static_cast<std::uint8_t>(dialog->m_dhcp), 1, 1},
      routes);
  return true;
}

// Rows with requests ask for those reports when the dialog opens. Rows with lockInputs stay
// read-only until their fill runs. The version row has no send, and OK just closes it. It is also
// the only row here closed on link loss.
const CDialogDescriptor kServiceRows[] = {
    {.command = kCmdReboot,
     .slot = S::kClockReboot,
     .make = Make<CRebootDialog>,
     .message = &AppMsg::CLOCK_REINIT,
     .send = SendReboot,
     .pending = AwaitOne(Cmd::kReinit)},
    {.command = kCmdClockCharacteristics,
     .slot = S::kClockCharacteristics,
     .requests = {Report::kCharacteristics},
     .lockInputs = true,
     .make = Make<CClockCharacteristicsDialog>,
     .message = &AppMsg::CLOCK_CHARACT,
     .send = SendClockCharacteristics,
     .pending = AwaitOne(Cmd::kCharacteristics),
     .fills = {{{Report::kCharacteristics, FillClockCharacteristics}}}},
    {.command = kCmdKalman,
     .slot = S::kKalman,
     .requests = {Report::kKalman},
     .lockInputs = true,
     .make = Make<CKalmanDialog>,
     .message = &AppMsg::KALMAN_PARAM,
     .send = SendKalman,
     .pending = AwaitOne(Cmd::kKalman),
     .fills = {{{Report::kKalman, FillKalman}}}},
    {.command = kCmdNetwork,
     .slot = S::kNetwork,
     .requests = {Report::kNetwork},
     .lockInputs = true,
     .make = Make<CNetworkDialog>,
     .message = &AppMsg::NETW_CONFIG,
     .send = SendNetwork,
     .pending = AwaitOne(Cmd::kNetwork),
     .fills = {{{Report::kNetwork, FillNetwork}}}},
    {.command = kCmdClockVersion,
     .slot = S::kVersion,
     .requests = {Report::kVersion},
     .make = Make<CVersionDialog>,
     .message = &AppMsg::VERSION,
     .ok = EOkAction::kClose,
     .fills = {{{Report::kVersion, FillVersion}}},
     .closedOnLinkLoss = true},
};
}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CDialogDescriptor> ServiceDialogRows() { return kServiceRows; }
