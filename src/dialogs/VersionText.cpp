#include "dialogs/VersionText.h"

#include "res/StringTable.h"

namespace {
std::string Text(unsigned id) { return std::string(LoadString(id)); }

unsigned Bits(std::uint32_t word, int first, int count) {
  return (word >> first) & ((1u << count) - 1);
}
bool Bit(std::uint32_t word, int bit) { return Bits(word, bit, 1) != 0; }

constexpr unsigned kSerialNumber[] = {366, 285, 286, 287};
constexpr unsigned kOscillator[] = {302, 303, 304, 305};
constexpr unsigned kOutput[] = {292, 293, 294, 295, 296, 312, 312, 297};
constexpr unsigned kReserved = 312;
constexpr unsigned kMhz = 365;
// Frequencies for bits 8-9 = 1, 2, 3; with bit 7 set the clock's table has other numbers, which
// the string table lacks: only the blank and the unit remain then.
constexpr unsigned kFrequency[] = {313, 300, 301};
constexpr unsigned kFrequencyBit7[] = {369, 370, 371};
}  // namespace

void DecodeVersion(std::uint8_t major, std::uint8_t minor, std::uint32_t word,
                   CVersionTexts& texts) {
  texts.major = std::to_string(static_cast<std::int8_t>(major));
  texts.minor = std::to_string(static_cast<std::int8_t>(minor));
  const unsigned serial = Bits(word, 0, 2);
  texts.serialNumber = Text(kSerialNumber[serial]);
  if (serial == 0) return;

  const unsigned frequency = Bits(word, 8, 2);
  if (frequency == 0) {
    texts.frequency = Text(kReserved);
  } else {
    const unsigned id = Bit(word, 7) ? kFrequencyBit7[frequency - 1] : kFrequency[frequency - 1];
    texts.frequency = Text(id) + " " + Text(kMhz);
  }
  texts.oscillator = Text(kOscillator[Bits(word, 10, 2)]);
  texts.dcInput = Text(Bit(word, 2) ? 289 : 288);
  texts.biasT = Text(Bit(word, 13) ? 309 : 308);
  texts.disciplining = Text(Bit(word, 15) ? 310 : 311);
  texts.relay = Text(Bit(word, 12) ? 306 : 307);
  texts.input = Text(Bit(word, 3) ? 290 : 291);
  texts.output = Text(kOutput[Bits(word, 4, 3)]);
  texts.display = Text(Bit(word, 14) ? 309 : 308);
}
