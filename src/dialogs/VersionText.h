#pragma once
// The clock's version answer in words: the major and minor version bytes and the hardware facts
// the configuration word encodes (bit 0 is its least significant bit). No widgets.

#include <cstdint>
#include <string>

struct CVersionTexts {
  std::string major, minor;
  std::string serialNumber;   // bits 0-1
  std::string frequency;      // bits 8-9, and bit 7 for the unit's table
  std::string oscillator;     // bits 10-11
  std::string dcInput;        // bit 2
  std::string biasT;          // bit 13
  std::string disciplining;   // bit 15
  std::string relay;          // bit 12
  std::string input;          // bit 3
  std::string output;         // bits 4-6
  std::string display;        // bit 14
};

// Writes the versions as signed bytes and the serial number; the other facts only when bits 0-1
// are not 0 (a bare board says nothing about them, and `texts` keeps what it held).
void DecodeVersion(std::uint8_t major, std::uint8_t minor, std::uint32_t word,
                   CVersionTexts& texts);
