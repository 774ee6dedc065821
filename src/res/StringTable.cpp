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
    {113, "Error opening alarms file"},
    {155, "Acknowledgement not received"},
    {197, "Wrong Password"},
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
    {265, "Are you sure you want to delete profile"},
    {266, "Unavailable profile"},
    {267, "Impossible to open Log File !!!\n\n(It may be already opened by another application)\n\n"
          "Choose an other Profile or change the Log File."},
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
    {330, "NURG"},
    {331, "Command Error"},
    {332, "Count error"},
    {333, "Ident error"},
    {334, "Data error"},
    {335, "Invalid command"},
    {336, "Remote control locked"},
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
    {358, "No serial port resources available"},
    {359, "VYE_KOTA"},
    {360, "VYE_PLN"},
    {364, "Profile Help"},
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
