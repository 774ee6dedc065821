// The command encoder and the builders: each builder writes its fields in host order at their
// payload offsets, the encoder copies the fields its code has into the payload in wire order.

#include <algorithm>
#include <cstring>
#include <vector>

#include "link/FrameCodec.h"
#include "link/MessageTable.h"
#include "link/TreatData.h"
#include "link/TreatDataFields.h"

namespace {
struct CCommandLayout {
  std::uint8_t code;
  CFieldLayout fields;
};

constexpr CFieldLayout kDateTime = {{{0, 1, 2}, {2, 2, 1}, {4, 1, 3}}};

// Payload bytes outside a code's fields go out as zero, whatever the body holds there.
constexpr CCommandLayout kCommandLayouts[] = {
    {0x01, {{{0, 1, 1}}}},
    {0x02, {{{0, 4, 1}}}},
    {0x04, kDateTime},
    {0x06, {{{0, 4, 6}, {34, 4, 2}, {42, 1, 1}, {45, 1, 6}}}},
    {0x07, {{{0, 1, 2}}}},
    {0x08, {{{0, 4, 1}}}},
    {0x09, {{{0, 1, 2}, {2, 2, 2}}}},
    {0x0A, {{{0, 1, 1}, {1, 4, 3}, {18, 1, 1}}}},
    {0x0D, {{{0, 1, 1}}}},
    {0x0E, {{{0, 4, 2}, {8, 1, 2}}}},
    {0x0F, {{{0, 1, 1}}}},
    {0x11, kDateTime},
    {0x12, {{{0, 1, 1}}}},
    {0x17, {{{0, 4, 3}, {12, 1, 4}, {16, 4, 10}}}},
    {0x19,
     {{{0, 4, 3}, {12, 8, 15}, {132, 4, 3}, {144, 8, 3}, {168, 4, 2}, {176, 8, 4}, {208, 4, 8},
       {240, 8, 1}}}},
};

const CFieldLayout* CommandLayout(std::uint8_t code) {
  for (const CCommandLayout& l : kCommandLayouts) {
    if (l.code == code) return &l.fields;
  }
  return nullptr;  // 0x03, 0x0C, 0x10 ...: the payload stays zero
}

template <class T>
void Put(CMessageBody& body, std::size_t offset, const T& value) {
  std::memcpy(body.bytes.data() + offset, &value, sizeof value);
}

template <class T, std::size_t N>
void PutArray(CMessageBody& body, std::size_t offset, const std::array<T, N>& values) {
  for (std::size_t i = 0; i < N; ++i) Put(body, offset + i * sizeof(T), values[i]);
}

constexpr std::int32_t kCharacteristicsMark = 0x0000CAFE;

void PutDateTime(CMessageBody& body, std::uint8_t day, std::uint8_t month, std::int16_t year,
                 std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  Put(body, 0, day);
  Put(body, 1, month);
  Put(body, 2, year);
  Put(body, 4, hour);
  Put(body, 5, minute);
  Put(body, 6, second);
}
}  // namespace

void CTreatData::SendCommand(std::uint8_t code, CMessageBody body) {
  const CMessageRow* row = FindByCommand(code);
  if (row == nullptr) return;
  std::vector<std::uint8_t> payload(row->length, 0);
  if (const CFieldLayout* fields = CommandLayout(code)) {
    // Every layout fits its row's length; the check keeps a wrong table from writing past it.
    if (LayoutExtent(*fields) <= payload.size()) {
      ConvertLayout(payload.data(), body.bytes.data(), *fields);
    }
  }
  const std::vector<std::uint8_t> frame = EncodeFrame(code, payload);
  SendBytes(frame.data(), static_cast<int>(frame.size()));
}

void CTreatData::SetTodOutput(std::uint8_t output) {
  CMessageBody body;
  Put(body, 0, output);
  SendCommand(0x01, body);
}

void CTreatData::SetEmissionPeriod(std::int32_t period) {
  CMessageBody body;
  Put(body, 0, period);
  SendCommand(0x02, body);
}

void CTreatData::SetGpsDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year,
                                std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  CMessageBody body;
  PutDateTime(body, day, month, year, hour, minute, second);
  SendCommand(0x04, body);
}

void CTreatData::SetClockCharacteristics(std::int32_t a1, float a2, float a3, float a4,
                                         std::int32_t a5, float a6, float a7, std::uint8_t a8,
                                         const std::array<std::uint8_t, 6>& a9) {
  CMessageBody body;
  Put(body, 0, kCharacteristicsMark);
  Put(body, 4, a1);
  Put(body, 8, a2);
  Put(body, 12, a3);
  Put(body, 16, a4);
  Put(body, 20, a5);
  Put(body, 34, a6);
  Put(body, 38, a7);
  Put(body, 42, a8);
  PutArray(body, 45, a9);
  SendCommand(0x06, body);
}

void CTreatData::SetReferenceOffset(std::int8_t hours, std::int8_t minutes) {
  CMessageBody body;
  Put(body, 0, hours);
  Put(body, 1, minutes);
  SendCommand(0x07, body);
}

void CTreatData::SetAntennaDelay(std::int32_t delay) {
  CMessageBody body;
  Put(body, 0, delay);
  SendCommand(0x08, body);
}

void CTreatData::SetLeapSecond(std::uint8_t a, std::uint8_t b, std::int16_t c, std::int16_t d) {
  CMessageBody body;
  Put(body, 0, a);
  Put(body, 1, b);
  Put(body, 2, c);
  Put(body, 4, d);
  SendCommand(0x09, body);
}

namespace {
// Command 0x0A: receiver mode, position and reference flag, one message for three builders.
CMessageBody GpsConfiguration(std::uint8_t mode, std::int32_t latitude, std::int32_t longitude,
                              std::int32_t altitude, std::uint8_t flag) {
  CMessageBody body;
  Put(body, 0, mode);
  Put(body, 1, latitude);
  Put(body, 5, longitude);
  Put(body, 9, altitude);
  Put(body, 18, flag);
  return body;
}
}  // namespace

// The fields a builder does not take come from one single status report.
void CTreatData::SetGpsMode(std::uint8_t mode) {
  const CStatusRecord s = LastStatus();
  SendCommand(0x0A, GpsConfiguration(mode, StatusInt32(s, 23), StatusInt32(s, 27),
                                     StatusInt32(s, 31), StatusReferenceFlag(s)));
}

void CTreatData::SetGpsPosition(std::uint8_t mode, std::int32_t latitude, std::int32_t longitude,
                                std::int32_t altitude) {
  const CStatusRecord s = LastStatus();
  SendCommand(0x0A,
              GpsConfiguration(mode, latitude, longitude, altitude, StatusReferenceFlag(s)));
}

void CTreatData::SetTimeReference(std::uint8_t flag) {
  const CStatusRecord s = LastStatus();
  SendCommand(0x0A, GpsConfiguration(s[4], StatusInt32(s, 23), StatusInt32(s, 27),
                                     StatusInt32(s, 31), flag));
}

void CTreatData::SetDisplayFormat(std::uint8_t format, std::uint8_t /*unused: never sent*/) {
  CMessageBody body;
  Put(body, 0, format);
  SendCommand(0x0D, body);
}

void CTreatData::SetAlarmLimits(std::int32_t a, std::int32_t b, std::uint8_t c, std::uint8_t d) {
  CMessageBody body;
  Put(body, 0, a);
  Put(body, 4, b);
  Put(body, 8, c);
  Put(body, 9, d);
  SendCommand(0x0E, body);
}

void CTreatData::SetDisciplining(std::uint8_t value) {
  CMessageBody body;
  Put(body, 0, value);
  SendCommand(0x0F, body);
}

void CTreatData::ReinitClock() { SendCommand(0x10, CMessageBody{}); }

void CTreatData::SetInternalDateTime(std::uint8_t day, std::uint8_t month, std::int16_t year,
                                     std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  CMessageBody body;
  PutDateTime(body, day, month, year, hour, minute, second);
  SendCommand(0x11, body);
}

void CTreatData::SetNetwork(const std::array<std::int32_t, 3>& a1to3,
                            const std::array<std::uint8_t, 4>& a4to7,
                            const std::array<std::int32_t, 10>& a8to17) {
  CMessageBody body;
  PutArray(body, 0, a1to3);
  PutArray(body, 12, a4to7);
  PutArray(body, 16, a8to17);
  SendCommand(0x17, body);
}

void CTreatData::SetKalmanParameters(const CKalmanParameters& p) {
  CMessageBody body;
  Put(body, 0, kCharacteristicsMark);
  Put(body, 4, p.i1);
  Put(body, 8, p.i2);
  PutArray(body, 12, p.first);
  PutArray(body, 60, p.second);
  PutArray(body, 108, p.third);
  PutArray(body, 132, p.ints1);
  PutArray(body, 144, p.doubles1);
  PutArray(body, 168, p.ints2);
  PutArray(body, 176, p.doubles2);
  PutArray(body, 208, p.ints3);
  Put(body, 240, p.last);
  SendCommand(0x19, body);
}
