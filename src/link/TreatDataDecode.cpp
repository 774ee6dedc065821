// Report decoding: wire order to host order, records and small values to the main window, time
// reports to a display text and the engine's time of day.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "link/TreatData.h"
#include "link/TreatDataFields.h"

namespace {
enum class CReportKind { Record, ByteZeroExtended, ByteSignExtended, Int32, Status };

struct CReportLayout {
  std::uint8_t code;
  CReportKind kind;
  CFieldLayout fields;  // record bytes outside the fields are zero in the posted record
};

constexpr CFieldLayout kDateTime = {{{0, 1, 2}, {2, 2, 1}, {4, 1, 3}}};
constexpr CFieldLayout kOneByte = {{{0, 1, 1}}};
constexpr CFieldLayout kOneInt32 = {{{0, 4, 1}}};

constexpr CReportLayout kReportLayouts[] = {
    {0x40, CReportKind::Record, {{{0, 1, 2}}}},
    {0x41, CReportKind::ByteZeroExtended, kOneByte},
    {0x42, CReportKind::Int32, kOneInt32},
    {0x43, CReportKind::Record, {{{0, 4, 1}, {4, 1, 2}, {6, 4, 1}}}},
    {0x44, CReportKind::Record, kDateTime},
    {0x46, CReportKind::Record, {{{4, 4, 5}, {24, 1, 2}, {26, 4, 4}, {42, 1, 3}, {45, 1, 6}}}},
    {0x47, CReportKind::Record, {{{0, 1, 2}}}},
    {0x48, CReportKind::Int32, kOneInt32},
    {0x49, CReportKind::Record, {{{0, 1, 2}, {2, 2, 2}}}},
    {0x4A, CReportKind::Record, {{{0, 1, 1}, {1, 4, 3}, {18, 1, 1}}}},
    {0x4D, CReportKind::ByteZeroExtended, kOneByte},
    {0x4E, CReportKind::Record, {{{0, 4, 2}, {8, 1, 2}}}},
    {0x4F, CReportKind::ByteZeroExtended, kOneByte},
    {0x50, CReportKind::Status, {{{0, 4, 1}, {4, 1, 17}, {21, 2, 1}, {23, 4, 3}, {35, 1, 2}}}},
    {0x51, CReportKind::Record, kDateTime},
    {0x57, CReportKind::Record, {{{0, 4, 3}, {12, 1, 4}, {16, 4, 10}}}},
    {0x59, CReportKind::Record,
     {{{4, 4, 2}, {12, 8, 15}, {132, 4, 3}, {144, 8, 3}, {168, 4, 2}, {176, 8, 4}, {208, 4, 8},
       {240, 8, 1}}}},
    {0x5D, CReportKind::ByteSignExtended, kOneByte},
};

const CReportLayout* ReportLayout(std::uint8_t code) {
  for (const CReportLayout& l : kReportLayouts) {
    if (l.code == code) return &l;
  }
  return nullptr;
}

// The record of a report: its length, every field converted, bytes outside the fields zero.
std::vector<std::uint8_t> HostRecord(const CReportLayout& layout, const std::uint8_t* payload,
                                     std::size_t length) {
  std::vector<std::uint8_t> record(length, 0);
  ConvertLayout(record.data(), payload, layout.fields);
  return record;
}

std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
double BeDouble(const std::uint8_t* p) {
  std::uint8_t host[8];
  ConvertField(host, p, 8);
  double v;
  std::memcpy(&v, host, sizeof v);
  return v;
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Day and month from a 1-based day of the year. A day beyond the year stays in December.
void DayOfYearToDate(unsigned dayOfYear, unsigned year, CTimeOfDay& t) {
  static constexpr unsigned kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  unsigned month = 0;
  for (; month < 11; ++month) {
    const unsigned days = kMonthDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
    if (dayOfYear <= days) break;
    dayOfYear -= days;
  }
  t.month = static_cast<std::uint8_t>(month + 1);
  t.day = static_cast<std::uint8_t>(dayOfYear);
}

// Date and time from a Modified Julian Day and micro-days. The clock's seconds since 1992-01-01
// are kept in 32-bit unsigned arithmetic: 94026496 is -(48622 x 86400) modulo 2^32, 48622 being
// the Modified Julian Day of 1992-01-01.
void FromModifiedJulian(std::uint32_t days, std::uint32_t microDays, CTimeOfDay& t) {
  const std::uint32_t seconds = days * 86400u + microDays * 864u / 10000u + 94026496u;
  const std::uint32_t ofDay = seconds % 86400u;
  t.hour = static_cast<std::uint8_t>(ofDay / 3600u);
  t.minute = static_cast<std::uint8_t>(ofDay % 3600u / 60u);
  t.second = static_cast<std::uint8_t>(ofDay % 60u);
  std::uint32_t day = seconds / 86400u;
  unsigned year = 1992;
  for (;;) {
    const std::uint32_t length = IsLeapYear(year) ? 366u : 365u;
    if (day < length) break;
    day -= length;
    ++year;
  }
  t.year = static_cast<std::uint16_t>(year);
  DayOfYearToDate(day + 1, year, t);
}

// Whole days and micro-days of a Modified Julian Date, whatever double the clock sent: a value
// that is not a number or out of range gives 0 instead of an undefined conversion.
void SplitModifiedJulian(double mjd, std::uint32_t& days, std::uint32_t& microDays) {
  days = 0;
  microDays = 0;
  if (!std::isfinite(mjd) || std::fabs(mjd) >= 9.0e15) return;
  const double whole = std::trunc(mjd);
  days = static_cast<std::uint32_t>(static_cast<std::int64_t>(whole));
  microDays = static_cast<std::uint32_t>(std::fabs(mjd - whole) * 1000000.0);
  if (microDays > 999999u) microDays = 999999u;
}

// The double as 11 significant decimal digits around its decimal point, sign ignored: the
// integer digits, then "." and the fraction digits.
struct CDigits {
  std::string integer;
  std::string fraction;
};

CDigits ModifiedJulianText(double mjd) {
  constexpr int kDigits = 11;
  if (std::isnan(mjd)) return {std::string("nan"), {}};
  if (std::isinf(mjd)) return {std::string("inf"), {}};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, std::fabs(mjd));
  // buffer = d.dddddddddde[+-]x..
  std::string digits;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  const int point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;  // digits before the point
  if (point <= 0) {
    return {std::string(1, '0'), std::string(static_cast<std::size_t>(-point), '0') + digits};
  }
  if (point >= kDigits) {
    return {digits + std::string(static_cast<std::size_t>(point - kDigits), '0'), {}};
  }
  return {digits.substr(0, static_cast<std::size_t>(point)),
          digits.substr(static_cast<std::size_t>(point))};
}

std::string Format(const char* format, long a, long b, long c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
}

// hour ":" minute ":" second, minute and second on two digits, then two blanks.
std::string TimeText(const std::uint8_t* hms) {
  return Format("%ld:%02ld:%02ld  ", hms[0], hms[1], hms[2]);
}

// first "/" second (a "0" before it when below 10) "/" year, then two blanks.
std::string DateText(unsigned first, unsigned second, long year) {
  return Format(second < 10 ? "%ld/0%ld/%ld  " : "%ld/%ld/%ld  ", first, second, year);
}
}  // namespace

void CTreatData::Decode(std::uint8_t code, const std::uint8_t* payload, std::size_t length) {
  if (m_owner == nullptr || !m_owner->Target().IsWindow()) return;
  if (payload == nullptr && length != 0) return;
  if (code >= 0xC1 && code <= 0xC5) {
    if (length >= (code == 0xC4 ? 9u : 8u)) DecodeTime(code, payload);
    return;
  }
  const CReportLayout* layout = ReportLayout(code);
  if (layout == nullptr) {
    // Acknowledgements (a command's own code) and reports without a decoder.
    PostToOwner(AppMsg::UPDATE_MEMBERS, code, 0);
    return;
  }
  if (length < LayoutExtent(layout->fields)) return;  // shorter than its fields: dropped
  switch (layout->kind) {
    case CReportKind::ByteZeroExtended:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code, static_cast<LParam>(payload[0]));
      return;
    case CReportKind::ByteSignExtended:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code,
                  static_cast<LParam>(static_cast<std::int8_t>(payload[0])));
      return;
    case CReportKind::Int32:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code,
                  static_cast<LParam>(static_cast<std::int32_t>(Be32(payload))));
      return;
    case CReportKind::Status:
      if (length >= kStatusLength) DecodeStatus(payload);
      return;
    case CReportKind::Record:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code, 0,
                  std::make_unique<CRecordPayload>(HostRecord(*layout, payload, length)));
      return;
  }
}

void CTreatData::DecodeStatus(const std::uint8_t* payload) {
  std::vector<std::uint8_t> record = HostRecord(*ReportLayout(0x50), payload, kStatusLength);
  std::uint32_t word;
  std::memcpy(&word, record.data(), sizeof word);
  word ^= 1u;  // the clock sends bit 0 inverted
  std::memcpy(record.data(), &word, sizeof word);
  m_lastStatus.Store(record.data());
  PostToOwner(AppMsg::UPDATE_MEMBERS, 0x50, 0, std::make_unique<CRecordPayload>(std::move(record)));
}

void CTreatData::DecodeTime(std::uint8_t code, const std::uint8_t* p) {
  const bool showDate = m_owner->ShowDate();
  const bool showHour = m_owner->ShowHour();
  std::string date;
  std::string time;
  CTimeOfDay t;
  switch (code) {
    case 0xC1:
    case 0xC2: {
      const long year = static_cast<std::int16_t>(Be16(p + 2));
      date = DateText(p[0], p[1], year);
      t.day = code == 0xC1 ? p[0] : p[1];
      t.month = code == 0xC1 ? p[1] : p[0];
      t.year = Be16(p + 2);
      break;
    }
    case 0xC3: {
      const std::uint16_t dayOfYear = Be16(p);
      t.year = Be16(p + 2);
      date = Format("%ld/%ld  ", static_cast<std::int16_t>(dayOfYear),
                    static_cast<std::int16_t>(t.year), 0);
      DayOfYearToDate(dayOfYear, t.year, t);
      break;
    }
    case 0xC5: {
      const std::uint32_t dayNumber = Be32(p);
      date = Format("%ld  ", static_cast<std::int32_t>(dayNumber), 0, 0);
      FromModifiedJulian(dayNumber, 0, t);
      break;
    }
    case 0xC4: {
      const double mjd = BeDouble(p);
      const CDigits digits = ModifiedJulianText(mjd);
      std::string text;
      if (showDate) text += digits.integer;
      if (showHour) text += "." + digits.fraction;
      text += "  ";
      if (p[8] != 0) text += static_cast<char>(p[8]);
      PostToOwner(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>(std::move(text)));
      std::uint32_t days = 0;
      std::uint32_t microDays = 0;
      SplitModifiedJulian(mjd, days, microDays);
      FromModifiedJulian(days, microDays, t);
      t.letter = static_cast<char>(p[8]);
      break;
    }
  }
  if (code != 0xC4) {
    time = TimeText(p + 4);
    std::string text;
    if (showDate) text += date;
    if (showHour) text += time;
    if (p[7] != 0) text += static_cast<char>(p[7]);
    PostToOwner(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>(std::move(text)));
    t.hour = p[4];
    t.minute = p[5];
    t.second = p[6];
    t.letter = static_cast<char>(p[7]);
  }

  std::uint8_t bytes[sizeof(CTimeOfDay)];
  std::memcpy(bytes, &t, sizeof bytes);
  m_timeOfDay.Store(bytes);
  // Each time report asks the clock for its status once (nothing goes out in text mode).
  RequestReport(0x50);
  PostToOwner(AppMsg::INTERPRET_ACK_FLAGS, 0, 0);
}
