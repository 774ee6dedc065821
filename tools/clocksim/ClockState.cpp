/*
 * Keeps the simulated clock's time as a start UTC, plus one second per elapsed period, plus an
 * adjustment. Every setting a command can write is held as the wire payload of the report that
 * reads it back; DefaultSettings seeds these using the start year. ApplyCommand checks a command,
 * then either overwrites the matching report (the command code with 0x40 set) or shifts the time.
 * Report answers reads from the stored payloads, or builds time, date and status payloads from the
 * current time. The reference letter comes from settings 0x4F, 0x4A and 0x47 unless forced, and
 * picks GPS, UTC or local shown time.
 */
#include "ClockState.h"

#include <array>
#include <cstdio>

#include "WireBytes.h"

namespace {

// Eight satellites in view: number, usual signal-to-noise ratio (dB-Hz).
struct CSatellite {
  std::uint8_t number;
  std::uint8_t snr;
};
// StatusPayload writes these entries in this order, so the first kSatellitesInFix of them are the
// ones marked as in the fix.
constexpr std::array<CSatellite, 8> kSky{{{2, 45}, {5, 42}, {7, 40}, {13, 38}, {15, 44}, {20, 37}, {24, 41}, {30, 39}}};
// The first five take part in the fix: bit 7 of their satellite byte is set.
constexpr int kSatellitesInFix = 5;

// Default position: 48°44'24''123 N, 2°14'9''000 E, 162.50 m.
constexpr std::int32_t kLatitude = 175464123;
constexpr std::int32_t kLongitude = 8049000;
constexpr std::int32_t kAltitude = 16250;

// Builds one payload for each report a command can write back, keyed by report code. Setting()
// uses at(), so ApplyCommand and ReferenceLetter need every key they touch to exist here, or they
// throw. The start year is stored in report 0x49.
std::map<std::uint8_t, std::vector<std::uint8_t>> DefaultSettings(int year) {
  std::map<std::uint8_t, std::vector<std::uint8_t>> s;
  s[0x41] = CWireWriter().U8(0).Bytes();  // TOD link output
  s[0x42] = CWireWriter().I32(1).Bytes();  // TOD emission period
  // Version 3.12; serial number 1, GPS input, STANAG 4430 output, 10 MHz, DAC disciplining.
  s[0x43] = CWireWriter().U32(0).U8(3).U8(12).U32(0x8139).Bytes();
  // Clock characteristics: warm-up 30 min, pulling, ageing, converter excursion, servo time
  // 60 min, two unused bytes and floats, frequency offsets, reliability 80 %, Ethernet address.
  s[0x46] = CWireWriter()
                .U32(0x0000CAFE)
                .I32(1800)
                .F32(1.0e-7f)
                .F32(5.0e-10f)
                .F32(10.0f)
                .I32(3600)
                .U8(0)
                .U8(0)
                .F32(0.0f)
                .F32(0.0f)
                .F32(0.0f)
                .F32(0.0f)
                .U8(80)
                .U8(0)
                .U8(0)
                .Raw({0x00, 0x0A, 0x35, 0x01, 0x02, 0x03})
                .Bytes();
  s[0x47] = CWireWriter().U8(0).U8(0).Bytes();        // no local offset
  s[0x48] = CWireWriter().I32(125).Bytes();            // antenna delay correction, ns
  s[0x49] = CWireWriter().U8(1).U8(1).U16(181).U16(static_cast<std::uint16_t>(year)).Bytes();  // no leap second programmed
  // Latitude, longitude and altitude sit at offsets 1, 5 and 9, where StatusPayload reads them
  // back and command 0x0A checks them. Byte 18 is the reference flag; it starts at 0, so a fresh
  // clock shows GPS time ('G').
  s[0x4A] = CWireWriter().U8(3).I32(kLatitude).I32(kLongitude).I32(kAltitude).Zeros(5).U8(0).Bytes();
  s[0x4C] = CWireWriter().Zeros(70).Bytes();
  s[0x4D] = CWireWriter().U8(0).U8(0).Bytes();
  s[0x4E] = CWireWriter().I32(1000).I32(100).U8(0).U8(1).Bytes();  // alarm limits
  // A non-zero value here keeps ReferenceLetter from answering 'M'.
  s[0x4F] = CWireWriter().U8(1).Bytes();                          // disciplining authorised
  // Network: 192.168.1.50/24, broadcast 192.168.1.255, no DHCP, one route via 192.168.1.1.
  s[0x57] = CWireWriter()
                .U32(0xC0A80132)
                .U32(0xFFFFFF00)
                .U32(0xC0A801FF)
                .U8(0)
                .U8(0)
                .U8(1)
                .U8(1)
                .U32(0xC0A80101)
                .U32(0)
                .Zeros(32)
                .Bytes();
  // Kalman filter: OCXO, decimal frequencies, matrices, a priori states, then the named values.
  CWireWriter k;
  k.U32(0x0000CAFE).I32(0).I32(1);
  for (double v : {1e-22, 0.0, 1e-24, 0.0, 0.0, 1e-26}) k.F64(v);
  for (double v : {1e-20, 0.0, 1e-22, 0.0, 1e-24, 1e-28}) k.F64(v);
  for (double v : {0.0, 0.0, 0.0}) k.F64(v);
  k.I32(600).I32(3600).I32(86400);          // DACAM, DAMAP, DSCF
  k.F64(0.1).F64(0.01).F64(1.0);            // FBBF, FBMA, GSF
  k.I32(60).I32(300);                       // NBVALAG, PMAR
  k.F64(1.0).F64(1e-18).F64(1e-20).F64(1e-11);  // PSF, SIG2MAR, SIG2MAP, SDFR
  for (std::int32_t v : {1000, 60, 300, 3600, 10, 1, 0, 1}) k.I32(v);  // TAU .. status emission
  k.F64(1e-6);                              // phase threshold
  s[0x59] = k.Bytes();
  s[0x5D] = CWireWriter().U8(0).Bytes();
  return s;
}

// Refuses years outside 1980..2099 even when the calendar date itself is valid, so 31/12/1979
// 23:59:59 is rejected.
bool IsPlausibleDate(const CCivilTime& t) { return IsValidCivil(t) && t.year >= 1980 && t.year <= 2099; }

// Reads day and month, the 16-bit year at offset 2, then hour, minute and second at offsets 4..6.
// This is the same layout DatePayload writes.
CCivilTime DateFromCommand(const std::vector<std::uint8_t>& p) {
  CCivilTime t;
  t.day = p[0];
  t.month = p[1];
  t.year = static_cast<std::int16_t>(WireU16(p, 2));
  t.hour = p[4];
  t.minute = p[5];
  t.second = p[6];
  return t;
}

}  // namespace

// A period of zero or less falls back to one second, so UtcNow never divides by zero.
CClockState::CClockState(std::int64_t startUtc, SimTime origin, SimTime period)
    : m_startUtc(startUtc), m_origin(origin), m_period(period > 0 ? period : kSecond),
      m_settings(DefaultSettings(CivilFromUnix(startUtc).year)) {}

// Times before the origin count as no elapsed time. Each whole period adds one second, truncated:
// after 2.5 periods the result is startUtc + 2 + m_adjust.
std::int64_t CClockState::UtcNow(SimTime now) const {
  const SimTime elapsed = now > m_origin ? now - m_origin : 0;
  return m_startUtc + elapsed / m_period + m_adjust;
}

// Stores only the difference from the running count, so the clock keeps ticking from the new
// value. If UtcNow gives 1000 and utc is 1010, m_adjust grows by 10.
void CClockState::SetUtc(std::int64_t utc, SimTime now) { m_adjust += utc - UtcNow(now); }

// Any non-zero byte 18 counts as flag 1, though ApplyCommand only accepts 0 or 1 there.
std::uint8_t CClockState::ReferenceFlag() const { return Setting(0x4A).at(18) ? 1 : 0; }

// The checks run in priority order: a forced letter wins, then disciplining off ('M') beats the
// reference flag, then flag 0 gives 'G'. Only with flag 1 do the two offset bytes choose between
// 'U' (both zero) and 'L'.
char CClockState::ReferenceLetter() const {
  if (m_forcedLetter) return *m_forcedLetter;
  if (Setting(0x4F).at(0) == 0) return 'M';
  if (ReferenceFlag() == 0) return 'G';
  const auto& offset = Setting(0x47);
  return offset[0] == 0 && offset[1] == 0 ? 'U' : 'L';
}

// 'G' adds 18 s. 'L' adds the signed hour and minute bytes of 0x47, so 0xFE, 0x1E give -7200 +
// 1800 = -5400 s. Every other letter shows UTC.
std::int64_t CClockState::ShownTime(SimTime now) const {
  const std::int64_t utc = UtcNow(now);
  switch (ReferenceLetter()) {
    case 'G': return utc + kGpsMinusUtc;
    case 'L': {
      const auto& offset = Setting(0x47);
      return utc + static_cast<std::int8_t>(offset[0]) * 3600 + static_cast<std::int8_t>(offset[1]) * 60;
    }
    default: return utc;
  }
}

// A refused command returns before changing anything, so the state stays as it was.
std::optional<std::uint8_t> CClockState::ApplyCommand(std::uint8_t code,
                                                      const std::vector<std::uint8_t>& p, SimTime now) {
  switch (code) {
    // These payloads are stored verbatim under code | 0x40 (0x17 becomes report 0x57), with no
    // check of their content.
    case 0x01: case 0x02: case 0x07: case 0x08: case 0x09: case 0x0E: case 0x17: case 0x19:
      Setting(static_cast<std::uint8_t>(code | 0x40)) = p;
      return std::nullopt;
    case 0x06: {
      // The command leaves the report's bytes 24..33 (two bytes, two floats) as they are.
      auto& s = Setting(0x46);
      // Copies up to the shorter of the two lengths.
      for (std::size_t i = 0; i < p.size() && i < s.size(); ++i) {
        if (i < 24 || i > 33) s[i] = p[i];
      }
      return std::nullopt;
    }
    case 0x04:
    case 0x11: {
      const CCivilTime t = DateFromCommand(p);
      if (!IsPlausibleDate(t)) return kErrorData;
      // Command 0x04 carries GPS time, so 18 s are taken off before storing: GPS 00:00:18 sets UTC
      // 00:00:00. Command 0x11 is taken as UTC directly.
      SetUtc(UnixFromCivil(t) - (code == 0x04 ? kGpsMinusUtc : 0), now);
      return std::nullopt;
    }
    case 0x0A:
      // The latitude word at offset 1 and longitude word at offset 5 must stay within these
      // bounds, and byte 18 must be 0 or 1. Only then does the whole payload replace report 0x4A.
      if (p.at(18) > 1 || WireI32(p, 1) < -324000000 || WireI32(p, 1) > 324000000 ||
          WireI32(p, 5) < -648000000 || WireI32(p, 5) > 648000000) {
        return kErrorData;
      }
      Setting(0x4A) = p;
      return std::nullopt;
    case 0x0D:
      // Format 0..4 selects time report 0xC1..0xC5. Report 0x4D then reads back as the format and
      // a zero byte, whatever else the payload held.
      if (p.at(0) > 4) return kErrorData;
      m_format = p[0];
      Setting(0x4D) = {p[0], 0};
      return std::nullopt;
    case 0x0F:
      // A 0 here turns disciplining off, which makes the reference letter 'M'.
      if (p.at(0) > 1) return kErrorData;
      Setting(0x4F) = p;
      return std::nullopt;
    default:
      // 0x03, 0x0C, 0x1D, 0x40: in the table, but nothing this clock can be told.
      return kErrorInvalid;
  }
}

// Uses the layout DateFromCommand reads. Report 0x44 passes GPS seconds and 0x51 passes UTC.
std::vector<std::uint8_t> CClockState::DatePayload(std::int64_t seconds) const {
  const CCivilTime t = CivilFromUnix(seconds);
  return CWireWriter()
      .U8(static_cast<std::uint8_t>(t.day))
      .U8(static_cast<std::uint8_t>(t.month))
      .U16(static_cast<std::uint16_t>(t.year))
      .U8(static_cast<std::uint8_t>(t.hour))
      .U8(static_cast<std::uint8_t>(t.minute))
      .U8(static_cast<std::uint8_t>(t.second))
      .Bytes();
}

std::uint32_t CClockState::StatusWord() const {
  // Bit 1 is always replaced by the reference flag, whatever the script set: 0x80 with flag 1
  // gives 0x82.
  return (m_status & ~0x2u) | (static_cast<std::uint32_t>(ReferenceFlag()) << 1);
}

// A clear bit 0 in the shown word means locked. When unlocked, no satellite carries the fix mark,
// every SNR is 0 and the 16-bit value is 0. Otherwise that value cycles 12..16 with the second.
std::vector<std::uint8_t> CClockState::StatusPayload(SimTime now) const {
  const auto& gps = Setting(0x4A);
  const bool locked = (StatusWord() & 1u) == 0;
  const std::int64_t second = UtcNow(now);
  CWireWriter w;
  w.U32(WireStatusWord()).U8(gps[0]);
  for (std::size_t k = 0; k < kSky.size(); ++k) {
    const CSatellite& s = kSky[k];
    const auto mark = static_cast<std::uint8_t>(locked && k < kSatellitesInFix ? 0x80 : 0);
    // A signal that breathes by a dB from one second to the next.
    const int snr = locked ? s.snr + static_cast<int>((second + static_cast<std::int64_t>(k)) % 3) - 1 : 0;
    w.U8(static_cast<std::uint8_t>(s.number | mark)).U8(static_cast<std::uint8_t>(snr));
  }
  w.U16(static_cast<std::uint16_t>(locked ? 12 + second % 5 : 0));
  w.I32(WireI32(gps, 1)).I32(WireI32(gps, 5)).I32(WireI32(gps, 9));
  w.U8(0).U8(0);
  return w.Bytes();
}

std::optional<std::vector<std::uint8_t>> CClockState::Report(std::uint8_t code, SimTime now) const {
  // Any of 0xC1..0xC5 is answered in its own layout, whatever the current format. Next come the
  // computed status and date reports, then the stored settings; any other code gets nothing.
  if (code >= 0xC1 && code <= 0xC5) return TimeReport(code, now);
  switch (code) {
    case 0x50: return StatusPayload(now);
    case 0x44: return DatePayload(UtcNow(now) + kGpsMinusUtc);
    case 0x51: return DatePayload(UtcNow(now));
    default: break;
  }
  const auto it = m_settings.find(code);
  if (it == m_settings.end()) return std::nullopt;
  return it->second;
}

// Format 2 gives 0xC3.
std::uint8_t CClockState::TimeReportCode() const { return static_cast<std::uint8_t>(0xC1 + m_format); }

// Every layout ends with hour, minute, second and letter, except 0xC4, which is the day number
// plus the fraction of the day (12:00:00 adds 0.5) followed by the letter. 0xC1 and any unknown
// code use day, month, year.
std::vector<std::uint8_t> CClockState::TimeReport(std::uint8_t code, SimTime now) const {
  const std::int64_t shown = ShownTime(now);
  const CCivilTime t = CivilFromUnix(shown);
  const auto letter = static_cast<std::uint8_t>(ReferenceLetter());
  const auto h = static_cast<std::uint8_t>(t.hour), m = static_cast<std::uint8_t>(t.minute),
             s = static_cast<std::uint8_t>(t.second);
  const auto year = static_cast<std::uint16_t>(t.year);
  CWireWriter w;
  switch (code) {
    case 0xC2:
      w.U8(static_cast<std::uint8_t>(t.month)).U8(static_cast<std::uint8_t>(t.day)).U16(year);
      break;
    case 0xC3:
      w.U16(static_cast<std::uint16_t>(DayOfYear(t))).U16(year);
      break;
    case 0xC4: {
      const double mjd = static_cast<double>(ModifiedJulianDay(shown)) +
                         static_cast<double>(t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
      return w.F64(mjd).U8(letter).Bytes();
    }
    case 0xC5:
      w.I32(static_cast<std::int32_t>(ModifiedJulianDay(shown)));
      break;
    default:
      w.U8(static_cast<std::uint8_t>(t.day)).U8(static_cast<std::uint8_t>(t.month)).U16(year);
      break;
  }
  return w.U8(h).U8(m).U8(s).U8(letter).Bytes();
}

// Shows time after reference and offset, ended by CR LF.
std::string CClockState::TimeText(SimTime now) const {
  const CCivilTime t = CivilFromUnix(ShownTime(now));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d %c\r\n", t.day, t.month, t.year, t.hour,
                t.minute, t.second, ReferenceLetter());
  return buf;
}

// An empty script leaves m_status alone, so the script's last word holds.
void CClockState::OnTimeReport() {
  if (!m_script.empty()) {
    m_status = m_script.front();
    m_script.pop_front();
  }
}

// Replaces any words still pending; the first word takes effect at the next time report, not now.
void CClockState::SetStatusScript(const std::vector<std::uint32_t>& words) {
  m_script.assign(words.begin(), words.end());
}
