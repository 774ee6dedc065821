#pragma once
// The firmware image: a big-endian COFF object whose ".text" (code) and ".data" sections are
// written to the clock's flash, code first and data right after it. The board variants (clock
// types 6 and 7) take their flash area from the "fappli" section; every other type has a fixed
// one. The whole image is checked before anything is sent to the clock: a refused file must leave
// a clock in service untouched.
//
// Offsets and sizes are in bytes; addresses are the clock's 32-bit flash addresses.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

enum class EFlashVariant { kStandard, kBoard };

// Clock types 6 ("VYE_KOTA") and 7 ("VYE_PLN") are the board variants.
EFlashVariant VariantOfClockType(int clockType);

// Where the image's bytes are and where they go.
struct CImageLayout {
  std::uint32_t codeOffset = 0;  // file offset of the code
  std::uint32_t codeSize = 0;
  std::uint32_t dataOffset = 0;  // file offset of the data
  std::uint32_t dataSize = 0;
  std::uint32_t flashBase = 0;   // the code is written from here, the data right after it
  std::uint32_t flashSize = 0;   // size of the application flash area
};

// Random access to the image's bytes.
class CImageSource {
 public:
  virtual ~CImageSource() = default;
  virtual std::uint64_t Size() = 0;
  // Up to `count` bytes at `offset`; the number read (fewer at the end, 0 on failure).
  virtual std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) = 0;
};

// An image held in memory (tests, fuzzing).
class CMemoryImage final : public CImageSource {
 public:
  explicit CMemoryImage(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  std::uint64_t Size() override { return m_bytes.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override;

 private:
  std::span<const std::uint8_t> m_bytes;
};

// Reads every header and checks the image whole; nothing when it is refused. Refused: a file
// header shorter than 20 bytes, a magic other than 0x0185, an optional header size of 0, an
// optional header or a section header cut short, no code or no data (size 0), a section whose
// bytes lie beyond the end of the file, and code and data that do not fit in the flash area.
// When a section name occurs more than once the last header counts.
std::optional<CImageLayout> ReadImageLayout(CImageSource& image, EFlashVariant variant);

namespace image_format {
inline constexpr std::uint16_t kMagic = 0x0185;
inline constexpr std::size_t kFileHeaderSize = 20;
inline constexpr std::size_t kOptionalHeaderSize = 28;
inline constexpr std::size_t kSectionTableOffset = kFileHeaderSize + kOptionalHeaderSize;
inline constexpr std::size_t kSectionHeaderSize = 40;
inline constexpr std::uint32_t kStandardFlashBase = 0x300000;
inline constexpr std::uint32_t kStandardFlashSize = 0x100000;
}  // namespace image_format
