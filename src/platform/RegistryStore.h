#pragma once
// The one registry file of this user: $XDG_CONFIG_HOME/calvoran/registry.reg (by default
// ~/.config/calvoran/registry.reg), shared by every running instance and the clock simulator.
//
// Reads work on a cached copy that is reloaded whenever the file changed on disk. Every change is
// one transaction: under an advisory lock (flock on "registry.reg.lock" beside it) the file is
// read afresh, the change is applied to what is on disk now, and the result replaces the file
// atomically (temporary file in the same folder, fsync, rename). Another process's changes made
// in the meantime are thus kept.
//
// A file that cannot be parsed is copied beside it as "registry.reg.corrupt-<date>-<time>", the
// user is told once (which file, which line) through Prompts(), and the registry starts empty; a
// later change then replaces the file. A file damaged in places (a value cut off) keeps every key
// that reads whole: only the keys with a damaged line are dropped, the message names the lines
// skipped, and the copy is kept all the same. A file that cannot be written (read-only folder)
// is told once, with the file and the reason. A file that can be neither read nor kept is never written
// over: changes fail until it is repaired or removed. A missing file is an empty registry.
//
// Used from one thread (the user-interface thread); not safe for concurrent callers.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <sys/types.h>

#include "platform/RegistryTree.h"

class CRegistryStore {
 public:
  static CRegistryStore& Instance();

  // An explicit file (tests, tools); "" goes back to the file named by the environment.
  void SetPath(std::string path);
  // The file in use now: the explicit one, or the one the environment names at this moment.
  std::string Path() const;

  // The current content, reloaded first when the file changed on disk.
  const CRegistryTree& Read();

  // One change: `change` edits the fresh content and sets `changed` when there is something to
  // write. Its result (0 = success) is returned; otherwise the store's error code: 5 when the file
  // on disk must not be written over, 29 when it could not be written, 33 when the lock was not
  // obtained within 10 s.
  long Update(const std::function<long(CRegistryTree& tree, bool& changed)>& change);

 private:
  struct CStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const CStamp& o) const;
  };

  CRegistryStore() = default;
  void SwitchTo(const std::string& path);
  // Reads and parses the file; on a parse failure keeps a copy and tells the user once.
  void Load(const std::string& path);
  // A file that cannot be used, or (with `skippedLines`) one read only in part: a copy is kept,
  // the user told once. Without a copy the file is not written over.
  void HandleUnusable(const std::string& path, const std::string& bytes, const std::string& why,
                      bool canKeepCopy, const std::string& skippedLines = {});
  class CFileLock;
  long Transact(const std::string& path, CFileLock& lock,
                const std::function<long(CRegistryTree&, bool&)>& change);
  bool WriteFile(const std::string& path, const std::string& text);
  void ShowPendingMessage();
  void ReportWriteFailure(const std::string& path);  // once, until a write succeeds

  std::string m_explicitPath;
  std::string m_path;  // the file the cache belongs to
  bool m_valid = false;
  CStamp m_stamp;      // what the cache was read from
  std::uint64_t m_generation = 0;  // the lock file's change count the cache was read at
  bool m_generationKnown = false;
  CStamp m_reported;   // the unusable file the user was told about
  bool m_blocked = false;  // the file on disk may not be written over
  bool m_hasReported = false;
  bool m_reportedBlocked = false;  // no copy of it could be made
  std::string m_pendingMessage;  // shown once the lock is released
  int m_writeError = 0;          // errno of the last failed write
  bool m_writeFailureTold = false;
  CRegistryTree m_tree;
};
