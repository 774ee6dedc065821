#pragma once
// File -> Print archive: the alarm table as it stands in memory, printed as a monospaced listing.
// Every page carries the title "Alarms File : " + the bound file, the column headings, up to 75
// records and "Page N" at its foot; a table whose count is a multiple of 75 (0 included) ends
// with a page holding no record. Positions are laid out in twips from the printable area's top
// left; a printable area too small for them gets the whole listing scaled down, never cut.
//
// User-interface thread only.

#include <cstddef>

class CAlarmLog;
class QPrinter;

inline constexpr char kAlarmPrintDocName[] = "AlarmesPrint";
inline constexpr std::size_t kAlarmRecordsPerPage = 75;

// Shows the print dialog (through the prompt service) and prints `log`. A printer that cannot
// take the document, or a page that fails, gives "Impossible to print". True when it printed.
bool PrintAlarmArchive(const CAlarmLog& log);

// Prints `log` on `printer`, already chosen. False, with nothing more said, when the printer
// refused to start or a page failed.
bool PrintAlarmTable(const CAlarmLog& log, QPrinter& printer);
