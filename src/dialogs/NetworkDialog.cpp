/*
 * Edits the Ethernet settings, holding each address as four bytes shown in four edits, with tables
 * of control ids per address and per route. Fill converts the clock's 32-bit addresses, sets both
 * check boxes and applies the graying rules before ShowFields. ReadFields parses every byte back
 * within 0 to 255. A click on DHCP or route discovery re-reads the fields and regrays. The "."
 * separators get their text at init, take no focus, and gray with their addresses.
 */
#include "dialogs/NetworkDialog.h"

#include <string>

#include "res/ControlIdsService.h"
#include "res/Templates.h"

namespace {
using CAddressIds = std::array<int, 4>;
using CSeparatorIds = std::array<int, 3>;

// Edit i shows byte i, and byte 0 is the most significant byte of the 32-bit value.
constexpr CAddressIds kIdIp{kIdcNetworkIp1, kIdcNetworkIp2, kIdcNetworkIp3, kIdcNetworkIp4};
constexpr CAddressIds kIdMask{kIdcNetworkMask1, kIdcNetworkMask2, kIdcNetworkMask3,
                              kIdcNetworkMask4};
constexpr CAddressIds kIdBroadcast{kIdcNetworkBroadcast1, kIdcNetworkBroadcast2,
                                   kIdcNetworkBroadcast3, kIdcNetworkBroadcast4};
// One separator row per address: IP, mask, broadcast.
constexpr CSeparatorIds kIdAddressSeparators[] = {
    {kIdcNetworkIpDot1, kIdcNetworkIpDot2, kIdcNetworkIpDot3},
    {kIdcNetworkMaskDot1, kIdcNetworkMaskDot2, kIdcNetworkMaskDot3},
    {kIdcNetworkBroadcastDot1, kIdcNetworkBroadcastDot2, kIdcNetworkBroadcastDot3}};
// Row r holds the edits of route r, matching m_gateway[r] and m_network[r]; the loops index up to
// kRoutes.
constexpr CAddressIds kIdGateway[] = {{kIdcNetworkGateway1Byte1, kIdcNetworkGateway1Byte2,
                                       kIdcNetworkGateway1Byte3, kIdcNetworkGateway1Byte4},
                                      {kIdcNetworkGateway2Byte1, kIdcNetworkGateway2Byte2,
                                       kIdcNetworkGateway2Byte3, kIdcNetworkGateway2Byte4},
                                      {kIdcNetworkGateway3Byte1, kIdcNetworkGateway3Byte2,
                                       kIdcNetworkGateway3Byte3, kIdcNetworkGateway3Byte4},
                                      {kIdcNetworkGateway4Byte1, kIdcNetworkGateway4Byte2,
                                       kIdcNetworkGateway4Byte3, kIdcNetworkGateway4Byte4},
                                      {kIdcNetworkGateway5Byte1, kIdcNetworkGateway5Byte2,
                                       kIdcNetworkGateway5Byte3, kIdcNetworkGateway5Byte4}};
constexpr CAddressIds kIdNetwork[] = {{kIdcNetworkNetwork1Byte1, kIdcNetworkNetwork1Byte2,
                                       kIdcNetworkNetwork1Byte3, kIdcNetworkNetwork1Byte4},
                                      {kIdcNetworkNetwork2Byte1, kIdcNetworkNetwork2Byte2,
                                       kIdcNetworkNetwork2Byte3, kIdcNetworkNetwork2Byte4},
                                      {kIdcNetworkNetwork3Byte1, kIdcNetworkNetwork3Byte2,
                                       kIdcNetworkNetwork3Byte3, kIdcNetworkNetwork3Byte4},
                                      {kIdcNetworkNetwork4Byte1, kIdcNetworkNetwork4Byte2,
                                       kIdcNetworkNetwork4Byte3, kIdcNetworkNetwork4Byte4},
                                      {kIdcNetworkNetwork5Byte1, kIdcNetworkNetwork5Byte2,
                                       kIdcNetworkNetwork5Byte3, kIdcNetworkNetwork5Byte4}};
// Six a row: three of the gateway, three of the network.
constexpr int kRouteSeparators = 30;
// The route separator loops address ids as kIdcNetworkRoute1Dot1 + i. This checks that the last
// one sits 29 past the first.
static_assert(kIdcNetworkRoute1Dot1 + kRouteSeparators - 1 == kIdcNetworkRoute5Dot6);
}  // namespace

CNetworkDialog::CNetworkDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kNetworkTemplate, owner, AppMsg::NETW_CONFIG, 0, parent) {
  // The separators are decoration: Tab passes them by.
  auto noFocus = [this](int id) {
    // An id with no widget is skipped.
    if (QWidget* w = Control(id)) w->setFocusPolicy(Qt::NoFocus);
  };
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) noFocus(id);
  for (int i = 0; i < kRouteSeparators; ++i) noFocus(kIdcNetworkRoute1Dot1 + i);
}

void CNetworkDialog::OnInitDialog() {
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) SetControlText(id, ".");
  for (int i = 0; i < kRouteSeparators; ++i) SetControlText(kIdcNetworkRoute1Dot1 + i, ".");
  CSettingsDialog::OnInitDialog();
}

void CNetworkDialog::Fill(std::uint32_t ip, std::uint32_t mask, std::uint32_t broadcast,
                          std::uint8_t routeDiscovery, std::uint8_t dhcp,
                          const std::array<std::uint32_t, kRoutes>& gateways,
                          const std::array<std::uint32_t, kRoutes>& networks) {
  // Any nonzero byte becomes 1, so the rest of the dialog only compares against 0.
  m_routeDiscovery = routeDiscovery != 0 ? 1 : 0;
  m_dhcp = dhcp != 0 ? 1 : 0;
  CheckControl(kIdcNetworkRouteDiscovery, m_routeDiscovery != 0);
  CheckControl(kIdcNetworkDhcp, m_dhcp != 0);
  // Graying follows the new flags before the addresses are shown.
  ApplyEnablingRules();
  m_ip = AddressBytes(ip);
  m_mask = AddressBytes(mask);
  m_broadcast = AddressBytes(broadcast);
  for (int r = 0; r < kRoutes; ++r) {
    m_gateway[r] = AddressBytes(gateways[r]);
    m_network[r] = AddressBytes(networks[r]);
  }
  ShowFields();
}

namespace {
void ShowAddress(CTemplateDialog& d, const CAddressIds& ids, const CAddressBytes& bytes) {
  for (std::size_t i = 0; i < ids.size(); ++i) d.SetControlText(ids[i], std::to_string(bytes[i]));
}
bool ReadAddress(CTemplateDialog& d, const CAddressIds& ids, CAddressBytes& bytes) {
  // Each byte must parse between 0 and 255. It stops at the first refused byte, with earlier bytes
  // already overwritten.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!d.GetInt(ids[i], 0, 255, &bytes[i])) return false;
  return true;
}
}  // namespace

void CNetworkDialog::ShowFields() {
  CheckControl(kIdcNetworkDhcp, m_dhcp != 0);
  CheckControl(kIdcNetworkRouteDiscovery, m_routeDiscovery != 0);
  ShowAddress(*this, kIdIp, m_ip);
  ShowAddress(*this, kIdMask, m_mask);
  ShowAddress(*this, kIdBroadcast, m_broadcast);
  for (int r = 0; r < kRoutes; ++r) {
    ShowAddress(*this, kIdGateway[r], m_gateway[r]);
    ShowAddress(*this, kIdNetwork[r], m_network[r]);
  }
}

bool CNetworkDialog::ReadFields() {
  // Box states are taken before any address. The flags stay current even when an address is
  // refused, which lets OnCommand ignore the result.
  m_dhcp = IsChecked(kIdcNetworkDhcp) ? 1 : 0;
  m_routeDiscovery = IsChecked(kIdcNetworkRouteDiscovery) ? 1 : 0;
  if (!ReadAddress(*this, kIdIp, m_ip) || !ReadAddress(*this, kIdMask, m_mask) ||
      !ReadAddress(*this, kIdBroadcast, m_broadcast))
    return false;
  // Routes are read in order, gateway before network; a refusal leaves later routes untouched.
  for (int r = 0; r < kRoutes; ++r)
    if (!ReadAddress(*this, kIdGateway[r], m_gateway[r]) ||
        !ReadAddress(*this, kIdNetwork[r], m_network[r]))
      return false;
  return true;
}

// A click on either box reads every field (a refused byte shows its message) and applies the
// rules to what the boxes now say.
void CNetworkDialog::OnCommand(int id) {
  // Only the two check boxes react; other controls are ignored.
  if (id != kIdcNetworkDhcp && id != kIdcNetworkRouteDiscovery) return;
  ReadFields();
  ApplyEnablingRules();
}

// Example: DHCP off with route discovery on keeps the addresses and the route discovery box
// enabled and grays only the route table. DHCP on grays all three groups.
void CNetworkDialog::ApplyEnablingRules() {
  EnableAddresses(m_dhcp == 0);
  EnableControl(kIdcNetworkRouteDiscovery, m_dhcp == 0);
  EnableRoutes(m_dhcp == 0 && m_routeDiscovery == 0);
}

void CNetworkDialog::EnableAddresses(bool on) {
  for (const CAddressIds* ids : {&kIdIp, &kIdMask, &kIdBroadcast})
    for (int id : *ids) EnableControl(id, on);
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) EnableControl(id, on);
}

// Grays the route edits together with their 30 separators.
void CNetworkDialog::EnableRoutes(bool on) {
  for (int r = 0; r < kRoutes; ++r)
    for (const CAddressIds* ids : {&kIdGateway[r], &kIdNetwork[r]})
      for (int id : *ids) EnableControl(id, on);
  for (int i = 0; i < kRouteSeparators; ++i) EnableControl(kIdcNetworkRoute1Dot1 + i, on);
}
