// The command encoder and the builders: each builder gives its command's fields in the order of
// the command's layout, the encoder copies the fields its code carries into the payload in wire
// order.

#include <vector>

#include "link/FrameCodec.h"
#include "link/MessageTable.h"
#include "link/TreatData.h"

namespace {
// Opens the clock-characteristics and Kalman commands.
constexpr std::int32_t kCharacteristicsMark = 0x0000CAFE;
}  // namespace

void CTreatData::SendCommand(std::uint8_t code, CMessageBody body) {
  const CMessageRow* row = FindByCommand(code);
  if (row == nullptr) return;
  std::vector<std::uint8_t> payload(row->length, 0);
  // Payload bytes outside the command's fields go out as zero, whatever the body holds there.
  // Every layout fits its row's length; the check keeps a wrong table from writing past it.
  if (const CMessageLayout* layout = FindCommandLayout(code);
      layout != nullptr && LayoutExtent(*layout, ESide::kCommand) <= payload.size()) {
    ConvertFields(payload.data(), body.bytes.data(), *layout, ESide::kCommand);
  }
  const std::vector<std::uint8_t> frame = EncodeFrame(code, payload);
  SendBytes(frame.data(), static_cast<int>(frame.size()));
}

void CTreatData::SetTodOutput(std::uint8_t output) {
  SendCommand(Cmd::kTodOutput, ComposeBody<Cmd::kTodOutput>(output));
}

void CTreatData::SetEmissionPeriod(std::int32_t period) {
  SendCommand(Cmd::kEmissionPeriod, ComposeBody<Cmd::kEmissionPeriod>(period));
}

void CTreatData::SetGpsDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year,
                                std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  SendCommand(Cmd::kGpsDateTime,
              ComposeBody<Cmd::kGpsDateTime>(day, month, year, hour, minute, second));
}

void CTreatData::SetClockCharacteristics(std::int32_t a1, float a2, float a3, float a4,
                                         std::int32_t a5, float a6, float a7, std::uint8_t a8,
                                         const std::array<std::uint8_t, 6>& a9) {
  SendCommand(Cmd::kCharacteristics, ComposeBody<Cmd::kCharacteristics>(
                                         kCharacteristicsMark, a1, a2, a3, a4, a5, a6, a7, a8, a9));
}

void CTreatData::SetReferenceOffset(std::int8_t hours, std::int8_t minutes) {
  SendCommand(Cmd::kReferenceOffset, ComposeBody<Cmd::kReferenceOffset>(hours, minutes));
}

void CTreatData::SetAntennaDelay(std::int32_t delay) {
  SendCommand(Cmd::kAntennaDelay, ComposeBody<Cmd::kAntennaDelay>(delay));
}

void CTreatData::SetLeapSecond(std::uint8_t a, std::uint8_t b, std::int16_t c, std::int16_t d) {
  SendCommand(Cmd::kLeapSecond, ComposeBody<Cmd::kLeapSecond>(a, b, c, d));
}

// One GPS configuration message for three builders: the fields a builder does not take come
// from one single status report.
void CTreatData::SetGpsMode(std::uint8_t mode) {
  const CStatusFields s = LastStatus();
  SendCommand(Cmd::kGpsConfiguration,
              ComposeBody<Cmd::kGpsConfiguration>(mode, s.latitude, s.longitude, s.altitude,
                                                  s.ReferenceFlag()));
}

void CTreatData::SetGpsPosition(std::uint8_t mode, std::int32_t latitude, std::int32_t longitude,
                                std::int32_t altitude) {
  SendCommand(Cmd::kGpsConfiguration,
              ComposeBody<Cmd::kGpsConfiguration>(mode, latitude, longitude, altitude,
                                                  LastStatus().ReferenceFlag()));
}

void CTreatData::SetTimeReference(std::uint8_t flag) {
  const CStatusFields s = LastStatus();
  SendCommand(Cmd::kGpsConfiguration,
              ComposeBody<Cmd::kGpsConfiguration>(s.receiverMode, s.latitude, s.longitude,
                                                  s.altitude, flag));
}

void CTreatData::SetDisplayFormat(std::uint8_t format, std::uint8_t /*unused: never sent*/) {
  SendCommand(Cmd::kDisplayFormat, ComposeBody<Cmd::kDisplayFormat>(format));
}

void CTreatData::SetAlarmLimits(std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d) {
  SendCommand(Cmd::kAlarmLimits, ComposeBody<Cmd::kAlarmLimits>(a, b, c, d));
}

void CTreatData::SetDisciplining(std::uint8_t value) {
  SendCommand(Cmd::kDisciplining, ComposeBody<Cmd::kDisciplining>(value));
}

void CTreatData::ReinitClock() { SendCommand(Cmd::kReinit, ComposeBody<Cmd::kReinit>()); }

void CTreatData::SetInternalDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year,
                                     std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  SendCommand(Cmd::kInternalDateTime,
              ComposeBody<Cmd::kInternalDateTime>(day, month, year, hour, minute, second));
}

void CTreatData::SetNetwork(const std::array<std::int32_t, 3>& a1to3,
                            const std::array<std::uint8_t, 4>& a4to7,
                            const std::array<std::int32_t, 10>& a8to17) {
  SendCommand(Cmd::kNetwork, ComposeBody<Cmd::kNetwork>(a1to3, a4to7, a8to17));
}

void CTreatData::SetKalmanParameters(const CKalmanParameters& p) {
  SendCommand(Cmd::kKalman, ComposeBody<Cmd::kKalman>(kCharacteristicsMark, p.i1, p.i2, p.first,
                                                      p.second, p.third, p.ints1, p.doubles1,
                                                      p.ints2, p.doubles2, p.ints3, p.last));
}
