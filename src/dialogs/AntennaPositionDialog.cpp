/*
 * Shows and reads the antenna position. Fill splits each angle in milliseconds of arc into
 * degrees, minutes, seconds and milliseconds plus a hemisphere flag, and keeps the altitude in
 * centimetres. The hemisphere radios follow clicks through OnCommand. The angle fields and the
 * altitude change only through ReadFields on OK, and Latitude and Longitude rejoin them for
 * sending.
 */
#include "dialogs/AntennaPositionDialog.h"

#include <string>

#include "platform/widgets/FieldCheck.h"
#include "res/ControlIdsGpsTime.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// The edits of one angle, degrees to milliseconds, and the largest degrees it takes.
struct CArcRow {
  // Control ids of the four edits of one angle.
  int degrees, minutes, seconds, milliseconds;
  // Latitude takes up to 90 degrees, longitude up to 180.
  long long maxDegrees;
};
constexpr CArcRow kLatitudeRow{kIdcPositionLatitudeDegrees, kIdcPositionLatitudeMinutes,
                               kIdcPositionLatitudeSeconds, kIdcPositionLatitudeMillis, 90};
constexpr CArcRow kLongitudeRow{kIdcPositionLongitudeDegrees, kIdcPositionLongitudeMinutes,
                                kIdcPositionLongitudeSeconds, kIdcPositionLongitudeMillis, 180};
}  // namespace

CAntennaPositionDialog::CAntennaPositionDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kAntennaPositionTemplate, owner, AppMsg::GPS_POS, 2, parent) {}

void CAntennaPositionDialog::Fill(std::uint8_t mode, std::uint8_t timeReference,
                                  std::int32_t latitude, std::int32_t longitude,
                                  std::int32_t altitude) {
  m_gpsMode = mode;
  m_timeReference = timeReference;
  bool south = false, west = false;
  // SplitArc gives the unsigned parts and reports a negative angle through the flag, which here
  // means south.
  m_latitude = SplitArc(latitude, &south);
  m_longitude = SplitArc(longitude, &west);
  m_south = south ? 1 : 0;
  m_west = west ? 1 : 0;
  m_altitudeCm = altitude;
  ShowFields();
}

void CAntennaPositionDialog::ShowFields() {
  // One lambda serves both rows, so latitude and longitude show in the same way.
  auto show = [this](const CArcRow& row, const CArcFields& f) {
    SetControlText(row.degrees, std::to_string(f.degrees));
    SetControlText(row.minutes, std::to_string(f.minutes));
    SetControlText(row.seconds, std::to_string(f.seconds));
    SetControlText(row.milliseconds, std::to_string(f.milliseconds));
  };
  show(kLatitudeRow, m_latitude);
  show(kLongitudeRow, m_longitude);
  SetControlText(kIdcPositionAltitude, AltitudeText(m_altitudeCm));
  ShowHemispheres();
}

void CAntennaPositionDialog::ShowHemispheres() {
  CheckControl(kIdcPositionNorth, m_south == 0);
  CheckControl(kIdcPositionSouth, m_south != 0);
  CheckControl(kIdcPositionEast, m_west == 0);
  CheckControl(kIdcPositionWest, m_west != 0);
}

bool CAntennaPositionDialog::ReadFields() {
  auto read = [this](const CArcRow& row, CArcFields* f) {
    // Parts are read into a local and copied out only when all four pass, so a refused field
    // leaves the caller's value as it was.
    CArcFields v;
    if (!GetInt(row.degrees, 0, row.maxDegrees, &v.degrees)) return false;
    if (!GetInt(row.minutes, 0, 59, &v.minutes)) return false;
    if (!GetInt(row.seconds, 0, 59, &v.seconds)) return false;
    if (!GetInt(row.milliseconds, 0, 999, &v.milliseconds)) return false;
    *f = v;
    return true;
  };
  CArcFields latitude, longitude;
  if (!read(kLatitudeRow, &latitude) || !read(kLongitudeRow, &longitude)) return false;
  double metres = 0;
  // GetDouble refuses text that is not a number; the altitude is then converted again from the
  // text itself, not from `metres`, so its centimetres stay exact.
  if (!GetDouble(kIdcPositionAltitude, &metres)) return false;
  std::int32_t altitude = 0;
  if (!AltitudeCentimetres(ControlText(kIdcPositionAltitude), &altitude)) {
    // A number, but too far from the ground for the clock's centimetres.
    return Refuse(kIdcPositionAltitude, std::string(LoadString(kStrEnterNumber)));
  }
  // The members change only once every field has passed, so a refused OK leaves the dialog's
  // values intact.
  m_latitude = latitude;
  m_longitude = longitude;
  m_altitudeCm = altitude;
  return true;
}

void CAntennaPositionDialog::OnCommand(int id) {
  // Each pair acts as one choice: a click on either radio sets the flag, and the radios are then
  // redrawn from the flags.
  if (id == kIdcPositionNorth || id == kIdcPositionSouth) m_south = id == kIdcPositionSouth ? 1 : 0;
  if (id == kIdcPositionEast || id == kIdcPositionWest) m_west = id == kIdcPositionWest ? 1 : 0;
  // Called for every command, so all four radios always match m_south and m_west.
  ShowHemispheres();
}
