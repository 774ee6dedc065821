#pragma once
// A file held with no sharing: flock(LOCK_EX | LOCK_NB) is taken right after opening and kept
// until Close(), so a second opener, in this process or another, is refused instead of writing
// over the first one's data. Used for the alarm log and the firmware image.
//
// Offsets and lengths are in bytes. Every failing call records an errno value in LastError().

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CExclusiveFile {
 public:
  enum : unsigned {
    kRead = 0x1,
    kWrite = 0x2,
    kCreate = 0x4,    // create it when missing (mode 0644 less the umask)
    kTruncate = 0x8,  // cut to length 0, but only once the lock is ours
    // Only a regular file: a folder, device, pipe or socket is refused without being opened
    // for good (RefusedType() says which), so nothing reads from /dev/zero or blocks on a pipe.
    kRegularOnly = 0x10,
  };

  CExclusiveFile() = default;
  ~CExclusiveFile();  // closes
  CExclusiveFile(const CExclusiveFile&) = delete;
  CExclusiveFile& operator=(const CExclusiveFile&) = delete;
  CExclusiveFile(CExclusiveFile&& other) noexcept;
  CExclusiveFile& operator=(CExclusiveFile&& other) noexcept;

  // Opens and locks; false (and closed) when the file cannot be opened or another holder has it.
  bool Open(const std::string& path, unsigned flags);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  int LastError() const { return m_lastError; }
  // The file type (S_IFDIR, S_IFCHR, S_IFIFO ...) of a path kRegularOnly refused, else 0.
  unsigned RefusedType() const { return m_refusedType; }
  // False when the open file is no longer the one at the path it was opened with: deleted,
  // renamed away or replaced. True when not open.
  bool StillAtPath();

  // Current length, -1 on failure.
  std::int64_t Size();
  // Reads up to `count` bytes at `offset`; returns the number read (0 at the end), -1 on failure.
  long ReadAt(std::uint64_t offset, char* buffer, std::size_t count);
  // Writes all of `data` at `offset` (retrying short writes); false when not all was written.
  bool WriteAt(std::uint64_t offset, std::string_view data);
  bool Truncate(std::uint64_t length);
  // Forces the written data to the disk, so a power cut keeps it.
  bool Sync();

 private:
  bool Fail();  // records errno, returns false

  int m_fd = -1;
  int m_lastError = 0;
  unsigned m_refusedType = 0;
  std::string m_path;
};
