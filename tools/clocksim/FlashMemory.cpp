/*
 * Models a sparse NOR flash. Pages of 4096 bytes are created on the first write and start erased
 * at 0xFF, and reads of absent pages give 0xFF. Writes AND into the existing bytes and mark
 * per-byte written bits, while erases drop whole pages or reset part of one. WrittenSpan scans
 * those bits, and Dump saves a given span or that one to a file.
 */
#include "FlashMemory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Only Write calls this, so reads never allocate a page.
CFlashMemory::CPage& CFlashMemory::PageFor(std::uint32_t address) {
  auto& page = m_pages[address / kPageSize];
  if (!page) {
    page = std::make_unique<CPage>();
    // The erased state is 0xFF, not the zeros the new page starts with; the written bits start
    // clear.
    std::memset(page->bytes, 0xFF, kPageSize);
  }
  return *page;
}

void CFlashMemory::Erase(std::uint32_t address, std::uint32_t size) {
  // 64-bit end: an erase may reach the top of the address space.
  const std::uint64_t end = static_cast<std::uint64_t>(address) + size;
  for (std::uint64_t a = address; a < end;) {
    const auto pageNo = static_cast<std::uint32_t>(a / kPageSize);
    const std::uint64_t pageStart = static_cast<std::uint64_t>(pageNo) * kPageSize;
    const std::uint64_t pageEnd = pageStart + kPageSize;
    const auto it = m_pages.find(pageNo);
    if (it != m_pages.end()) {
      // A fully covered page is dropped, which also clears its written bits. Erase(0x1800, 0x1000)
      // covers only part of page 1 and part of page 2, so both are edited byte by byte.
      if (a == pageStart && end >= pageEnd) {
        m_pages.erase(it);
      } else {
        for (std::uint64_t i = a; i < end && i < pageEnd; ++i) {
          it->second->bytes[i - pageStart] = 0xFF;
          it->second->written.reset(static_cast<std::size_t>(i - pageStart));
        }
      }
    }
    // After the first page, every step starts on a page boundary; a size of 0 skips the loop.
    a = pageEnd;
  }
}

void CFlashMemory::Write(std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = address;
  for (std::uint8_t b : bytes) {
    CPage& page = PageFor(a);
    // Bits can only be cleared: writing 0x0F over 0xF0 leaves 0x00 until an erase.
    page.bytes[a % kPageSize] &= b;
    // A byte counts as written even when the write left it unchanged.
    page.written.set(a % kPageSize);
    ++a;  // wraps at 4 GiB like the processor's address counter
  }
}

std::uint8_t CFlashMemory::ReadByte(std::uint32_t address) const {
  const auto it = m_pages.find(address / kPageSize);
  return it == m_pages.end() ? 0xFF : it->second->bytes[address % kPageSize];
}

std::uint32_t CFlashMemory::ReadLong(std::uint32_t address) const {
  std::uint32_t v = 0;
  // Bytes 12 34 56 78 give 0x12345678; the address wraps past 0xFFFFFFFF.
  for (std::uint32_t i = 0; i < 4; ++i) v = v << 8 | ReadByte(address + i);
  return v;
}

// The map is ordered by page number, so the first set bit found is the lowest. Gaps that were
// never written inside the span are still included.
std::optional<CFlashMemory::CSpan> CFlashMemory::WrittenSpan() const {
  std::optional<std::uint64_t> low, high;
  for (const auto& [pageNo, page] : m_pages) {
    // A page can exist with no written bits after a partial erase.
    if (page->written.none()) continue;
    const std::uint64_t base = static_cast<std::uint64_t>(pageNo) * kPageSize;
    for (std::size_t i = 0; i < kPageSize; ++i) {
      if (page->written.test(i)) {
        if (!low) low = base + i;
        high = base + i;
      }
    }
  }
  if (!low) return std::nullopt;
  return CSpan{static_cast<std::uint32_t>(*low), static_cast<std::uint32_t>(*high - *low + 1)};
}

std::vector<std::uint8_t> CFlashMemory::Read(std::uint32_t address, std::uint32_t size) const {
  std::vector<std::uint8_t> out(size);
  for (std::uint32_t i = 0; i < size; ++i) out[i] = ReadByte(address + i);
  return out;
}

bool CFlashMemory::Dump(const std::string& path, std::optional<CSpan> span, std::string& error) const {
  if (!span) span = WrittenSpan();
  // A span passed in is limited by its caller, so this mainly bounds the written span.
  if (span && span->size > kMaxDump) {
    error = "a dump is limited to 64 MiB";
    return false;
  }
  const std::vector<std::uint8_t> bytes = span ? Read(span->address, span->size) : std::vector<std::uint8_t>{};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // errno is saved before fclose can change it, and the message uses fclose's errno only when the
  // write itself succeeded.
  const int saved = errno;
  if (std::fclose(f) != 0 || !ok) {
    error = path + ": " + std::strerror(ok ? errno : saved);
    return false;
  }
  return true;
}
