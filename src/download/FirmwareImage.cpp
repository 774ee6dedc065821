#include "download/FirmwareImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "app/Profile.h"
#include "link/BigEndian.h"

namespace {
using namespace image_format;

std::uint16_t Be16(const std::uint8_t* p) { return ReadBigEndian<std::uint16_t>(p); }
std::uint32_t Be32(const std::uint8_t* p) { return ReadBigEndian<std::uint32_t>(p); }

// The 8-byte name field up to its first NUL.
std::string_view SectionName(const std::uint8_t* header) {
  const char* name = reinterpret_cast<const char*>(header);
  return std::string_view(name, strnlen(name, 8));
}

bool ReadWhole(CImageSource& image, std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  return image.ReadAt(offset, buffer, count) == count;
}

// The section's bytes are all inside the file.
bool InsideFile(std::uint32_t offset, std::uint32_t size, std::uint64_t fileSize) {
  return std::uint64_t{offset} + size <= fileSize;
}
}  // namespace

EFlashVariant VariantOfClockType(int clockType) {
  return IsVyeClockType(clockType) ? EFlashVariant::kBoard : EFlashVariant::kStandard;
}

std::size_t CMemoryImage::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  if (offset >= m_bytes.size()) return 0;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_bytes.size() - offset));
  std::memcpy(buffer, m_bytes.data() + offset, n);
  return n;
}

std::optional<CImageLayout> ReadImageLayout(CImageSource& image, EFlashVariant variant) {
  std::array<std::uint8_t, kSectionTableOffset> head{};
  if (!ReadWhole(image, 0, head.data(), kFileHeaderSize)) return std::nullopt;
  if (Be16(&head[0]) != kMagic) return std::nullopt;
  const std::uint16_t sections = Be16(&head[2]);
  if (Be16(&head[16]) == 0) return std::nullopt;
  // Whatever size the header gives, the optional header is 28 bytes and the sections follow it.
  if (!ReadWhole(image, kFileHeaderSize, head.data() + kFileHeaderSize, kOptionalHeaderSize))
    return std::nullopt;

  CImageLayout layout;
  bool hasText = false, hasData = false;
  for (std::uint32_t i = 0; i < sections; ++i) {
    std::array<std::uint8_t, kSectionHeaderSize> h{};
    if (!ReadWhole(image, kSectionTableOffset + std::uint64_t{i} * kSectionHeaderSize, h.data(), h.size()))
      return std::nullopt;
    const std::string_view name = SectionName(h.data());
    const std::uint32_t physical = Be32(&h[8]);
    const std::uint32_t size = Be32(&h[16]);
    const std::uint32_t offset = Be32(&h[20]);
    if (name == ".text") {
      layout.codeSize = size;
      layout.codeOffset = offset;
      hasText = true;
    } else if (name == ".data") {
      layout.dataSize = size;
      layout.dataOffset = offset;
      hasData = true;
    } else if (name == "fappli") {
      layout.flashSize = size;
      layout.flashBase = physical;
    }
  }
  if (variant == EFlashVariant::kStandard) {
    layout.flashBase = kStandardFlashBase;
    layout.flashSize = kStandardFlashSize;
  }

  // No code or no data: nothing to start, and the progress would divide by zero.
  if (!hasText || !hasData || layout.codeSize == 0 || layout.dataSize == 0) return std::nullopt;
  const std::uint64_t fileSize = image.Size();
  if (!InsideFile(layout.codeOffset, layout.codeSize, fileSize) ||
      !InsideFile(layout.dataOffset, layout.dataSize, fileSize))
    return std::nullopt;
  // Code then data inside the flash area, and the area inside the 32-bit address space (the
  // start address is read at base + 4).
  const std::uint64_t needed = std::uint64_t{layout.codeSize} + layout.dataSize;
  if (needed > layout.flashSize) return std::nullopt;
  if (std::uint64_t{layout.flashBase} + std::max<std::uint64_t>(layout.flashSize, 8) > 0x100000000ull)
    return std::nullopt;
  return layout;
}
