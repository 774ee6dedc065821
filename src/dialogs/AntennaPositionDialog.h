#pragma once
// GPS -> Positionning (template 121): the antenna's latitude and longitude in degrees, minutes,
// seconds and milliseconds of arc with their hemispheres, and its altitude in metres. The GPS
// mode of the same answer goes back as received. Posts GPS_POS.
//
// The altitude is kept in the clock's centimetres and shown as their exact decimal in metres, so
// an altitude left untouched goes back to the centimetre.

#include <cstdint>

#include "dialogs/PositionConversions.h"
#include "dialogs/SettingsDialog.h"

class CAntennaPositionDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CAntennaPositionDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::uint8_t m_gpsMode = 0;
  std::uint8_t m_timeReference = 0;
  CArcFields m_latitude;
  CArcFields m_longitude;
  std::uint8_t m_south = 0;
  std::uint8_t m_west = 0;
  std::int32_t m_altitudeCm = 0;

  // The GPS configuration answer: angles in milliseconds of arc, altitude in centimetres.
  void Fill(std::uint8_t mode, std::uint8_t timeReference, std::int32_t latitude,
            std::int32_t longitude, std::int32_t altitude);
  void ShowFields() override;

  // What OK sends, from the fields read.
  std::int32_t Latitude() const { return JoinArc(m_latitude, m_south != 0); }
  std::int32_t Longitude() const { return JoinArc(m_longitude, m_west != 0); }

 protected:
  bool ReadFields() override;
  void OnCommand(int id) override;

 private:
  void ShowHemispheres();
};
