#pragma once
// The fields of a status report's record (host order, bit 0 of the word already inverted).

#include <array>
#include <cstdint>
#include <span>

#include "link/MessageFields.h"

struct CStatusFields {
  std::uint32_t word = 0;  // bit 1: the time reference flag
  std::uint8_t receiverMode = 0;
  std::array<std::uint8_t, 16> satellites{};  // eight pairs: satellite, signal-to-noise
  std::uint16_t sigma = 0;                      // nanoseconds
  std::int32_t latitude = 0, longitude = 0, altitude = 0;
  std::array<std::uint8_t, 2> last{};

  // Bit 0 of the word, as inverted on receipt: the GPS receiver is unlocked.
  bool GpsLocked() const { return (word & 1u) == 0; }
  std::uint8_t ReferenceFlag() const { return static_cast<std::uint8_t>((word >> 1) & 1u); }
};

// False, leaving `s` as it is, when the record is too short.
inline bool ReadStatus(std::span<const std::uint8_t> record, CStatusFields& s) {
  return ReadRecord<Report::kStatus>(record, s.word, s.receiverMode, s.satellites, s.sigma,
                                     s.latitude, s.longitude, s.altitude, s.last);
}

inline constexpr std::size_t kStatusLength =
    LayoutExtent(*FindReportLayout(Report::kStatus), ESide::kReport);
static_assert(kStatusLength == 37);
