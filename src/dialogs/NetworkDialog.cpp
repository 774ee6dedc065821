#include "dialogs/NetworkDialog.h"

#include <string>

#include "res/Templates.h"

namespace {
constexpr int kIdDhcp = 1253;
constexpr int kIdRouteDiscovery = 1261;

using CAddressIds = std::array<int, 4>;
using CSeparatorIds = std::array<int, 3>;

constexpr CAddressIds kIdIp{1256, 1275, 1277, 1278};
constexpr CAddressIds kIdMask{1281, 1283, 1284, 1285};
constexpr CAddressIds kIdBroadcast{1288, 1290, 1291, 1292};
constexpr CSeparatorIds kIdAddressSeparators[] = {{1400, 1401, 1402}, {1403, 1404, 1405},
                                                  {1406, 1407, 1408}};
constexpr CAddressIds kIdGateway[] = {{1295, 1297, 1298, 1299}, {1302, 1304, 1305, 1306},
                                      {1309, 1311, 1312, 1313}, {1316, 1318, 1319, 1320},
                                      {1323, 1325, 1326, 1327}};
constexpr CAddressIds kIdNetwork[] = {{1330, 1332, 1333, 1334}, {1337, 1339, 1340, 1341},
                                      {1344, 1346, 1347, 1348}, {1351, 1353, 1354, 1355},
                                      {1358, 1360, 1361, 1362}};
constexpr int kIdFirstRouteSeparator = 1410;  // six a row: three of the gateway, three of the network
constexpr int kRouteSeparators = 30;
}  // namespace

CNetworkDialog::CNetworkDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kNetworkTemplate, owner, AppMsg::NETW_CONFIG, 0, parent) {
  // The separators are decoration: Tab passes them by.
  auto noFocus = [this](int id) {
    if (QWidget* w = Control(id)) w->setFocusPolicy(Qt::NoFocus);
  };
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) noFocus(id);
  for (int i = 0; i < kRouteSeparators; ++i) noFocus(kIdFirstRouteSeparator + i);
}

void CNetworkDialog::OnInitDialog() {
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) SetControlText(id, ".");
  for (int i = 0; i < kRouteSeparators; ++i) SetControlText(kIdFirstRouteSeparator + i, ".");
  CSettingsDialog::OnInitDialog();
}

void CNetworkDialog::Fill(std::uint32_t ip, std::uint32_t mask, std::uint32_t broadcast,
                          std::uint8_t routeDiscovery, std::uint8_t dhcp,
                          const std::array<std::uint32_t, kRoutes>& gateways,
                          const std::array<std::uint32_t, kRoutes>& networks) {
  m_routeDiscovery = routeDiscovery != 0 ? 1 : 0;
  m_dhcp = dhcp != 0 ? 1 : 0;
  CheckControl(kIdRouteDiscovery, m_routeDiscovery != 0);
  CheckControl(kIdDhcp, m_dhcp != 0);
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
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (!d.GetInt(ids[i], 0, 255, &bytes[i])) return false;
  return true;
}
}  // namespace

void CNetworkDialog::ShowFields() {
  CheckControl(kIdDhcp, m_dhcp != 0);
  CheckControl(kIdRouteDiscovery, m_routeDiscovery != 0);
  ShowAddress(*this, kIdIp, m_ip);
  ShowAddress(*this, kIdMask, m_mask);
  ShowAddress(*this, kIdBroadcast, m_broadcast);
  for (int r = 0; r < kRoutes; ++r) {
    ShowAddress(*this, kIdGateway[r], m_gateway[r]);
    ShowAddress(*this, kIdNetwork[r], m_network[r]);
  }
}

bool CNetworkDialog::ReadFields() {
  m_dhcp = IsChecked(kIdDhcp) ? 1 : 0;
  m_routeDiscovery = IsChecked(kIdRouteDiscovery) ? 1 : 0;
  if (!ReadAddress(*this, kIdIp, m_ip) || !ReadAddress(*this, kIdMask, m_mask) ||
      !ReadAddress(*this, kIdBroadcast, m_broadcast))
    return false;
  for (int r = 0; r < kRoutes; ++r)
    if (!ReadAddress(*this, kIdGateway[r], m_gateway[r]) ||
        !ReadAddress(*this, kIdNetwork[r], m_network[r]))
      return false;
  return true;
}

// A click on either box reads every field (a refused byte shows its message) and applies the
// rules to what the boxes now say.
void CNetworkDialog::OnCommand(int id) {
  if (id != kIdDhcp && id != kIdRouteDiscovery) return;
  ReadFields();
  ApplyEnablingRules();
}

void CNetworkDialog::ApplyEnablingRules() {
  EnableAddresses(m_dhcp == 0);
  EnableControl(kIdRouteDiscovery, m_dhcp == 0);
  EnableRoutes(m_dhcp == 0 && m_routeDiscovery == 0);
}

void CNetworkDialog::EnableAddresses(bool on) {
  for (const CAddressIds* ids : {&kIdIp, &kIdMask, &kIdBroadcast})
    for (int id : *ids) EnableControl(id, on);
  for (const CSeparatorIds& row : kIdAddressSeparators)
    for (int id : row) EnableControl(id, on);
}

void CNetworkDialog::EnableRoutes(bool on) {
  for (int r = 0; r < kRoutes; ++r)
    for (const CAddressIds* ids : {&kIdGateway[r], &kIdNetwork[r]})
      for (int id : *ids) EnableControl(id, on);
  for (int i = 0; i < kRouteSeparators; ++i) EnableControl(kIdFirstRouteSeparator + i, on);
}
