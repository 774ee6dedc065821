/*
 * Fills the GPS page from one status report record. ReadStatus decodes it, then the receiver
 * boxes, satellites, fix mode, sigma and position are set in that order. The receiver flags are
 * members kept between reports, and the locked flag is updated only after the Card and Antenna
 * boxes are coloured. While the receiver is locked the data boxes have a light cyan background,
 * otherwise red, and the position ink turns blue.
 */
#include "pages/GpsStatusPage.h"

#include <string>

#include "link/StatusFields.h"
#include "pages/PageColors.h"
#include "pages/PositionText.h"
#include "res/ControlIdsMain.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// Left to right.
constexpr int kSatelliteIds[8] = {kIdcGpsSatellite1, kIdcGpsSatellite2, kIdcGpsSatellite3,
                                  kIdcGpsSatellite4, kIdcGpsSatellite5, kIdcGpsSatellite6,
                                  kIdcGpsSatellite7, kIdcGpsSatellite8};
constexpr int kSnrIds[8] = {kIdcGpsSnr1, kIdcGpsSnr2, kIdcGpsSnr3, kIdcGpsSnr4,
                            kIdcGpsSnr5, kIdcGpsSnr6, kIdcGpsSnr7, kIdcGpsSnr8};

constexpr int kGpsBoxIds[] = {
    kIdcGpsLatitude,   kIdcGpsLongitude,  kIdcGpsAltitude,    kIdcGpsStatus,     kIdcGpsCard,
    kIdcGpsMode,       kIdcGpsAntenna,    kIdcGpsPositioning, kIdcGpsBattery,    kIdcGpsSigma,
    kIdcGpsSatellite1, kIdcGpsSatellite2, kIdcGpsSatellite3,  kIdcGpsSatellite4, kIdcGpsSatellite5,
    kIdcGpsSatellite6, kIdcGpsSatellite7, kIdcGpsSatellite8,  kIdcGpsSnr1,       kIdcGpsSnr2,
    kIdcGpsSnr3,       kIdcGpsSnr4,       kIdcGpsSnr5,        kIdcGpsSnr6,       kIdcGpsSnr7,
    kIdcGpsSnr8};

// Returns bit n of the word as true or false.
bool Bit(std::uint32_t word, int n) { return (word >> n) & 1u; }

// Codes 1 and 5, 2 and 6, and 3 and 7 share a text. Any other code gives an empty text.
std::string_view ModeText(std::uint8_t fix) {
  switch (fix) {
    case 1: case 5: return LoadString(kStrFix0D);
    case 2: case 6: return LoadString(kStrFix2D);
    case 3: case 7: return LoadString(kStrFix3D);
    default: return {};
  }
}
}  // namespace

CGpsStatusPage::CGpsStatusPage(QWidget* owner)
    : CStatusPage(kGpsStatusTemplate, kGpsBoxIds, owner) {}

void CGpsStatusPage::ShowStatusReport(std::span<const std::uint8_t> record) {
  CStatusFields status;
  // A record of the wrong size, or one that fails to decode, leaves every box and every kept flag
  // as it was.
  if (record.size() != kStatusReportSize || !ReadStatus(record, status)) return;
  using namespace PageColor;
  const std::uint32_t w = status.word;

  // 1. Receiver flags and texts; each box is coloured with the flags as they stand when it is
  // reached, so Card and Antenna's link still see the previous report's locked flag.
  m_cardSound = !Bit(w, 3);
  // Bit 2 forces the card to fault. Otherwise the card is OK exactly when bit 3 is clear.
  if (Bit(w, 2)) m_cardOk = false; else m_cardOk = m_cardSound;
  SetBox(kIdcGpsCard, m_cardOk && m_locked ? kGreen : kRed,
         LoadString(Bit(w, 2) ? kStrCardFault : kStrCardOk));

  m_antennaConnected = !Bit(w, 18);
  SetBox(kIdcGpsAntenna, m_antennaConnected && m_cardOk && m_locked ? kGreen : kRed,
         LoadString(m_antennaConnected ? kStrConnected : kStrNotConnected));

  m_locked = status.GpsLocked();
  SetBox(kIdcGpsStatus, m_locked ? kGreen : kRed, LoadString(m_locked ? kStrLocked : kStrUnlocked));

  // Positioning counts as working only when bit 5 is set and the receiver is locked.
  m_positioningWorking = Bit(w, 5) && status.GpsLocked();
  SetBox(kIdcGpsPositioning, m_locked ? kGreen : kRed,
         LoadString(m_positioningWorking ? kStrWorking : kStrAvailable));

  // The box colour follows the lock; only the text comes from bit 17.
  SetBox(kIdcGpsBattery, m_locked ? kGreen : kRed,
         LoadString(Bit(w, 17) ? kStrStatusDefault : kStrStatusOk));

  const COLORREF back = m_locked ? kLightCyan : kRed;

  // 2. Satellites: the numbers, then the signal-to-noise ratios.
  for (int k = 0; k < 8; ++k) {
    // Satellite numbers and ratios alternate in the record. A number's high bit draws it in blue,
    // and only its low seven bits are shown; for example, 0x8C shows "12" in blue.
    const std::uint8_t s = status.satellites[2 * k];
    SetBox(kSatelliteIds[k], back, (s & 0x80) ? kBlue : kBlack, std::to_string(s & 0x7F));
  }
  for (int k = 0; k < 8; ++k)
    SetBox(kSnrIds[k], back, kBlack, std::to_string(status.satellites[2 * k + 1]));

  // 3. Fix mode.
  SetBox(kIdcGpsMode, back, kBlack, ModeText(status.receiverMode));

  // 4. Sigma.
  SetBox(kIdcGpsSigma, back, kBlack, std::to_string(status.sigma) + " ns");

  // 5. Position.
  const COLORREF ink = m_locked ? kBlack : kBlue;
  // The same lock-dependent background and ink apply to all three position boxes.
  SetBox(kIdcGpsAltitude, back, ink, FormatAltitude(status.altitude));
  SetBox(kIdcGpsLatitude, back, ink, FormatLatitude(status.latitude));
  SetBox(kIdcGpsLongitude, back, ink, FormatLongitude(status.longitude));
}
