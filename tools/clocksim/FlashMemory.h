#pragma once
// The clock's flash as the monitor sees it: 32-bit addresses, erased bytes read 0xFF, and a write
// can only clear bits (new = old AND written), as on NOR flash; only an erase sets them again.
// Kept sparse, in 4 KiB pages, so a multi-megabyte address space costs only what was touched.

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFlashMemory {
 public:
  static constexpr std::uint32_t kPageSize = 4096;
  static constexpr std::uint32_t kMaxDump = 64u << 20;

  void Erase(std::uint32_t address, std::uint32_t size);
  void Write(std::uint32_t address, const std::vector<std::uint8_t>& bytes);
  std::uint8_t ReadByte(std::uint32_t address) const;
  std::uint32_t ReadLong(std::uint32_t address) const;  // big-endian, as the clock's processor

  // The span from the lowest to the highest byte ever written since its last erase; nothing when
  // no byte is.
  struct CSpan {
    std::uint32_t address;
    std::uint32_t size;
  };
  std::optional<CSpan> WrittenSpan() const;
  std::vector<std::uint8_t> Read(std::uint32_t address, std::uint32_t size) const;
  // Raw bytes of `size` from `address` into `path`; without a span, the written span (an empty file
  // when nothing was written). False with `error` set when the file cannot be written.
  bool Dump(const std::string& path, std::optional<CSpan> span, std::string& error) const;

 private:
  struct CPage {
    std::uint8_t bytes[kPageSize];
    std::bitset<kPageSize> written;
  };
  CPage& PageFor(std::uint32_t address);

  std::map<std::uint32_t, std::unique_ptr<CPage>> m_pages;  // by page number
};
