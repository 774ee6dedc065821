/*
 * Tests a profile's serial-line settings in memory. It checks the defaults, the fixed-width
 * ComPort string built by FormatComPort, and the setters that map baud, data bits, parity and stop
 * bits to stored codes. It also checks port-name checking, the clock types with their line
 * presets, and ParseComPort, which keeps only the port name. CLine bundles the four stored line
 * fields so one comparison checks them all. kStandard and kFast are the two presets that the types
 * select.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Profile.h"

namespace {
struct CLine {
  int baud, dataFlag, parity, stop;
  bool operator==(const CLine&) const = default;
};
// Reads the stored codes, not the user-facing values: data bits as a flag, parity and stop bits as
// codes.
CLine LineOf(const CProfile& p) { return {p.m_baudRate, p.m_dataBits, p.m_parity, p.m_stopBits}; }
std::ostream& operator<<(std::ostream& os, const CLine& l) {
  return os << l.baud << "/" << l.dataFlag << "/" << l.parity << "/" << l.stop;
}
// 9600 baud, data-bits flag 8, parity code 1 (Odd), stop code 0 (one bit). kFast is 19200 baud
// with parity code 0 (None).
constexpr CLine kStandard{9600, 8, 1, 0};
constexpr CLine kFast{19200, 8, 0, 0};

TEST(ProfileTest, DefaultsFormatAsTheStoredLineString) {
  CProfile p;
  EXPECT_EQ(LineOf(p), kStandard);
  EXPECT_EQ(p.m_comPort, "COM1");
  EXPECT_EQ(p.m_target, 1);
  EXPECT_EQ(p.TargetName(), "VYA");
  char buffer[40];
  // 26 visible characters plus the NUL gives 27. Fields are right-aligned in widths 6, 6, 2, 8 and
  // 4: port, baud, data bits, parity, stop bits.
  EXPECT_EQ(p.FormatComPort(buffer), 27);
  EXPECT_STREQ(buffer, "  COM1  9600 8     Odd   1");

  p.SetTargetByName("VYE_KOTA");
  p.SetComPort("COM12");
  // The longer COM12 fills its six-character field, leaving one leading blank.
  EXPECT_EQ(p.FormatComPort(), " COM12 19200 8    None   1");
  p.SetDataBits(5);
  p.SetParityByName("Even");
  p.SetStopBitsByName("1.5");
  p.SetBaudRate(2400);
  EXPECT_EQ(p.FormatComPort(), " COM12  2400 5    Even 1.5");
}

TEST(ProfileTest, OverlongPortNameStaysInsideTheBuffer) {
  CProfile p;
  p.SetComPortName(std::string(100, 'x'));
  struct {
    char buffer[40];
    char guard = '#';
  } area;
  // A 100-character name is cut to fit. The result is 40, the buffer size, with a NUL in the last
  // byte and the byte just past the buffer untouched.
  EXPECT_EQ(p.FormatComPort(area.buffer), 40);
  EXPECT_EQ(area.buffer[39], '\0');
  EXPECT_EQ(area.guard, '#');
}

TEST(ProfileTest, LineSettersMapEveryValue) {
  struct CCase {
    int in, stored, read;
  };
  // Only 2400, 4800, 9600 and 19200 are kept. Anything else, including 0 and negatives, becomes
  // 9600.
  const CCase bauds[] = {{2400, 2400, 2400}, {4800, 4800, 4800}, {9600, 9600, 9600},
                         {19200, 19200, 19200}, {1200, 9600, 9600}, {115200, 9600, 9600},
                         {0, 9600, 9600}, {-1, 9600, 9600}};
  for (const auto& c : bauds) {
    CProfile p;
    p.SetBaudRate(c.in);
    EXPECT_EQ(p.m_baudRate, c.stored) << c.in;
    EXPECT_EQ(p.GetBaudRate(), c.read) << c.in;
  }
  // Data bits are stored as flags (5→1, 6→2, 7→4, 8→8) and mapped back by GetDataBits. Any other
  // count becomes 8.
  const CCase bits[] = {{5, 1, 5}, {6, 2, 6}, {7, 4, 7}, {8, 8, 8}, {4, 8, 8}, {9, 8, 8}, {1, 8, 8}};
  for (const auto& c : bits) {
    CProfile p;
    p.SetDataBits(c.in);
    EXPECT_EQ(p.m_dataBits, c.stored) << c.in;
    EXPECT_EQ(p.GetDataBits(), c.read) << c.in;
  }
  struct CText {
    const char* in;
    int code;
    const char* back;
  };
  // Names are case-sensitive, so "none" is unknown. An unknown name sets Odd rather than keeping
  // the preset code 0.
  const CText parities[] = {{"None", 0, "None"}, {"Even", 2, "Even"}, {"Odd", 1, "Odd"},
                            {"none", 1, "Odd"},  {"", 1, "Odd"},      {"Mark", 1, "Odd"}};
  for (const auto& c : parities) {
    CProfile p;
    p.m_parity = 0;
    p.SetParityByName(c.in);
    EXPECT_EQ(p.m_parity, c.code) << c.in;
    EXPECT_EQ(p.GetParityName(), c.back) << c.in;
  }
  // Only "1", "1.5" and "2" are accepted. "1,5" and unknown names reset the preset code 2 to 0.
  const CText stops[] = {{"1", 0, "1"}, {"1.5", 1, "1.5"}, {"2", 2, "2"},
                         {"1,5", 0, "1"}, {"", 0, "1"},    {"3", 0, "1"}};
  for (const auto& c : stops) {
    CProfile p;
    p.m_stopBits = 2;
    p.SetStopBitsByName(c.in);
    EXPECT_EQ(p.m_stopBits, c.code) << c.in;
    EXPECT_EQ(p.GetStopBitsName(), c.back) << c.in;
  }
  // Codes outside the known set read back as the defaults Odd and 1.
  CProfile odd;
  odd.m_parity = 7;
  odd.m_stopBits = 9;
  EXPECT_EQ(odd.GetParityName(), "Odd");
  EXPECT_EQ(odd.GetStopBitsName(), "1");
}

TEST(ProfileTest, OnlyComOneToTwoHundredFiftySixIsAPortName) {
  struct CCase {
    const char* in;
    const char* port;
  };
  // Only "COM" followed by 1 to 256, with no leading zero, blanks or lower case, is accepted.
  // Anything else replaces the preset COM9 with COM1.
  const CCase cases[] = {{"COM1", "COM1"},   {"COM256", "COM256"}, {"COM42", "COM42"},
                         {"COM0", "COM1"},   {"com1", "COM1"},     {"COM257", "COM1"},
                         {"COM01", "COM1"},  {" COM2", "COM1"},    {"COM2 ", "COM1"},
                         {"", "COM1"},       {"/dev/ttyS0", "COM1"}};
  for (const auto& c : cases) {
    CProfile p;
    p.SetComPortName("COM9");
    p.SetComPort(c.in);
    EXPECT_EQ(p.m_comPort, c.port) << "'" << c.in << "'";
  }
  CProfile p;
  // SetComPortName stores text as given, such as a device path.
  p.SetComPortName("/dev/pts/4");
  EXPECT_EQ(p.GetComPort(), "/dev/pts/4");
}

TEST(ProfileTest, ClockTypeTextsAndTheirLineDefaults) {
  struct CCase {
    const char* text;
    int target;
    CLine line;
    const char* name;
  };
  // VYA through VYG map to targets 1–8, and only VYE_KOTA selects kFast. Setting any type
  // overrides the 4800/7/Even/2 set first. Unknown or lower-case texts give target 1, named "VYA".
  const CCase cases[] = {
      {"VYA", 1, kStandard, "VYA"},      {"VYB", 2, kStandard, "VYB"},
      {"VYC", 3, kStandard, "VYC"},      {"VYD", 4, kStandard, "VYD"},
      {"VYF", 5, kStandard, "VYF"},      {"VYE_KOTA", 6, kFast, "VYE_KOTA"},
      {"VYE_PLN", 7, kStandard, "VYE_PLN"}, {"VYG", 8, kStandard, "VYG"},
      {"VYE", 1, kStandard, "VYA"},      {"VYH", 1, kStandard, "VYA"},
      {"vye_kota", 1, kStandard, "VYA"}, {"", 1, kStandard, "VYA"},
  };
  for (const auto& c : cases) {
    CProfile p;
    p.m_target = 5;
    p.SetBaudRate(4800);
    p.SetDataBits(7);
    p.SetParityByName("Even");
    p.SetStopBitsByName("2");
    p.SetTargetByName(c.text);
    EXPECT_EQ(p.m_target, c.target) << c.text;
    EXPECT_EQ(LineOf(p), c.line) << c.text;
    EXPECT_EQ(p.TargetName(), c.name) << c.text;
  }
  // Targets outside 1–8 are named "VYA".
  for (int target : {0, 9, -3}) {
    CProfile p;
    p.m_target = target;
    EXPECT_EQ(p.TargetName(), "VYA") << target;
  }
}

TEST(ProfileTest, ParsedLineStringKeepsOnlyThePortName) {
  struct CCase {
    const char* legend;
    std::string text;
    const char* port;
  };
  // Long text is cut to six characters ("COM123456789" gives COM123), but a seven-character name
  // is checked whole and "COM1234" is rejected. Invalid names give COM1. The line always ends up
  // at kStandard, even after the fast type was set.
  const CCase cases[] = {
      {"stored by Save", "  COM1  9600 8     Odd   1", "COM1"},
      {"port alone", "COM3", "COM3"},
      {"other line parameters", "  COM2 19200 7    Even   2", "COM2"},
      {"empty", "", "COM1"},
      {"port out of range", "COM257 9600 8 Odd 1", "COM1"},
      {"lower case", "  com4  9600 8     Odd   1", "COM1"},
      {"long text cut at six characters", "COM123456789", "COM123"},
      {"seven characters scanned whole", "COM1234", "COM1"},
      {"short with blanks", " COM7 ", "COM7"},
      {"NUL ends the text", std::string("COM5\0COM6 19200", 15), "COM5"},
  };
  for (const auto& c : cases) {
    CProfile p;
    p.SetTargetByName("VYE_KOTA");
    p.SetComPortName("COM9");
    p.ParseComPort(c.text);
    EXPECT_EQ(p.m_comPort, c.port) << c.legend;
    EXPECT_EQ(LineOf(p), kStandard) << c.legend;
  }
}
}  // namespace
