#pragma once
// Setup -> Network (template 149): the Ethernet board's DHCP and route discovery, its IP address,
// subnet mask and broadcast address, and five static routes (gateway and network address), each
// address as four byte edits. Posts NETW_CONFIG; Cancel posts 0.
//
// What DHCP and route discovery hand to the board grays the rest: with DHCP on, the three
// addresses and route discovery; with either on, the route table.

#include <array>
#include <cstdint>

#include "dialogs/NetworkAddress.h"
#include "dialogs/SettingsDialog.h"

class CNetworkDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  static constexpr int kRoutes = 5;

  explicit CNetworkDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  int m_dhcp = 0;
  int m_routeDiscovery = 0;
  CAddressBytes m_ip{};
  CAddressBytes m_mask{};
  CAddressBytes m_broadcast{};
  std::array<CAddressBytes, kRoutes> m_gateway{};
  std::array<CAddressBytes, kRoutes> m_network{};

  // The values in the order of the clock's answer (addresses as 32-bit values).
  void Fill(std::uint32_t ip, std::uint32_t mask, std::uint32_t broadcast,
            std::uint8_t routeDiscovery, std::uint8_t dhcp,
            const std::array<std::uint32_t, kRoutes>& gateways,
            const std::array<std::uint32_t, kRoutes>& networks);
  void ShowFields() override;
  // The DHCP and route discovery rules on the current fields.
  void ApplyEnablingRules();

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  bool ReadFields() override;

 private:
  void EnableAddresses(bool on);
  void EnableRoutes(bool on);
};
