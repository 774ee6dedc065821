#pragma once
// The GPS status page (template 142): receiver state, position, tracked satellites and sigma from
// the last status report.

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/StatusFields.h"
#include "pages/StatusPage.h"

class CGpsStatusPage : public CStatusPage {
  Q_OBJECT
 public:
  // Size of the status report record (host order, bit 0 of the status word already inverted).
  static constexpr std::size_t kStatusReportSize = kStatusLength;

  explicit CGpsStatusPage(QWidget* owner = nullptr);

  // Updates the 26 boxes from a status report record. A record of any other size is ignored.
  void ShowStatusReport(std::span<const std::uint8_t> record);

 private:
  // Kept between reports; Card and Antenna's link are coloured with the locked flag of the
  // previous report, because it is updated after them.
  bool m_locked = false;
  bool m_cardOk = false;
  bool m_antennaConnected = false;
  bool m_positioningWorking = false;
  bool m_cardSound = false;
};
