#pragma once
// Builds firmware images for the tests: a big-endian COFF file header, the 28-byte optional
// header, the section headers, then each section's bytes in order. Any field can be given a wrong
// value, and the file cut short, to make the images the reader must refuse.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// `count` bytes that differ from one offset to the next (and from one seed to another).
inline Bytes Pattern(std::size_t count, std::uint8_t seed) {
  Bytes b(count);
  for (std::size_t i = 0; i < count; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return b;
}

struct CCoffSection {
  CCoffSection(std::string n, Bytes b, std::uint32_t phys = 0, std::optional<std::uint32_t> sz = {})
      : name(std::move(n)), bytes(std::move(b)), physical(phys), size(sz) {}
  std::string name;  // at most 8 characters
  Bytes bytes;
  std::uint32_t physical = 0;
  std::optional<std::uint32_t> size;    // instead of bytes.size()
  std::optional<std::uint32_t> offset;  // instead of where the bytes are placed
};

struct CCoffImage {
  std::uint16_t magic = 0x0185;
  std::uint16_t optionalSize = 28;
  std::optional<std::uint16_t> sectionCount;  // instead of sections.size()
  std::vector<CCoffSection> sections;
  std::optional<std::size_t> cutTo;  // the file ends here

  Bytes Build() const {
    Bytes out;
    auto be16 = [&](std::uint16_t v) {
      out.push_back(static_cast<std::uint8_t>(v >> 8));
      out.push_back(static_cast<std::uint8_t>(v));
    };
    auto be32 = [&](std::uint32_t v) {
      for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    be16(magic);
    be16(sectionCount.value_or(static_cast<std::uint16_t>(sections.size())));
    be32(0x5F000000);  // time stamp
    be32(0);           // symbol table
    be32(0);           // symbols
    be16(optionalSize);
    be16(0);
    for (int i = 0; i < 28; ++i) out.push_back(static_cast<std::uint8_t>(0xA0 + i));
    std::uint32_t place = static_cast<std::uint32_t>(48 + 40 * sections.size());
    for (const CCoffSection& s : sections) {
      std::string name = s.name;
      name.resize(8, '\0');
      out.insert(out.end(), name.begin(), name.end());
      be32(s.physical);
      be32(0x1000);  // virtual address: never used
      be32(s.size.value_or(static_cast<std::uint32_t>(s.bytes.size())));
      be32(s.offset.value_or(place));
      for (int i = 0; i < 16; ++i) out.push_back(0);
      place += static_cast<std::uint32_t>(s.bytes.size());
    }
    for (const CCoffSection& s : sections) out.insert(out.end(), s.bytes.begin(), s.bytes.end());
    if (cutTo && *cutTo < out.size()) out.resize(*cutTo);
    return out;
  }
};

// A standard image: code then data, with the code's second long word as its start address.
inline CCoffImage CodeAndData(std::size_t codeSize, std::size_t dataSize) {
  CCoffImage image;
  image.sections.push_back({".text", Pattern(codeSize, 0x11)});
  image.sections.push_back({".data", Pattern(dataSize, 0x5A)});
  return image;
}

// A board image: `image` (by default a standard one) with a fappli section whose physical address
// and size give the flash area.
inline CCoffImage Board(std::uint32_t base, std::uint32_t size,
                        CCoffImage image = CodeAndData(1000, 300)) {
  image.sections.push_back({"fappli", {}, base, size});
  return image;
}
