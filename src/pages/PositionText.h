#pragma once
// Texts of the GPS position as the GPS status page shows them (UTF-8).

#include <cstdint>
#include <string>

// Milliseconds of arc, positive north: degrees, "°", minutes, "'", seconds, "''", milliseconds,
// a blank and "N" (strictly positive) or "S". Example: 175464123 gives 48°44'24''123 N.
std::string FormatLatitude(std::int32_t ms);
// The same with "E" (strictly positive) or "W".
std::string FormatLongitude(std::int32_t ms);
// Centimetres: metres with two decimals, a blank and "m". Example: 12345 gives 123.45 m,
// -5 gives -0.05 m.
std::string FormatAltitude(std::int32_t cm);
