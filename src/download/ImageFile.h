#pragma once
// The firmware image file, held with no sharing while the download runs, read at a position that
// moves on as chunks are taken.

#include <cstddef>
#include <cstdint>
#include <string>

#include "download/FirmwareImage.h"
#include "platform/ExclusiveFile.h"

class CImageFile final : public CImageSource {
 public:
  // Read-only and exclusive; false when it cannot be opened or someone else holds it.
  bool Open(const std::string& path);
  void Close() { m_file.Close(); }
  bool IsOpen() const { return m_file.IsOpen(); }

  std::uint64_t Size() override;
  std::size_t ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) override;

  void Seek(std::uint64_t offset) { m_position = offset; }
  // Up to `count` bytes from the current position, which moves past them.
  std::size_t Read(std::uint8_t* buffer, std::size_t count);

 private:
  CExclusiveFile m_file;
  std::uint64_t m_position = 0;
};
