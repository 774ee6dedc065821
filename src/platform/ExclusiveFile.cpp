/*
 * Wraps a POSIX descriptor held under an exclusive non-blocking flock. Open() checks the file
 * type, opens, checks again through fstat, takes the lock, and only then truncates, so data owned
 * by another holder is never cut. Every other call works by offset (pread/pwrite), retries on
 * EINTR and records errno through Fail(). Close() drops the descriptor and the lock together, and
 * a move hands the descriptor over.
 */
#include "platform/ExclusiveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

CExclusiveFile::~CExclusiveFile() { Close(); }

// The source is left at -1, so its destructor closes nothing.
CExclusiveFile::CExclusiveFile(CExclusiveFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_lastError(other.m_lastError),
      m_refusedType(other.m_refusedType),
      m_path(std::move(other.m_path)) {}

CExclusiveFile& CExclusiveFile::operator=(CExclusiveFile&& other) noexcept {
  if (this != &other) {
    // Our own file and lock are released before the other object's are taken over.
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_lastError = other.m_lastError;
    m_refusedType = other.m_refusedType;
    m_path = std::move(other.m_path);
  }
  return *this;
}

bool CExclusiveFile::Fail() {
  m_lastError = errno;
  return false;
}

bool CExclusiveFile::Open(const std::string& path, unsigned flags) {
  Close();
  m_lastError = 0;
  m_refusedType = 0;
  const bool regularOnly = (flags & kRegularOnly) != 0;
  auto refused = [this](mode_t type) {
    m_refusedType = static_cast<unsigned>(type & S_IFMT);
    m_lastError = S_ISDIR(type) ? EISDIR : EINVAL;
    return false;
  };
  if (regularOnly) {
    // The stat before opening refuses a FIFO or device before open() could block on it. A failed
    // stat, such as for a missing file, falls through so that kCreate can make the file.
    struct stat before{};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
      return refused(before.st_mode);
  }
  int mode = O_RDONLY;
  if ((flags & kRead) && (flags & kWrite))
    mode = O_RDWR;
  else if (flags & kWrite)
    mode = O_WRONLY;
  if (flags & kCreate) mode |= O_CREAT;
  // O_TRUNC is not passed: it would cut a file another instance holds before we learn it does.
  int fd;
  do {
    // Non-blocking open: whatever took the path's place since the check must not hang us.
    fd = ::open(path.c_str(), mode | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0), 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail();

  struct stat st{};
  // The fstat check catches a path that was replaced between the stat and the open. Directories
  // are refused even without kRegularOnly.
  if (::fstat(fd, &st) == 0 && (S_ISDIR(st.st_mode) || (regularOnly && !S_ISREG(st.st_mode)))) {
    ::close(fd);
    return refused(st.st_mode);
  }
  int r;
  do {
    // LOCK_NB makes a second opener fail at once with EWOULDBLOCK instead of waiting for the
    // holder.
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r < 0 && errno == EINTR);
  if (r < 0) {
    m_lastError = errno;  // EWOULDBLOCK: someone else holds it
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_path = path;
  // The truncate's error is kept across Close() so that LastError() reports it.
  if ((flags & kTruncate) && !Truncate(0)) {
    int e = m_lastError;
    Close();
    m_lastError = e;
    return false;
  }
  return true;
}

void CExclusiveFile::Close() {
  if (m_fd >= 0) {
    ::close(m_fd);  // releases the lock with the last descriptor of this open file
    m_fd = -1;
  }
}

bool CExclusiveFile::StillAtPath() {
  if (m_fd < 0) return true;
  struct stat held{};
  struct stat there{};
  if (::fstat(m_fd, &held) != 0) return Fail();
  // A link count of 0 means the file was deleted. A failed stat means nothing is at the path now.
  // Otherwise the device and inode must match, so a replacement file at the same path gives false.
  if (held.st_nlink == 0) return false;
  if (::stat(m_path.c_str(), &there) != 0) return false;
  return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

std::int64_t CExclusiveFile::Size() {
  struct stat st{};
  if (m_fd < 0) {
    m_lastError = EBADF;
    return -1;
  }
  if (::fstat(m_fd, &st) != 0) {
    Fail();
    return -1;
  }
  return static_cast<std::int64_t>(st.st_size);
}

long CExclusiveFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t count) {
  if (m_fd < 0) {
    m_lastError = EBADF;
    return -1;
  }
  ssize_t n;
  do {
    n = ::pread(m_fd, buffer, count, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    Fail();
    return -1;
  }
  return static_cast<long>(n);
}

bool CExclusiveFile::WriteAt(std::uint64_t offset, std::string_view data) {
  if (m_fd < 0) {
    m_lastError = EBADF;
    return false;
  }
  std::size_t done = 0;
  // Each pwrite resumes at offset + done after a short write. A zero return is reported as EIO so
  // the loop cannot spin forever.
  while (done < data.size()) {
    ssize_t n = ::pwrite(m_fd, data.data() + done, data.size() - done,
                         static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail();
    }
    if (n == 0) {
      m_lastError = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool CExclusiveFile::Truncate(std::uint64_t length) {
  if (m_fd < 0) {
    m_lastError = EBADF;
    return false;
  }
  int r;
  do {
    r = ::ftruncate(m_fd, static_cast<off_t>(length));
  } while (r < 0 && errno == EINTR);
  // Gives true on success; otherwise Fail() records errno and gives false.
  return r == 0 || Fail();
}

bool CExclusiveFile::Sync() {
  if (m_fd < 0) {
    m_lastError = EBADF;
    return false;
  }
  int r;
  do {
    r = ::fdatasync(m_fd);
  } while (r < 0 && errno == EINTR);
  // Files on systems that cannot sync (some pseudo file systems) still hold what was written.
  return r == 0 || errno == EINVAL || errno == EROFS || Fail();
}
