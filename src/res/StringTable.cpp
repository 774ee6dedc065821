#include "res/StringTable.h"

#include <algorithm>
#include <array>

namespace {
struct CStringEntry {
  unsigned id;
  std::string_view text;
};

// Sorted by id.
constexpr CStringEntry kStringTable[] = {
    {108, "%1 could not open port"},
    {109, "CLOCK NOT RESPONDING"},
    {110, "Download has failed !\nRetry"},
    {111, "Clock not responding, please verify link"},
    {112, "Do you want to save the old alarms file ?"},
    {113, "Error opening alarms file"},
    {114, "N"},
    {115, "S"},
    {116, "W"},
    {117, "E"},
    {118, "m"},
    {119, "0D"},
    {120, "2D"},
    {121, "3D"},
    {122, "LOCKED"},
    {123, "UNLOCKED"},
    {124, "CONNECTED"},
    {125, "NOT CONNECTED"},
    {126, "OK"},
    {127, "FAULT"},
    {128, "WORKING"},
    {129, "AVAILABLE"},
    {155, "Acknowledgement not received"},
    {183, "PC Date"},
    {184, "Clock Date"},
    {185, "A/D"},
    {186, "Ref"},
    {187, "Alarm Type"},
    {188, "Urg/Nurg"},
    {189, "ID"},
    {190, "Clock Name"},
    {197, "Wrong Password"},
    {198, "Please enter the old password again"},
    {199, "Please enter a new password"},
    {200, "Please enter the new password again"},
    {201, "Old and new password must be different"},
    {202, "Wrong confirmation"},
    {203, "Serial Link Lost"},
    {256, "Begin %1"},
    {257, "End %1"},
    {258, "You must fill all the fields !"},
    {259, "%1 - New Profile"},
    {260, "%1 - Change Profile"},
    {261, "%1"},
    {263, "Welcome to %1"},
    {264, "Are you sure you want to clear the alarms ?"},
    {265, "Are you sure you want to delete profile"},
    {266, "Unavailable profile"},
    {267, "Impossible to open Log File !!!\n\n(It may be already opened by another application)\n\n"
          "Choose an other Profile or change the Log File."},
    {268, "Error opening file !"},
    {269, "Clock Init"},
    {270, "Binary file downloading"},
    {271, "Download file error"},
    {272, "Press OK to begin flash downloading and wait about 2 minutes"},
    {273, "Flash erasing"},
    {274, "Loading Code"},
    {275, "Loading Data"},
    {276, "Software entry point init Ok"},
    {277, "Flash download done, clock is starting..."},
    {280, "OK"},
    {281, "Default"},
    {282, "Slaved"},
    {283, "Unslaved"},
    {285, "1"},
    {286, "2"},
    {287, "3"},
    {288, "48 V"},
    {289, "24 V"},
    {290, "GPS"},
    {291, "STANAG"},
    {292, "IRIG"},
    {293, "Rythmes"},
    {294, "G703"},
    {295, "STANAG 4430"},
    {296, "STANAG & IRIG"},
    {297, "None"},
    {300, "5"},
    {301, "1"},
    {302, "Standard OCXO"},
    {303, "High Performances OCXO"},
    {304, "Standard rubidium"},
    {305, "High performances rubidium"},
    {306, "On hardware default"},
    {307, "On hardware or software default"},
    {308, "Present"},
    {309, "Absent"},
    {310, "DAC"},
    {311, "PWM"},
    {312, "Reserved"},
    {313, "10"},
    {314, "Gps card"},
    {316, "Synchronisation"},
    {317, "PPS out"},
    {318, "Internal frequency"},
    {319, "PPS in"},
    {320, "Frequency output"},
    {321, "Distributed PPS"},
    {322, "Phase limit"},
    {323, "Frequency limit"},
    {324, "Option card distribution"},
    {325, "Battery status"},
    {326, "Antenna link"},
    {327, "Antenna short circuit"},
    {328, "GPS Unlocked"},
    {329, "URG"},
    {330, "NURG"},
    {331, "Command Error"},
    {332, "Count error"},
    {333, "Ident error"},
    {334, "Data error"},
    {335, "Invalid command"},
    {336, "Remote control locked"},
    {337, "Remaining Time"},
    {338, "None"},
    {339, "Even"},
    {340, "Odd"},
    {341, "1"},
    {342, "1.5"},
    {343, "2"},
    {344, "VYA"},
    {345, "VYB"},
    {346, "VYC"},
    {347, "VYD"},
    {348, "VYE"},
    {349, "VYF"},
    {350, "VYG"},
    {351, "VYH"},
    {352, "pelmut"},
    {353, "corvik"},
    {358, "No serial port resources available"},
    {359, "VYE_KOTA"},
    {360, "VYE_PLN"},
    // The profile help, shown joined 361 + 362 + 363 by the Profile Box.
    {361, "\t\t\t\tCONFIGURATION PROFILE\r\n\r\n"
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
    {362, "Profile name\r\n"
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
    {363, "Notes\r\n"
          "-\tOn creation the controls are empty.\r\n"
          "-\tOn modification the last programmed parameters are shown.\r\n\r\n"
          "SAVING A CONFIGURATION PROFILE\r\n\r\n"
          "-\t\"OK\" or Enter saves the profile.\r\n"
          "-\tEscape or \"Cancel\" cancels the changes.\r\n"},
    {364, "Profile Help"},
    {365, "Mhz"},
    {366, "TessivonBoard"},
    {367, "Enter a delay for local hour"},
    {368, "Impossible to print"},
    // Why a serial port could not be opened.
    {1100, "Permission denied on %1: the user must belong to the group \"%2\" that owns it "
           "(add the user to it, then log in again)."},
    {1101, "%1 is busy: another program holds it."},
    {1102, "%1 does not exist (is the adapter plugged in?)."},
    {1103, "%1 is not a serial device."},
    {1104, "No serial device is known as %1."},
    {1105, "%1: %2"},
    // Why the alarm log cannot be used or written.
    {1111, "it is a folder, not a file"},
    {1112, "it is a device, not a regular file"},
    {1113, "it is a named pipe, not a regular file"},
    {1114, "it is a socket, not a regular file"},
    {1115, "The alarms file %1 cannot be written (%2). The alarms are kept and will be written "
           "to it as soon as it can be written again."},
    {1116, "The alarms file %1 was removed while in use. It has been written again with every "
           "alarm."},
    {1117, "The alarms file %1 was removed while in use and cannot be created again (%2). The "
           "alarms are kept and will be written as soon as it can be."},
    {1118, "another program holds it"},
    {1120, "The profile %1 holds values longer than Calvoran can read (%2). They are not used, "
           "and are left as they are in the registry."},
};

constexpr bool SortedById() {
  for (std::size_t i = 1; i < std::size(kStringTable); ++i)
    if (kStringTable[i - 1].id >= kStringTable[i].id) return false;
  return true;
}
static_assert(SortedById(), "kStringTable must stay sorted by id without duplicates");
}  // namespace

std::string_view LoadString(unsigned id) {
  auto it = std::lower_bound(std::begin(kStringTable), std::end(kStringTable), id,
                             [](const CStringEntry& e, unsigned v) { return e.id < v; });
  return (it != std::end(kStringTable) && it->id == id) ? it->text : std::string_view{};
}

std::string FormatText(std::string_view text, std::string_view arg1, std::string_view arg2) {
  std::string out;
  out.reserve(text.size() + arg1.size() + arg2.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      out += text[i + 1] == '1' ? arg1 : arg2;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string FormatString(unsigned id, std::string_view arg1, std::string_view arg2) {
  return FormatText(LoadString(id), arg1, arg2);
}
