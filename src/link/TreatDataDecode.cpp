// Report decoding: wire order to host order, records and small values to the main window, time
// reports to a display text and the engine's time of day.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "link/Calendar.h"
#include "link/TreatData.h"

namespace {
// The record of a report: its length, every field the report carries converted, other bytes zero.
std::vector<std::uint8_t> HostRecord(const CMessageLayout& layout, const std::uint8_t* payload,
                                     std::size_t length) {
  std::vector<std::uint8_t> record(length, 0);
  ConvertFields(record.data(), payload, layout, ESide::kReport);
  return record;
}

template <class T>
T FieldAt(const std::vector<std::uint8_t>& record, std::size_t offset) {
  T v;
  std::memcpy(&v, record.data() + offset, sizeof v);
  return v;
}

// Day and month from a 1-based day of the year. A day beyond the year stays in December.
void DayOfYearToDate(unsigned dayOfYear, unsigned year, CTimeOfDay& t) {
  int month = 1;
  for (; month < 12; ++month) {
    const unsigned days = static_cast<unsigned>(DaysInMonth(month, year));
    if (dayOfYear <= days) break;
    dayOfYear -= days;
  }
  t.month = static_cast<std::uint8_t>(month);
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

// first "/" second (a "0" before it when below 10) "/" year, then two blanks.
std::string DateText(unsigned first, unsigned second, long year) {
  return Format(second < 10 ? "%ld/0%ld/%ld  " : "%ld/%ld/%ld  ", first, second, year);
}
}  // namespace

void CTreatData::Decode(std::uint8_t code, const std::uint8_t* payload, std::size_t length) {
  if (m_owner == nullptr || !m_owner->Target().IsWindow()) return;
  if (payload == nullptr && length != 0) return;
  const CMessageLayout* layout = FindReportLayout(code);
  if (layout == nullptr || layout->form == EReportForm::kCode) {
    // Acknowledgements (a command's own code) and reports without a decoder.
    PostToOwner(AppMsg::UPDATE_MEMBERS, code, 0);
    return;
  }
  // Shorter than its fields: dropped.
  if (length < LayoutExtent(*layout, ESide::kReport)) return;
  std::vector<std::uint8_t> record = HostRecord(*layout, payload, length);
  switch (layout->form) {
    case EReportForm::kByte:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code, static_cast<LParam>(record[0]));
      return;
    case EReportForm::kSignedByte:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code,
                  static_cast<LParam>(static_cast<std::int8_t>(record[0])));
      return;
    case EReportForm::kInt32:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code,
                  static_cast<LParam>(FieldAt<std::int32_t>(record, 0)));
      return;
    case EReportForm::kStatus:
      DecodeStatus(std::move(record));
      return;
    case EReportForm::kTimeOfDay:
      DecodeTime(code, record);
      return;
    case EReportForm::kRecord:
      PostToOwner(AppMsg::UPDATE_MEMBERS, code, 0,
                  std::make_unique<CRecordPayload>(std::move(record)));
      return;
    case EReportForm::kCode:
      return;
  }
}

void CTreatData::DecodeStatus(std::vector<std::uint8_t> record) {
  record.resize(kStatusLength);
  std::uint32_t word = FieldAt<std::uint32_t>(record, 0);
  word ^= 1u;  // the clock sends bit 0 inverted
  std::memcpy(record.data(), &word, sizeof word);
  m_lastStatus.Store(record.data());
  PostToOwner(AppMsg::UPDATE_MEMBERS, Report::kStatus, 0,
              std::make_unique<CRecordPayload>(std::move(record)));
}

// `r` is the report's record (host order). Every form but the Modified Julian Date ends with
// hour, minute, second and the reference letter.
void CTreatData::DecodeTime(std::uint8_t code, const std::vector<std::uint8_t>& r) {
  const bool showDate = m_owner->ShowDate();
  const bool showHour = m_owner->ShowHour();
  CTimeOfDay t;
  if (code == Report::kTimeModifiedJulian) {
    double mjd = 0;
    ReadRecord<Report::kTimeModifiedJulian>(r, mjd, t.letter);
    const CDigits digits = ModifiedJulianText(mjd);
    std::string text;
    if (showDate) text += digits.integer;
    if (showHour) text += "." + digits.fraction;
    text += "  ";
    if (t.letter != 0) text += t.letter;
    PostToOwner(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>(std::move(text)));
    const char letter = t.letter;
    std::uint32_t days = 0;
    std::uint32_t microDays = 0;
    SplitModifiedJulian(mjd, days, microDays);
    FromModifiedJulian(days, microDays, t);
    t.letter = letter;
  } else {
    std::string date;
    std::uint8_t hour = 0, minute = 0, second = 0;
    char letter = 0;
    switch (code) {
      case Report::kTimeDayMonthYear:
      case Report::kTimeMonthDayYear: {
        std::uint8_t first = 0, next = 0;  // both forms share one layout
        ReadRecord<Report::kTimeDayMonthYear>(r, first, next, t.year, hour, minute, second, letter);
        date = DateText(first, next, static_cast<std::int16_t>(t.year));
        const bool dayFirst = code == Report::kTimeDayMonthYear;
        t.day = dayFirst ? first : next;
        t.month = dayFirst ? next : first;
        break;
      }
      case Report::kTimeDayOfYear: {
        std::uint16_t dayOfYear = 0;
        ReadRecord<Report::kTimeDayOfYear>(r, dayOfYear, t.year, hour, minute, second, letter);
        date = Format("%ld/%ld  ", static_cast<std::int16_t>(dayOfYear),
                      static_cast<std::int16_t>(t.year), 0);
        DayOfYearToDate(dayOfYear, t.year, t);
        break;
      }
      case Report::kTimeModifiedJulianDay: {
        std::uint32_t dayNumber = 0;
        ReadRecord<Report::kTimeModifiedJulianDay>(r, dayNumber, hour, minute, second, letter);
        date = Format("%ld  ", static_cast<std::int32_t>(dayNumber), 0, 0);
        FromModifiedJulian(dayNumber, 0, t);
        break;
      }
    }
    std::string text;
    if (showDate) text += date;
    // Minute and second on two digits, then two blanks.
    if (showHour) text += Format("%ld:%02ld:%02ld  ", hour, minute, second);
    if (letter != 0) text += letter;
    PostToOwner(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>(std::move(text)));
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.letter = letter;
  }

  std::uint8_t bytes[sizeof(CTimeOfDay)];
  std::memcpy(bytes, &t, sizeof bytes);
  m_timeOfDay.Store(bytes);
  // Each time report asks the clock for its status once (nothing goes out in text mode).
  RequestReport(Report::kStatus);
  PostToOwner(AppMsg::INTERPRET_ACK_FLAGS, 0, 0);
}
