/*
 * Keeps one in-memory CRegistryTree of the registry file and writes changes back to it. Read
 * reloads the cache whenever the file's stamp (device, inode, size, modification and change times)
 * differs from the one it was loaded at. Update locks a ".lock" file beside the registry and
 * reloads unless both the stamp and a change counter in that lock file still match. It then
 * applies the caller's change and, if the change reports one, replaces the file through a
 * temporary file and bumps the counter. An unreadable or partly damaged file is reported once per
 * distinct file and kept aside when possible; messages appear only after the lock is released.
 */
#include "platform/RegistryStore.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Prompts.h"
#include "platform/RegistryFile.h"
#include "res/StringTable.h"

namespace {
// The same numbers as ERROR_ACCESS_DENIED, ERROR_WRITE_FAULT and ERROR_LOCK_VIOLATION in
// Registry.h.
constexpr long kAccessDenied = 5;
constexpr long kWriteFault = 29;
constexpr long kLockViolation = 33;

// The base folder is an absolute XDG_CONFIG_HOME, else HOME, else the password entry's home
// folder, else the working folder. With HOME=/home/u and no XDG_CONFIG_HOME, this gives
// /home/u/.config/calvoran/registry.reg.
std::string EnvironmentPath() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;  // a relative XDG_CONFIG_HOME is to be ignored
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = getpwuid(getuid());
      home = pw ? pw->pw_dir : nullptr;
    }
    base = std::string(home ? home : ".") + "/.config";
  }
  return base + "/calvoran/registry.reg";
}

// "a/b/registry.reg" gives "a/b", "/registry.reg" gives "/", and a bare name gives ".".
std::string Folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p, new folders private to the user.
bool MakeFolders(const std::string& folder) {
  // Calls mkdir on each prefix that ends before a '/' and on the whole path. pos starts at 1 so a
  // leading "/" is not a prefix of its own. EEXIST is accepted at each step, so the final stat
  // checks that the last part is a folder and not a file.
  for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
    if (pos != folder.size() && folder[pos] != '/') continue;
    std::string part = folder.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  // write may take fewer bytes than asked, so the loop carries on from where it stopped, and it
  // retries after a signal.
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Holds the registry's lock file for one transaction.
class CRegistryStore::CFileLock {
 public:
  explicit CFileLock(const std::string& path) {
    // Created with mode 0600 if absent; the same file also holds the generation in its first eight
    // bytes.
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
      m_error = errno;
      return;
    }
    // Bounded wait: a stopped instance that holds the lock must not freeze this one.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls without blocking, pausing 50, 100, 200 and then 400 microseconds between tries until
    // the 10-second deadline. Only EWOULDBLOCK past the deadline counts as a timeout; any other
    // flock error fails at once.
    useconds_t pause = 50;
    while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) {
        m_timedOut = errno == EWOULDBLOCK;
        m_error = errno;
        close(m_fd);
        m_fd = -1;
        return;
      }
      usleep(pause);
      pause = pause < 400 ? pause * 2 : 400;
    }
  }
  ~CFileLock() {
    if (m_fd >= 0) close(m_fd);  // closing releases the lock
  }
  CFileLock(const CFileLock&) = delete;
  CFileLock& operator=(const CFileLock&) = delete;
  bool Held() const { return m_fd >= 0; }
  bool TimedOut() const { return m_timedOut; }
  int Error() const { return m_error; }  // errno when not held

  // The number of changes written under this lock so far, kept in the lock file itself: a
  // process whose cache was loaded at the current count need not read the file again.
  std::uint64_t Generation() const {
    // A lock file shorter than eight bytes, such as a newly created one, reads as generation 0.
    // The count is stored little-endian.
    unsigned char b[8] = {};
    if (pread(m_fd, b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) return 0;
    std::uint64_t g = 0;
    for (int i = 7; i >= 0; --i) g = (g << 8) | b[i];
    return g;
  }
  void SetGeneration(std::uint64_t g) {
    unsigned char b[8];
    // Writes the count little-endian over the first eight bytes, the layout that Generation reads.
    for (auto& byte : b) {
      byte = static_cast<unsigned char>(g);
      g >>= 8;
    }
    (void)!pwrite(m_fd, b, sizeof b, 0);
  }

 private:
  int m_fd = -1;
  bool m_timedOut = false;
  int m_error = 0;
};

namespace {
// Where and why the file stops reading.
std::string AtLine(const CRegParseError& error) {
  return FormatString(kStrRegistryAtLine, std::to_string(error.line), error.reason);
}

// Writes bytes to path.corrupt-<local time> or, when that name is taken, to the same name with -2
// up to -99; O_EXCL never overwrites an existing file. The data is fsynced before the name is
// returned. On a write failure the partial copy is unlinked, and every failure, including 99 taken
// names, returns an empty name.
std::string KeepCopy(const std::string& path, const std::string& bytes) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 1; n < 100; ++n) {
    std::string name = path + ".corrupt-" + stamp;
    if (n > 1) name += "-" + std::to_string(n);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok) {
      unlink(name.c_str());
      return {};
    }
    return name;
  }
  return {};
}
}  // namespace

bool CRegistryStore::CStamp::operator==(const CStamp& o) const {
  // Every field must match. ctime is included, so a rewrite that restores both size and mtime
  // still counts as a change.
  return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
         mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
         ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

namespace {
template <class Stamp>
Stamp StampOf(const struct stat& st) {
  Stamp s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  s.ctime = st.st_ctim;
  return s;
}
}  // namespace

CRegistryStore& CRegistryStore::Instance() {
  static CRegistryStore store;
  return store;
}

void CRegistryStore::SetPath(std::string path) { m_explicitPath = std::move(path); }

std::string CRegistryStore::Path() const {
  return m_explicitPath.empty() ? EnvironmentPath() : m_explicitPath;
}

void CRegistryStore::SwitchTo(const std::string& path) {
  // Drops every cached result tied to the old path, including the reported-file state and the
  // write block, so the new file is judged afresh.
  m_path = path;
  m_valid = false;
  m_stamp = {};
  m_reported = {};
  m_hasReported = false;
  m_generationKnown = false;
  m_blocked = false;
  m_tree.root.values.clear();
  m_tree.root.children.clear();
}

const CRegistryTree& CRegistryStore::Read() {
  std::string path = Path();
  if (path != m_path) SwitchTo(path);
  struct stat st;
  CStamp now;
  // When stat fails the stamp stays default-built. That matches the empty stamp Load leaves for a
  // missing file, so an absent file is not reloaded on each Read.
  if (stat(path.c_str(), &st) == 0) now = StampOf<CStamp>(st);
  if (!m_valid || !(now == m_stamp)) {
    Load(path);
    m_generationKnown = false;  // read without the lock: not known which change it holds
    // A load can queue a warning; Read holds no lock, so the warning is shown here.
    ShowPendingMessage();
  }
  return m_tree;
}

void CRegistryStore::Load(const std::string& path) {
  m_tree.root.values.clear();
  m_tree.root.children.clear();
  m_valid = true;
  m_blocked = false;
  m_stamp = {};

  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The cache stays valid with an empty tree and an empty stamp.
    if (errno == ENOENT) return;  // no file yet: an empty registry
    std::string why = std::strerror(errno);
    struct stat st;
    // Other open failures still take the stamp when stat works, so the same file is later
    // recognised as already reported. No copy can be kept, because no bytes were read.
    if (stat(path.c_str(), &st) == 0) m_stamp = StampOf<CStamp>(st);
    HandleUnusable(path, {}, why, false);
    return;
  }
  struct stat st;
  std::string bytes;
  std::string why;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else {
    m_stamp = StampOf<CStamp>(st);
    switch (ReadRegistryFile(fd, st, bytes)) {
      case ERegFileRead::kRead: break;
      case ERegFileRead::kNotRegular: why = LoadString(kStrRegistryNotRegular); break;
      case ERegFileRead::kTooLarge: why = LoadString(kStrRegistryTooLarge); break;
      case ERegFileRead::kFailed: why = std::strerror(errno); break;
    }
  }
  close(fd);
  if (!why.empty()) {
    HandleUnusable(path, {}, why, false);
    return;
  }
  CRegParseError error;
  std::vector<int> skipped;
  if (!ParseRegistryTextKeepingWhole(bytes, m_tree, error, skipped)) {
    // No REGEDIT4 header: the tree is emptied, and the report may keep the bytes aside.
    m_tree.root.values.clear();
    m_tree.root.children.clear();
    HandleUnusable(path, bytes, AtLine(error), true);
  } else if (error.line != 0) {
    // Damaged in places: the keys that read whole are kept, the file is kept aside as it was.
    HandleUnusable(path, bytes, AtLine(error), true, DescribeLines(skipped));
  }
}

void CRegistryStore::HandleUnusable(const std::string& path, const std::string& bytes,
                                    const std::string& why, bool canKeepCopy,
                                    const std::string& skippedLines) {
  // A file with the same stamp was reported before, so the earlier block decision is reused and no
  // second message is queued.
  if (m_hasReported && m_stamp == m_reported) {
    m_blocked = m_reportedBlocked;  // already told; the same file is still there
    return;
  }
  std::string copy = canKeepCopy ? KeepCopy(path, bytes) : std::string();
  // errno is read right after KeepCopy fails, before anything else can change it.
  std::string copyError = canKeepCopy && copy.empty() ? std::strerror(errno) : "";
  const bool partly = !skippedLines.empty();
  std::string text = partly ? FormatString(kStrRegistryDamaged, path, why) +
                                 FormatString(kStrRegistryLinesSkipped, skippedLines)
                           : FormatString(kStrRegistryUnreadable, path, why);
  const std::string untouched = FormatString(kStrRegistryLeftAsItIs, kAppName);
  if (!copy.empty() && partly)
    text += FormatString(kStrRegistryKeptAs, copy);
  else if (!copy.empty())
    text += FormatString(kStrRegistryKeptAsEmpty, copy, kAppName);
  else if (canKeepCopy)
    text += FormatString(kStrRegistryNoCopy, copyError) + untouched;
  else
    text += untouched;
  m_reported = m_stamp;
  m_hasReported = true;
  // Writing stays allowed only when the bad file was kept aside, because the next write replaces
  // that file. Without a copy, Transact refuses every change with kAccessDenied.
  m_reportedBlocked = copy.empty();
  m_blocked = m_reportedBlocked;
  m_pendingMessage = std::move(text);
}

void CRegistryStore::ShowPendingMessage() {
  if (m_pendingMessage.empty()) return;
  // The text is cleared before the box opens, so a call made while the box is up does not show it
  // again.
  std::string text = std::move(m_pendingMessage);
  m_pendingMessage.clear();
  Prompts().MessageBox(text, {}, MB_OK | MB_ICONWARNING);
}

long CRegistryStore::Update(const std::function<long(CRegistryTree&, bool&)>& change) {
  std::string path = Path();
  if (path != m_path) SwitchTo(path);
  // Without the folder no lock file can be made, so this fails as a write fault and the message is
  // shown at once.
  if (!MakeFolders(Folder(path))) {
    m_writeError = errno;
    ReportWriteFailure(path);
    ShowPendingMessage();
    return kWriteFault;
  }
  long rc = 0;
  {
    CFileLock lock(path + ".lock");
    if (lock.Held()) {
      rc = Transact(path, lock, change);
    } else if (lock.TimedOut()) {
      return kLockViolation;
    } else {
      // The lock file lives beside the registry: a folder that cannot take it cannot take the
      // registry either (a read-only configuration folder).
      m_writeError = lock.Error();
      ReportWriteFailure(path);
      rc = kWriteFault;
    }
  }
  ShowPendingMessage();  // never hold the lock while the user reads a box
  return rc;
}

long CRegistryStore::Transact(const std::string& path, CFileLock& lock,
                              const std::function<long(CRegistryTree&, bool&)>& change) {
  // Work on what is on disk now. The cache will do only when no change was written under the
  // lock since it was loaded and the file is still the one it was loaded from (a hand edit).
  const std::uint64_t generation = lock.Generation();
  struct stat st;
  CStamp now;
  if (stat(path.c_str(), &st) == 0) now = StampOf<CStamp>(st);
  // Reload when the cache is invalid, when Read loaded it without the lock, when another process
  // wrote since (the generation moved), or when the file was replaced by hand. For example, a
  // cache loaded at generation 4 reloads once another instance's write has left 5 in the lock
  // file.
  if (!m_valid || !m_generationKnown || m_generation != generation || !(now == m_stamp)) {
    Load(path);
    m_generation = generation;
    m_generationKnown = true;
  }
  // A damaged file that could not be kept aside refuses every change.
  if (m_blocked) return kAccessDenied;
  bool changed = false;
  // The change works on the cached tree directly and sets changed when something must be written.
  long rc = change(m_tree, changed);
  if (rc != 0) {
    m_valid = false;  // the change may have been left half done: reload on the next read
    return rc;
  }
  // With nothing changed there is no write and the generation stays, so other processes keep their
  // caches.
  if (changed) {
    if (!WriteFile(path, FormatRegistryText(m_tree))) {
      m_valid = false;
      ReportWriteFailure(path);
      return kWriteFault;
    }
    // After a successful write, the next write failure is reported again.
    m_writeFailureTold = false;
    // Bumped only after the rename, so a process that sees the new count also finds the new file.
    lock.SetGeneration(generation + 1);
    m_generation = generation + 1;
  }
  return 0;
}

void CRegistryStore::ReportWriteFailure(const std::string& path) {
  // Only one write-failure message is queued until a write succeeds. EIO is used when no errno was
  // recorded.
  if (m_writeFailureTold) return;
  m_writeFailureTold = true;
  m_pendingMessage = FormatString(kStrRegistryUnwritable, path,
                                  std::strerror(m_writeError != 0 ? m_writeError : EIO));
}

bool CRegistryStore::WriteFile(const std::string& path, const std::string& text) {
  // The temporary file sits in the same folder as the target, so rename replaces the registry in
  // one step, and a reader sees either the old text or the new one.
  std::string temp = path + ".tmp-XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    m_writeError = errno;
    return false;
  }
  struct stat old;
  // The existing file's permission bits carry over; a new file gets 0600.
  mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0600;
  // fsync runs before rename, so the data reaches the disk before the rename makes it the
  // registry.
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text.data(), text.size()) && fsync(fd) == 0;
  if (!ok) m_writeError = errno;
  if (close(fd) != 0 && ok) {
    m_writeError = errno;
    ok = false;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    m_writeError = errno;
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  struct stat st;
  // The stamp of this process's own write is taken so that the next Read does not reload it. If
  // stat fails, the cache is marked invalid instead.
  if (stat(path.c_str(), &st) == 0) {
    m_stamp = StampOf<CStamp>(st);
  } else {
    m_valid = false;
  }
  return true;
}
