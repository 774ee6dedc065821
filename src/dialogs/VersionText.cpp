/*
 * Turns the clock's version bytes and configuration word into display strings. Each field of bits
 * picks a string-table id, either from a small table or from a two-way choice. The serial-number
 * field decides whether the rest of the word is read at all.
 */
#include "dialogs/VersionText.h"

#include "res/StringTable.h"

namespace {
std::string Text(unsigned id) { return std::string(LoadString(id)); }

unsigned Bits(std::uint32_t word, int first, int count) {
  // Takes count bits starting at bit first: Bits(0x0305, 8, 2) is 3.
  return (word >> first) & ((1u << count) - 1);
}
bool Bit(std::uint32_t word, int bit) { return Bits(word, bit, 1) != 0; }

// Four entries cover every two-bit value. kOscillator has four as well, and kOutput has eight for
// its three bits, so no index can run past its table.
constexpr unsigned kSerialNumber[] = {kStrSerialNumberBoard, kStrSerialNumber1, kStrSerialNumber2,
                                      kStrSerialNumber3};
constexpr unsigned kOscillator[] = {kStrOscillatorStandardOcxo, kStrOscillatorHighOcxo,
                                    kStrOscillatorStandardRubidium, kStrOscillatorHighRubidium};
constexpr unsigned kOutput[] = {kStrOutputIrig, kStrOutputRythmes, kStrOutputG703,
                                kStrOutputStanag4430, kStrOutputStanagIrig, kStrReserved,
                                kStrReserved, kStrOutputNone};
// Frequencies for bits 8-9 = 1, 2, 3; with bit 7 set the clock's table has other numbers, which
// the string table lacks: only the blank and the unit remain then.
constexpr unsigned kFrequency[] = {kStrFrequency10, kStrFrequency5, kStrFrequency1};
constexpr unsigned kFrequencyBit7[] = {kStrFrequencyBit7First, kStrFrequencyBit7Second,
                                       kStrFrequencyBit7Third};
}  // namespace

void DecodeVersion(std::uint8_t major, std::uint8_t minor, std::uint32_t word,
                   CVersionTexts& texts) {
  // Each byte is read as signed, so 255 shows as -1.
  texts.major = std::to_string(static_cast<std::int8_t>(major));
  texts.minor = std::to_string(static_cast<std::int8_t>(minor));
  const unsigned serial = Bits(word, 0, 2);
  texts.serialNumber = Text(kSerialNumber[serial]);
  if (serial == 0) return;

  const unsigned frequency = Bits(word, 8, 2);
  if (frequency == 0) {
    texts.frequency = Text(kStrReserved);
  } else {
    // Bits 8-9 values of 1 to 3 index their table from 0: a value of 2 picks kFrequency[1], or
    // kFrequencyBit7[1] when bit 7 is set.
    const unsigned id = Bit(word, 7) ? kFrequencyBit7[frequency - 1] : kFrequency[frequency - 1];
    texts.frequency = Text(id) + " " + Text(kStrMhz);
  }
  texts.oscillator = Text(kOscillator[Bits(word, 10, 2)]);
  texts.dcInput = Text(Bit(word, 2) ? kStrDcInput24V : kStrDcInput48V);
  texts.biasT = Text(Bit(word, 13) ? kStrAbsent : kStrPresent);
  texts.disciplining = Text(Bit(word, 15) ? kStrDisciplineDac : kStrDisciplinePwm);
  texts.relay = Text(Bit(word, 12) ? kStrRelayOnHardwareDefault : kStrRelayOnAnyDefault);
  texts.input = Text(Bit(word, 3) ? kStrInputGps : kStrInputStanag);
  texts.output = Text(kOutput[Bits(word, 4, 3)]);
  texts.display = Text(Bit(word, 14) ? kStrAbsent : kStrPresent);
}
