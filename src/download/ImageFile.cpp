/*
 * Presents an exclusively held, read-only file as an image source with a cursor: ReadAt loops
 * until it has all the bytes, reaches the end or fails, and Read takes bytes from the position set
 * by Seek and moves past what it got.
 */
#include "download/ImageFile.h"

bool CImageFile::Open(const std::string& path) {
  m_position = 0;
  return !path.empty() && m_file.Open(path, CExclusiveFile::kRead | CExclusiveFile::kRegularOnly);
}

std::uint64_t CImageFile::Size() {
  const std::int64_t size = m_file.Size();
  // A failed size query is reported as 0, so the bounds check refuses every section.
  return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

std::size_t CImageFile::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) {
  // A short read is retried: only the end of the file (or a failure) stops it.
  std::size_t done = 0;
  while (done < count) {
    const long n = m_file.ReadAt(offset + done, reinterpret_cast<char*>(buffer) + done, count - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t CImageFile::Read(std::uint8_t* buffer, std::size_t count) {
  const std::size_t n = ReadAt(m_position, buffer, count);
  m_position += n;
  return n;
}
