// The configuration word of the clock's version answer, decoded into the Version dialog's texts.

#include <gtest/gtest.h>

#include "dialogs/VersionText.h"

namespace {
// One parameter row: a legend, the major and minor bytes, the configuration word, and every
// expected text in the member order of CVersionTexts.
struct CVersionCase {
  const char* legend;
  std::uint8_t major, minor;
  std::uint32_t word;
  CVersionTexts expected;
};

// gtest prints a failing parameter through PrintTo, so the legend is shown in place of a dump of
// the struct's bytes.
void PrintTo(const CVersionCase& c, std::ostream* os) { *os << c.legend; }

// What a previous answer left; a bare board's word must not change it.
CVersionTexts Previous() {
  // These start texts are what the decoder sees before every case. The last row expects them back
  // unchanged when bits 0-1 are zero, with only the version and serial texts rewritten.
  CVersionTexts t;
  t.frequency = "10 Mhz";
  t.oscillator = "Standard rubidium";
  t.dcInput = "24 V";
  t.biasT = "Absent";
  t.disciplining = "DAC";
  t.relay = "On hardware default";
  t.input = "GPS";
  t.output = "G703";
  t.display = "Absent";
  return t;
}

// Takes t by value and overwrites only the three version texts, so the other texts stay as the
// caller passed them.
CVersionTexts With(CVersionTexts t, const char* major, const char* minor, const char* serial) {
  t.major = major;
  t.minor = minor;
  t.serialNumber = serial;
  return t;
}

const CVersionCase kCases[] = {
    {"0x201: serial 1, 5 MHz, every other bit clear", 3, 12, 0x00000201,
     {"3", "12", "1", "5 Mhz", "Standard OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "IRIG", "Present"}},
    {"every bit set but bit 7", 1, 0, 0x0000FF7F,
     {"1", "0", "3", "1 Mhz", "High performances rubidium", "24 V", "Absent", "DAC",
      "On hardware default", "GPS", "None", "Absent"}},
    {"bits 8-9 zero: Reserved without a unit", 0, 0, 0x00000002,
     {"0", "0", "2", "Reserved", "Standard OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "IRIG", "Present"}},
    {"bit 7 set: the clock's frequency table is not in ours, the blank and unit remain", 2, 1,
     0x00000181,
     {"2", "1", "1", " Mhz", "Standard OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "IRIG", "Present"}},
    {"output bits 5 and 6: Reserved", 2, 1, 0x00000151,
     {"2", "1", "1", "10 Mhz", "Standard OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "Reserved", "Present"}},
    {"output 4: both TOD links", 2, 1, 0x00000541,
     {"2", "1", "1", "10 Mhz", "High Performances OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "STANAG & IRIG", "Present"}},
    {"major 0xFF and minor 0x80 as signed bytes", 0xFF, 0x80, 0x00000201,
     {"-1", "-128", "1", "5 Mhz", "Standard OCXO", "48 V", "Present", "PWM",
      "On hardware or software default", "STANAG", "IRIG", "Present"}},
    {"bits 0-1 zero: only the version and the serial number change", 4, 2, 0x0000FFFC,
     With(Previous(), "4", "2", "TessivonBoard")},
};

class VersionTextTest : public ::testing::TestWithParam<CVersionCase> {};

TEST_P(VersionTextTest, WordInTextsOut) {
  const CVersionCase& c = GetParam();
  // Decoding starts from Previous(), so any field the decoder skips shows its earlier text.
  CVersionTexts t = Previous();
  DecodeVersion(c.major, c.minor, c.word, t);
  const auto fields = [](const CVersionTexts& v) {
    return std::vector<std::string>{v.major, v.minor,  v.serialNumber, v.frequency,
                                    v.oscillator, v.dcInput, v.biasT, v.disciplining,
                                    v.relay, v.input, v.output, v.display};
  };
  // Comparing the fields as one vector reports every differing text in a single failure.
  EXPECT_EQ(fields(t), fields(c.expected)) << c.legend;
}

// The legends hold blanks and punctuation, which gtest does not allow in test names, so each case
// is named by its index.
INSTANTIATE_TEST_SUITE_P(Words, VersionTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });
}  // namespace
