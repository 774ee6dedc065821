// The GPS settings (mode, antenna's position, GPS date and hour, antenna delay) and the time
// settings (time reference, internal date and hour, leap second, date and hour format).

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;
// The font name shared by all eight templates in this file. Each template gives size 8 beside it.
constexpr const char* kDialogFont = "MS Sans Serif";
// The style that every template in this file takes.
constexpr std::uint32_t kDialog = kDsCaption | kDsSysMenu | kDsCentre;
// Every edit in this file carries this pair, the date, hour, position, altitude and delay fields
// alike.
constexpr std::uint32_t kNumber = kCsBorder | kCsRight;

// The three radios form one set: only the first carries kCsGroup. As in every template of this
// file, OK is id 1 and Cancel is id 2.
constexpr CControlTemplate kGpsModeControls[] = {
    {kIdcGpsModeAutomatic, K::kRadio, "Automatic", 14, 9, 86, 10, kCsGroup},
    {kIdcGpsModeManual, K::kRadio, "Manual", 14, 23, 86, 10},
    {kIdcGpsModeMobile, K::kRadio, "Mobile", 14, 37, 86, 10},
    {1, K::kDefButton, "OK", 7, 60, 45, 14},
    {2, K::kButton, "Cancel", 62, 60, 45, 14},
};

// Latitude and longitude are each split into four edits: degrees, minutes, seconds and
// milliseconds. Statics with id -1 showing the unit marks sit between them. The -1 is shared by
// many labels, so it cannot single one out. North/South and East/West each start their own set
// with kCsGroup, so the two pairs do not clear each other.
constexpr CControlTemplate kAntennaPositionControls[] = {
    {-1, K::kStatic, "&Latitude", 7, 6, 60, 8},
    {kIdcPositionLatitudeDegrees, K::kEdit, "", 7, 16, 20, 12, kNumber},
    {-1, K::kStatic, "°", 28, 16, 6, 8},
    {kIdcPositionLatitudeMinutes, K::kEdit, "", 35, 16, 16, 12, kNumber},
    {-1, K::kStatic, "'", 52, 16, 5, 8},
    {kIdcPositionLatitudeSeconds, K::kEdit, "", 58, 16, 16, 12, kNumber},
    {-1, K::kStatic, "''", 75, 16, 8, 8},
    {kIdcPositionLatitudeMillis, K::kEdit, "", 84, 16, 20, 12, kNumber},
    {-1, K::kStatic, "ms", 106, 18, 12, 8},
    {kIdcPositionNorth, K::kRadio, "North", 122, 10, 40, 10, kCsGroup},
    {kIdcPositionSouth, K::kRadio, "South", 122, 22, 40, 10},
    {-1, K::kStatic, "L&ongitude", 7, 40, 60, 8},
    {kIdcPositionLongitudeDegrees, K::kEdit, "", 7, 50, 20, 12, kNumber},
    {-1, K::kStatic, "°", 28, 50, 6, 8},
    {kIdcPositionLongitudeMinutes, K::kEdit, "", 35, 50, 16, 12, kNumber},
    {-1, K::kStatic, "'", 52, 50, 5, 8},
    {kIdcPositionLongitudeSeconds, K::kEdit, "", 58, 50, 16, 12, kNumber},
    {-1, K::kStatic, "''", 75, 50, 8, 8},
    {kIdcPositionLongitudeMillis, K::kEdit, "", 84, 50, 20, 12, kNumber},
    {-1, K::kStatic, "ms", 106, 52, 12, 8},
    {kIdcPositionEast, K::kRadio, "East", 122, 44, 40, 10, kCsGroup},
    {kIdcPositionWest, K::kRadio, "West", 122, 56, 40, 10},
    {-1, K::kStatic, "&Altitude", 7, 74, 60, 8},
    {kIdcPositionAltitude, K::kEdit, "", 7, 84, 60, 12, kNumber},
    {-1, K::kStatic, "m", 70, 86, 10, 8},
    {1, K::kDefButton, "OK", 27, 106, 50, 14},
    {2, K::kButton, "Cancel", 90, 106, 50, 14},
};

// Date and hour sit in two group boxes with id -1. A spin control follows the year edit and
// another follows the seconds edit. Apart from those spins, the rows match
// kInternalDateHourControls.
constexpr CControlTemplate kGpsDateHourControls[] = {
    {-1, K::kGroupBox, "&Date", 7, 4, 101, 36},
    {kIdcGpsDateDay, K::kEdit, "", 14, 18, 16, 12, kNumber},
    {-1, K::kStatic, "d", 32, 20, 6, 8},
    {kIdcGpsDateMonth, K::kEdit, "", 40, 18, 16, 12, kNumber},
    {-1, K::kStatic, "m", 58, 20, 6, 8},
    {kIdcGpsDateYear, K::kEdit, "", 66, 18, 26, 12, kNumber},
    {kIdcGpsDateSpin, K::kSpin, "", 92, 18, 10, 12},
    {-1, K::kGroupBox, "&Hour", 7, 46, 101, 36},
    {kIdcGpsDateHour, K::kEdit, "", 14, 60, 16, 12, kNumber},
    {-1, K::kStatic, ":", 33, 62, 4, 8},
    {kIdcGpsDateMinute, K::kEdit, "", 40, 60, 16, 12, kNumber},
    {-1, K::kStatic, ":", 59, 62, 4, 8},
    {kIdcGpsDateSecond, K::kEdit, "", 66, 60, 16, 12, kNumber},
    {kIdcGpsDateHourSpin, K::kSpin, "", 92, 60, 10, 12},
    {1, K::kDefButton, "OK", 7, 90, 45, 14},
    {2, K::kButton, "Cancel", 63, 90, 45, 14},
};

// The "0 to 1000000 ns" text is only a static label. Nothing in the template itself limits the
// value typed in the edit.
constexpr CControlTemplate kAntennaDelayControls[] = {
    {kIdcAntennaDelay, K::kEdit, "", 7, 8, 60, 12, kNumber},
    {-1, K::kStatic, "ns", 71, 10, 12, 8},
    {-1, K::kStatic, "0 to 1000000 ns", 7, 24, 100, 8},
    {1, K::kDefButton, "OK", 7, 38, 45, 14},
    {2, K::kButton, "Cancel", 62, 38, 45, 14},
};

// Three radio sets, each started by kCsGroup: GPS, UTC and Local; then + and -; then None and
// Manual. The statics and edits between them do not break a set. The hours and minutes edits are
// each followed by a spin control.
constexpr CControlTemplate kTimeReferenceControls[] = {
    {-1, K::kGroupBox, "Disciplined", 7, 5, 168, 96},
    {kIdcTimeRefGps, K::kRadio, "GPS", 16, 18, 60, 10, kCsGroup},
    {kIdcTimeRefUtc, K::kRadio, "UTC", 16, 31, 60, 10},
    {kIdcTimeRefLocal, K::kRadio, "Local", 16, 44, 60, 10},
    {kIdcTimeRefPlus, K::kRadio, "+", 32, 60, 24, 10, kCsGroup},
    {kIdcTimeRefMinus, K::kRadio, "-", 32, 76, 24, 10},
    {-1, K::kStatic, "&Hours", 70, 61, 36, 8},
    {kIdcTimeRefHours, K::kEdit, "", 110, 59, 26, 12, kNumber},
    {kIdcTimeRefHoursSpin, K::kSpin, "", 136, 59, 10, 12},
    {-1, K::kStatic, "&Minutes", 70, 77, 36, 8},
    {kIdcTimeRefMinutes, K::kEdit, "", 110, 75, 26, 12, kNumber},
    {kIdcTimeRefMinutesSpin, K::kSpin, "", 136, 75, 10, 12},
    {-1, K::kGroupBox, "Not disciplined", 7, 107, 168, 44},
    {kIdcTimeRefNone, K::kRadio, "&None", 16, 120, 60, 10, kCsGroup},
    {kIdcTimeRefManual, K::kRadio, "Manual", 16, 134, 60, 10},
    {1, K::kDefButton, "OK", 30, 162, 50, 14},
    {2, K::kButton, "Cancel", 102, 162, 50, 14},
};

// The same rows as the GPS date and hour dialog, but without spin controls.
constexpr CControlTemplate kInternalDateHourControls[] = {
    {-1, K::kGroupBox, "&Date", 7, 4, 101, 36},
    {kIdcInternalDateDay, K::kEdit, "", 14, 18, 16, 12, kNumber},
    {-1, K::kStatic, "d", 32, 20, 6, 8},
    {kIdcInternalDateMonth, K::kEdit, "", 40, 18, 16, 12, kNumber},
    {-1, K::kStatic, "m", 58, 20, 6, 8},
    {kIdcInternalDateYear, K::kEdit, "", 66, 18, 30, 12, kNumber},
    {-1, K::kGroupBox, "&Hour", 7, 46, 101, 36},
    {kIdcInternalDateHour, K::kEdit, "", 14, 60, 16, 12, kNumber},
    {-1, K::kStatic, ":", 33, 62, 4, 8},
    {kIdcInternalDateMinute, K::kEdit, "", 40, 60, 16, 12, kNumber},
    {-1, K::kStatic, ":", 59, 62, 4, 8},
    {kIdcInternalDateSecond, K::kEdit, "", 66, 60, 16, 12, kNumber},
    {1, K::kDefButton, "OK", 7, 90, 45, 14},
    {2, K::kButton, "Cancel", 63, 90, 45, 14},
};

// Plain radios: the dialog checks and clears each one itself.
constexpr CControlTemplate kLeapSecondControls[] = {
    {kIdcLeapSecondProgramming, K::kRadio, "&Programmation", 10, 5, 100, 10, kCsGroup},
    {kIdcLeapSecondCancellation, K::kRadio, "&Cancelation", 10, 17, 100, 10},
    {-1, K::kGroupBox, "Direction", 7, 29, 111, 34},
    {kIdcLeapSecondPositive, K::kRadio, "Positive", 16, 39, 90, 10, kCsGroup},
    {kIdcLeapSecondNegative, K::kRadio, "Negative", 16, 50, 90, 10},
    {-1, K::kGroupBox, "Date", 7, 66, 111, 56},
    {kIdcLeapSecondMarch, K::kRadio, "Next 31 mar", 16, 76, 90, 10, kCsGroup},
    {kIdcLeapSecondJune, K::kRadio, "Next 30 jun", 16, 87, 90, 10},
    {kIdcLeapSecondSeptember, K::kRadio, "Next 30 sep", 16, 98, 90, 10},
    {kIdcLeapSecondDecember, K::kRadio, "Next 31 dec", 16, 109, 90, 10},
    {1, K::kDefButton, "OK", 10, 127, 45, 14},
    {2, K::kButton, "Cancel", 70, 127, 45, 14},
};

// A single set of five radios: only the first carries kCsGroup.
constexpr CControlTemplate kDateFormatControls[] = {
    {kIdcDateFormatDmy, K::kRadio, "D/M/Y h:m:s", 14, 8, 100, 10, kCsGroup},
    {kIdcDateFormatMdy, K::kRadio, "M/D/Y h:m:s", 14, 22, 100, 10},
    {kIdcDateFormatDayOfYear, K::kRadio, "Q/Y h:m:s", 14, 36, 100, 10},
    {kIdcDateFormatMjd, K::kRadio, "MJD", 14, 50, 100, 10},
    {kIdcDateFormatMjdDay, K::kRadio, "MJD integer part h:m:s", 14, 64, 100, 10},
    {1, K::kDefButton, "OK", 7, 90, 45, 14},
    {2, K::kButton, "Cancel", 66, 90, 45, 14},
};
}  // namespace

// Bound to kIddGpsMode. Like every template below, it uses kDialogFont at size 8 and the kDialog
// style.
const CDialogTemplate kGpsModeTemplate{kIddGpsMode, "GPS mode", 114, 82, kDialogFont, 8, kDialog,
                                       kGpsModeControls};
// Bound to kIddAntennaPosition. Its controls array has the most rows in this file.
const CDialogTemplate kAntennaPositionTemplate{kIddAntennaPosition, "Antenna's position", 167, 127,
                                              kDialogFont, 8, kDialog, kAntennaPositionControls};
// Bound to kIddGpsDateHour. Its two numbers, 115 and 111, equal those of
// kInternalDateHourTemplate, since the two share their layout.
const CDialogTemplate kGpsDateHourTemplate{kIddGpsDateHour, "GPS date and hour", 115, 111,
                                           kDialogFont, 8, kDialog, kGpsDateHourControls};
// Bound to kIddAntennaDelay, with the smallest second number in this file, 58.
const CDialogTemplate kAntennaDelayTemplate{kIddAntennaDelay, "Antenna delay correction", 114, 58,
                                            kDialogFont, 8, kDialog, kAntennaDelayControls};
// Bound to kIddTimeReference, the tallest of these templates by its second number, 185.
const CDialogTemplate kTimeReferenceTemplate{kIddTimeReference, "Clock time reference", 182, 185,
                                             kDialogFont, 8, kDialog, kTimeReferenceControls};
// Bound to kIddInternalDateHour. Its size matches the GPS date and hour template.
const CDialogTemplate kInternalDateHourTemplate{kIddInternalDateHour, "Internal date and hour",
                                                115, 111, kDialogFont, 8, kDialog,
                                                kInternalDateHourControls};
// Bound to kIddLeapSecond. The controls are the plain radios described above kLeapSecondControls.
const CDialogTemplate kLeapSecondTemplate{kIddLeapSecond, "Leap second", 125, 145, kDialogFont, 8,
                                          kDialog, kLeapSecondControls};
// Bound to kIddDateFormat. The five format radios come from kDateFormatControls.
const CDialogTemplate kDateFormatTemplate{kIddDateFormat, "Date and hour format", 118, 113,
                                          kDialogFont, 8, kDialog, kDateFormatControls};
