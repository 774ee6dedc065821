/*
 * Maps numeric string ids to fixed single-byte texts and fills in their "%1" and "%2"
 * placeholders. The texts sit in a constexpr array ordered by id. A compile-time check enforces
 * that order so that LoadString can binary-search the array. FormatString is LoadString followed
 * by FormatText. Nothing here is written at run time, so the functions share no changing state and
 * may be called in any order. Every text is a string literal, so the views that LoadString returns
 * stay valid for the whole program.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>

namespace {
// One row of the table: a string id and its text.
struct CStringEntry {
  // A value from StringIds.h. Ids must rise strictly from row to row, which the static_assert
  // below enforces.
  unsigned id;
  // A view of a string literal. The literal has static storage, so handing the view out never
  // dangles.
  std::string_view text;
};

// Sorted by id.
constexpr CStringEntry kStringTable[] = {
    {kStrCouldNotOpenPort, "%1 could not open port"},
    {kStrClockNotResponding, "CLOCK NOT RESPONDING"},
    {kStrDownloadFailedRetry, "Download has failed !\nRetry"},
    {kStrVerifyLink, "Clock not responding, please verify link"},
    {kStrSaveOldAlarmsFile, "Do you want to save the old alarms file ?"},
    {kStrErrorOpeningAlarms, "Error opening alarms file"},
    {kStrNorth, "N"},
    {kStrSouth, "S"},
    {kStrWest, "W"},
    {kStrEast, "E"},
    {kStrMetres, "m"},
    {kStrFix0D, "0D"},
    {kStrFix2D, "2D"},
    {kStrFix3D, "3D"},
    {kStrLocked, "LOCKED"},
    {kStrUnlocked, "UNLOCKED"},
    {kStrConnected, "CONNECTED"},
    {kStrNotConnected, "NOT CONNECTED"},
    {kStrCardOk, "OK"},
    {kStrCardFault, "FAULT"},
    {kStrWorking, "WORKING"},
    {kStrAvailable, "AVAILABLE"},
    {kStrAckNotReceived, "Acknowledgement not received"},
    {kStrColumnPcDate, "PC Date"},
    {kStrColumnClockDate, "Clock Date"},
    {kStrColumnAD, "A/D"},
    {kStrColumnRef, "Ref"},
    {kStrColumnAlarmType, "Alarm Type"},
    {kStrColumnUrgency, "Urg/Nurg"},
    {kStrColumnId, "ID"},
    {kStrColumnClockName, "Clock Name"},
    {kStrWrongPassword, "Wrong Password"},
    {kStrOldPasswordAgain, "Please enter the old password again"},
    {kStrEnterNewPassword, "Please enter a new password"},
    {kStrNewPasswordAgain, "Please enter the new password again"},
    {kStrPasswordsMustDiffer, "Old and new password must be different"},
    {kStrWrongConfirmation, "Wrong confirmation"},
    {kStrSerialLinkLost, "Serial Link Lost"},
    {kStrBegin, "Begin %1"},
    {kStrEnd, "End %1"},
    {kStrFillAllFields, "You must fill all the fields !"},
    {kStrNewProfileTitle, "%1 - New Profile"},
    {kStrChangeProfileTitle, "%1 - Change Profile"},
    {kStrAppTitle, "%1"},
    {kStrWelcome, "Welcome to %1"},
    {kStrClearAlarms, "Are you sure you want to clear the alarms ?"},
    {kStrDeleteProfile, "Are you sure you want to delete profile"},
    {kStrUnavailableProfile, "Unavailable profile"},
    {kStrCannotOpenLogFile,
     "Impossible to open Log File !!!\n\n(It may be already opened by another application)\n\n"
     "Choose an other Profile or change the Log File."},
    {kStrErrorOpeningFile, "Error opening file !"},
    {kStrClockInit, "Clock Init"},
    {kStrBinaryDownloading, "Binary file downloading"},
    {kStrDownloadFileError, "Download file error"},
    {kStrConfirmFlashDownload, "Press OK to begin flash downloading and wait about 2 minutes"},
    {kStrFlashErasing, "Flash erasing"},
    {kStrLoadingCode, "Loading Code"},
    {kStrLoadingData, "Loading Data"},
    {kStrEntryPointInitOk, "Software entry point init Ok"},
    {kStrFlashDownloadDone, "Flash download done, clock is starting..."},
    {kStrStatusOk, "OK"},
    {kStrStatusDefault, "Default"},
    {kStrSlaved, "Slaved"},
    {kStrUnslaved, "Unslaved"},
    {kStrSerialNumber1, "1"},
    {kStrSerialNumber2, "2"},
    {kStrSerialNumber3, "3"},
    {kStrDcInput48V, "48 V"},
    {kStrDcInput24V, "24 V"},
    {kStrInputGps, "GPS"},
    {kStrInputStanag, "STANAG"},
    {kStrOutputIrig, "IRIG"},
    {kStrOutputRythmes, "Rythmes"},
    {kStrOutputG703, "G703"},
    {kStrOutputStanag4430, "STANAG 4430"},
    {kStrOutputStanagIrig, "STANAG & IRIG"},
    {kStrOutputNone, "None"},
    {kStrFrequency5, "5"},
    {kStrFrequency1, "1"},
    {kStrOscillatorStandardOcxo, "Standard OCXO"},
    {kStrOscillatorHighOcxo, "High Performances OCXO"},
    {kStrOscillatorStandardRubidium, "Standard rubidium"},
    {kStrOscillatorHighRubidium, "High performances rubidium"},
    {kStrRelayOnHardwareDefault, "On hardware default"},
    {kStrRelayOnAnyDefault, "On hardware or software default"},
    {kStrPresent, "Present"},
    {kStrAbsent, "Absent"},
    {kStrDisciplineDac, "DAC"},
    {kStrDisciplinePwm, "PWM"},
    {kStrReserved, "Reserved"},
    {kStrFrequency10, "10"},
    {kStrAlarmGpsCard, "Gps card"},
    {kStrAlarmSynchronisation, "Synchronisation"},
    {kStrAlarmPpsOut, "PPS out"},
    {kStrAlarmInternalFrequency, "Internal frequency"},
    {kStrAlarmPpsIn, "PPS in"},
    {kStrAlarmFrequencyOutput, "Frequency output"},
    {kStrAlarmDistributedPps, "Distributed PPS"},
    {kStrAlarmPhaseLimit, "Phase limit"},
    {kStrAlarmFrequencyLimit, "Frequency limit"},
    {kStrAlarmOptionCard, "Option card distribution"},
    {kStrAlarmBattery, "Battery status"},
    {kStrAlarmAntennaLink, "Antenna link"},
    {kStrAlarmAntennaShort, "Antenna short circuit"},
    {kStrAlarmGpsUnlocked, "GPS Unlocked"},
    {kStrUrgent, "URG"},
    {kStrNotUrgent, "NURG"},
    {kStrCommandError, "Command Error"},
    {kStrErrorCount, "Count error"},
    {kStrErrorIdent, "Ident error"},
    {kStrErrorData, "Data error"},
    {kStrErrorInvalidCommand, "Invalid command"},
    {kStrErrorRemoteLocked, "Remote control locked"},
    {kStrRemainingTime, "Remaining Time"},
    {kStrParityNone, "None"},
    {kStrParityEven, "Even"},
    {kStrParityOdd, "Odd"},
    {kStrStopBits1, "1"},
    {kStrStopBits1Half, "1.5"},
    {kStrStopBits2, "2"},
    {kStrTargetVya, "VYA"},
    {kStrTargetVyb, "VYB"},
    {kStrTargetVyc, "VYC"},
    {kStrTargetVyd, "VYD"},
    {kStrTargetVye, "VYE"},
    {kStrTargetVyf, "VYF"},
    {kStrTargetVyg, "VYG"},
    {kStrTargetVyh, "VYH"},
    {kStrCharacteristicsCode, "pelmut"},
    {kStrKalmanCode, "corvik"},
    {kStrNoSerialPorts, "No serial port resources available"},
    {kStrTargetVyeKota, "VYE_KOTA"},
    {kStrTargetVyePln, "VYE_PLN"},
    // The profile help, shown joined in this order by the Profile Box.
    {kStrProfileHelpIntro,
     "\t\t\t\tCONFIGURATION PROFILE\r\n\r\n"
     "A configuration profile is a collection of parameters, stored in the registry, that "
     "describe an instance of the clock supervising application:\r\n"
     "-\tthe serial port identifier,\r\n"
     "-\tthe name of the log file containing the recorded alarms,\r\n"
     "-\tthe clock name,\r\n"
     "-\tthe clock type.\r\n\r\n"
     "Profiles are managed through the \"Manage\" button of the welcome screen. At the first "
     "launch the list is empty: you must create at least one profile before using %1.\r\n\r\n"
     "CREATION/MODIFICATION OF A CONFIGURATION PROFILE\r\n\r\n"
     "-\t\"New\" opens the \"New profile\" dialog box.\r\n"
     "-\t\"Change\" opens the \"Change Profile\" dialog box for the selected profile.\r\n\r\n"},
    {kStrProfileHelpFields,
     "Profile name\r\n"
     "\tThe name under which the parameters are stored.\r\n\r\n"
     "Port\r\n"
     "\tThe serial port the clock is wired to, chosen among the available ports, that is "
     "those not used by another application. The line parameters can be read through the "
     "\"...\" button beside it.\r\n\r\n"
     "Log file\r\n"
     "\tThe file in which %1 records the alarm log. A file that does not exist yet is "
     "created.\r\n\r\n"
     "Clock Name\r\n"
     "\tThe name of the clock, written in the log file.\r\n\r\n"
     "Clock type\r\n"
     "\tUsed to identify the clock when its embedded software is downloaded.\r\n\r\n"},
    {kStrProfileHelpNotes,
     "Notes\r\n"
     "-\tOn creation the controls are empty.\r\n"
     "-\tOn modification the last programmed parameters are shown.\r\n\r\n"
     "SAVING A CONFIGURATION PROFILE\r\n\r\n"
     "-\t\"OK\" or Enter saves the profile.\r\n"
     "-\tEscape or \"Cancel\" cancels the changes.\r\n"},
    {kStrProfileHelpTitle, "Profile Help"},
    {kStrMhz, "Mhz"},
    {kStrSerialNumberBoard, "TessivonBoard"},
    {kStrEnterLocalDelay, "Enter a delay for local hour"},
    {kStrImpossibleToPrint, "Impossible to print"},
    // Why a serial port could not be opened.
    {kStrPortPermissionDenied,
     "Permission denied on %1: the user must belong to the group \"%2\" that owns it "
     "(add the user to it, then log in again)."},
    {kStrPortBusy, "%1 is busy: another program holds it."},
    {kStrPortMissing, "%1 does not exist (is the adapter plugged in?)."},
    {kStrPortNotSerial, "%1 is not a serial device."},
    {kStrPortNotMapped, "No serial device is known as %1."},
    {kStrNameAndReason, "%1: %2"},
    // Why the alarm log cannot be used or written.
    {kStrIsFolder, "it is a folder, not a file"},
    {kStrIsDevice, "it is a device, not a regular file"},
    {kStrIsPipe, "it is a named pipe, not a regular file"},
    {kStrIsSocket, "it is a socket, not a regular file"},
    {kStrAlarmsCannotWrite,
     "The alarms file %1 cannot be written (%2). The alarms are kept and will be written "
     "to it as soon as it can be written again."},
    {kStrAlarmsWrittenAgain,
     "The alarms file %1 was removed while in use. It has been written again with every "
     "alarm."},
    {kStrAlarmsCannotRecreate,
     "The alarms file %1 was removed while in use and cannot be created again (%2). The "
     "alarms are kept and will be written as soon as it can be."},
    {kStrHeldByAnother, "another program holds it"},
    {kStrOversizedValues,
     "The profile %1 holds values longer than Calvoran can read (%2). They are not used, "
     "and are left as they are in the registry."},
    {kStrNameHasBackslash, "A profile name cannot contain a backslash (\\)."},
    // The help viewer adds the folders it searched, one a line.
    {kStrManualNotFound, "The %1 manual was not found.\n\n%1 looks for it in:"},
    {kStrCommThreadFailed, "Error starting comm thread!"},
    {kStrErrorCaption, "Error"},
    // Why a dialog field is refused.
    {kStrEnterInteger, "Please enter an integer."},
    {kStrIntegerBetween, "Please enter an integer between %1 and %2."},
    {kStrEnterNumber, "Please enter a number."},
    {kStrMaxChars, "Please enter no more than %1 characters."},
    // The registry file cannot be read or written.
    {kStrRegistryDamaged, "The registry file\n%1\nis damaged (%2).\n"},
    {kStrRegistryLinesSkipped,
     "Lines %1 were skipped with the profiles they belong to; the others are kept.\n\n"},
    {kStrRegistryUnreadable, "The registry file\n%1\ncannot be read: %2.\n\n"},
    {kStrRegistryLeftAsItIs,
     "%1 leaves it as it is and saves no profile until it is repaired or removed."},
    {kStrRegistryKeptAs, "The file as it was has been kept as\n%1"},
    {kStrRegistryKeptAsEmpty, "It has been kept as\n%1\nand %2 continues with an empty registry."},
    {kStrRegistryNoCopy, "No copy of it could be made (%1), so "},
    {kStrRegistryUnwritable,
     "The registry file\n%1\ncannot be written: %2.\n\nProfile changes are not saved until it "
     "can be written."},
    {kStrRegistryNotRegular, "not a regular file"},
    {kStrRegistryTooLarge, "larger than 64 MiB"},
    {kStrRegistryAtLine, "line %1: %2"},
};

// Reports whether every id is strictly greater than the one before it. It starts at index 1, so a
// table of one row passes.
constexpr bool SortedById() {
  for (std::size_t i = 1; i < std::size(kStringTable); ++i)
    if (kStringTable[i - 1].id >= kStringTable[i].id) return false;
  return true;
}
// Fails the build when a row is inserted out of order or an id is repeated. Without this check
// LoadString's binary search could silently miss a misplaced row, or return either of two rows
// that share an id.
static_assert(SortedById(), "kStringTable must stay sorted by id without duplicates");
}  // namespace

// Binary search over the sorted table, so a lookup costs about log2 of the row count in
// comparisons rather than a scan of every row.
std::string_view LoadString(unsigned id) {
  // lower_bound returns the first row whose id is not less than the requested one. For example,
  // with rows 5 and 7 and a request for 6, it lands on row 7. A request above the last id gives
  // the end iterator.
  auto it = std::lower_bound(std::begin(kStringTable), std::end(kStringTable), id,
                             [](const CStringEntry& e, unsigned v) { return e.id < v; });
  // Both of those misses come out as a default-constructed, empty view. Callers therefore get an
  // empty text, not an error, for an id the table lacks.
  return (it != std::end(kStringTable) && it->id == id) ? it->text : std::string_view{};
}

// Scans the text once and copies it to a new string, putting arg1 where "%1" stands and arg2 where
// "%2" stands. Every other character, including a '%' followed by anything else, is copied
// unchanged. For example, "%1: %2" with "COM1" and "busy" gives "COM1: busy".
std::string FormatText(std::string_view text, std::string_view arg1, std::string_view arg2) {
  std::string out;
  // Only a size hint. Each placeholder's two characters are counted although they are dropped. A
  // text that uses a placeholder twice, like kStrManualNotFound with its two "%1", can outgrow the
  // reserve, and the string then simply grows.
  out.reserve(text.size() + arg1.size() + arg2.size());
  // The output is built from the original text only. An argument that itself contains "%2" is
  // inserted as it is and never scanned again.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bounds test comes first, so a '%' at the very end of the text is copied rather than read
    // past. Only the digits 1 and 2 count: "%3" and "%%" are left as written, and "%10" becomes
    // arg1 followed by '0'.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      // When the caller omits arg2, the header's default leaves it empty, so "%2" simply
      // disappears from the output.
      out += text[i + 1] == '1' ? arg1 : arg2;
      // Skips the digit, so it is not copied after the inserted argument.
      ++i;
    } else {
      // Ordinary characters are appended one at a time.
      out += text[i];
    }
  }
  return out;
}

// An id missing from the table yields an empty string whatever the arguments are, because
// FormatText then has no text to copy.
std::string FormatString(unsigned id, std::string_view arg1, std::string_view arg2) {
  return FormatText(LoadString(id), arg1, arg2);
}
