/*
 * Exercises the registry calls against a REGEDIT4 file on disk. Each test points the store at a
 * file in a fresh temporary folder and drives keys through HKEY handles with RegCreateKeyEx,
 * RegOpenKeyEx, RegSetValueEx, RegQueryValueEx, the enumerators, RegDeleteKey and RegCloseKey. It
 * then checks both the return codes and the file text. Restart drops what was read, so later calls
 * see the file as a new process would. Error boxes go to the scripted prompt service held by the
 * fixture, so tests can count them and read their text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/Prompts.h"
#include "platform/Registry.h"

namespace {
constexpr const char* kBase = "SOFTWARE\\Brevanne\\Calvoran\\1.0.0.1";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete before the next line runs.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Names in the folder, skipping any that start with a dot, which covers "." and "..". The list is
// empty if the folder cannot be opened.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(d);
  }
  return names;
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the name must sit in a writable array.
    char dir[] = "/tmp/calvoran-registry-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
    m_file = m_dir + "/registry.reg";
    // Every registry call in the test then reads and writes this file.
    RegSetStorePath(m_file);
  }
  void TearDown() override {
    // Resetting the path keeps later tests from using a folder that is about to be removed.
    RegSetStorePath("");
    std::system(("rm -rf '" + m_dir + "'").c_str());
  }
  // As a newly started process sees the file: nothing cached.
  void Restart() {
    // A call made while pointed at a file that does not exist replaces whatever was cached for
    // m_file, so the next call reads it afresh.
    RegSetStorePath(m_dir + "/elsewhere.reg");
    RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, nullptr, nullptr);
    RegSetStorePath(m_file);
  }
  std::vector<std::string> SubKeys(HKEY key) {
    std::vector<std::string> names;
    char name[260];
    // Stops at the first code other than ERROR_SUCCESS, normally ERROR_NO_MORE_ITEMS. size is
    // reset on each pass because every call overwrites it with the name length.
    for (std::uint32_t i = 0;; ++i) {
      std::uint32_t size = sizeof name;
      if (RegEnumKeyEx(key, i, name, &size) != ERROR_SUCCESS) break;
      // On success size holds the name length without its NUL.
      names.emplace_back(name, size);
    }
    return names;
  }
  HKEY Create(const std::string& path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS) << path;
    return key;
  }
  static long SetString(HKEY key, const char* name, std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    // The stored size includes the NUL: "abc" stores 4 bytes.
    data.push_back(0);
    return RegSetValueEx(key, name, REG_SZ, data.data(), static_cast<std::uint32_t>(data.size()));
  }

  // Lives for the whole test in place of Prompts(), so registry error boxes are recorded in shown
  // rather than displayed.
  CScriptedPrompts m_prompts;
  std::string m_dir;
  std::string m_file;
};

TEST_F(RegistryTest, CreatesIntermediateKeysAndListsSubKeysInStoredOrder) {
  std::uint32_t disposition = 0;
  HKEY beta = nullptr;
  // The first creation reports REG_CREATED_NEW_KEY and makes every missing key above beta.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kBase) + "\\beta", &beta,
                           KEY_ALL_ACCESS, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(Create(std::string(kBase) + "\\alpha"));
  RegCloseKey(Create(std::string(kBase) + "\\empty"));
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kBase) + "\\beta", &again,
                           KEY_ALL_ACCESS, &disposition),
            ERROR_SUCCESS);
  // Creating an existing key opens it and says so.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(SetString(beta, "LogFile", "/var/log/b.his"), ERROR_SUCCESS);

  Restart();
  HKEY base = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBase, KEY_READ, &base), ERROR_SUCCESS);
  // Sub-keys come back in the order they were created, not sorted.
  EXPECT_EQ(SubKeys(base), (std::vector<std::string>{"beta", "alpha", "empty"}));
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, &software), ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(software), (std::vector<std::string>{"Brevanne"}));
  // Handles opened below another handle reach the same key.
  HKEY viaBase = nullptr;
  // A path relative to an open handle reaches the same key as the full path.
  ASSERT_EQ(RegOpenKeyEx(base, "beta", KEY_READ, &viaBase), ERROR_SUCCESS);
  char buf[260];
  std::uint32_t size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(viaBase, "LogFile", nullptr, reinterpret_cast<std::uint8_t*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buf, "/var/log/b.his");
  // Each handle is closed once, including the second handle to beta.
  for (HKEY k : {beta, again, base, software, viaBase}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueryFillsOnlyABufferThatHoldsTheWholeValue) {
  HKEY key = Create("A");
  ASSERT_EQ(SetString(key, "v", "abc"), ERROR_SUCCESS);  // 4 bytes with its NUL
  struct CCase {
    const char* legend;
    const char* name;
    bool withBuffer;
    std::uint32_t size;
    long result;
    std::uint32_t sizeAfter;
  };
  // A buffer that is too small gets ERROR_MORE_DATA, with size set to the 4 bytes needed. A null
  // buffer returns only the size. A missing value leaves size as passed.
  const CCase cases[] = {
      {"exact fit", "v", true, 4, ERROR_SUCCESS, 4},
      {"room to spare", "v", true, 40, ERROR_SUCCESS, 4},
      {"one byte short", "v", true, 3, ERROR_MORE_DATA, 4},
      {"size only", "v", false, 0, ERROR_SUCCESS, 4},
      {"absent value", "w", true, 40, ERROR_FILE_NOT_FOUND, 40},
  };
  for (const auto& c : cases) {
    std::uint8_t buf[40];
    // The 0xEE fill shows whether a failed call wrote into the buffer.
    std::fill(std::begin(buf), std::end(buf), 0xEE);
    std::uint32_t size = c.size;
    std::uint32_t type = 0;
    EXPECT_EQ(RegQueryValueEx(key, c.name, &type, c.withBuffer ? buf : nullptr, &size), c.result)
        << c.legend;
    EXPECT_EQ(size, c.sizeAfter) << c.legend;
    if (c.result == ERROR_SUCCESS && c.withBuffer) {
      EXPECT_EQ(type, REG_SZ) << c.legend;
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), std::string("abc\0", 4)) << c.legend;
    } else {
      EXPECT_EQ(buf[0], 0xEE) << c.legend << ": buffer touched";
    }
  }
  RegCloseKey(key);
}

TEST_F(RegistryTest, StoredBytesComeBackExactly) {
  HKEY key = Create(std::string(kBase) + "\\p");
  const std::uint8_t password[] = {0x9E, 0x9D, 0x9C, 0x00};
  ASSERT_EQ(RegSetValueEx(key, "Password", REG_SZ, password, 4), ERROR_SUCCESS);
  ASSERT_EQ(SetString(key, "ClockName", "Lab \"A\"\\1"), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string text = ReadText(m_file);
  // The non-text bytes are written as hex(1), and the quotes and backslash in the name's data are
  // escaped.
  EXPECT_NE(text.find("\"Password\"=hex(1):9e,9d,9c,00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"ClockName\"=\"Lab \\\"A\\\"\\\\1\"\n"), std::string::npos) << text;

  Restart();
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, std::string(kBase) + "\\p", KEY_READ, &key),
            ERROR_SUCCESS);
  std::uint8_t buf[256];
  std::uint32_t size = sizeof buf;
  ASSERT_EQ(RegQueryValueEx(key, "Password", nullptr, buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(buf, buf + size), std::vector<std::uint8_t>(password, password + 4));
  size = sizeof buf;
  ASSERT_EQ(RegQueryValueEx(key, "ClockName", nullptr, buf, &size), ERROR_SUCCESS);
  // The 10 bytes include the stored NUL.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), std::string("Lab \"A\"\\1\0", 10));
  RegCloseKey(key);
}

TEST_F(RegistryTest, EnumeratesValuesAndRefusesSmallNameBuffers) {
  HKEY key = Create("A");
  SetString(key, "first", "1");
  SetString(key, "second", "22");
  RegCloseKey(Create("A\\sub"));
  char name[260];
  std::uint8_t data[8];
  std::uint32_t nameSize = sizeof name, dataSize = sizeof data, type = 0;
  // Index 1 is the second value set. dataSize 3 is "22" plus its NUL, and the returned name size
  // excludes the NUL.
  ASSERT_EQ(RegEnumValue(key, 1, name, &nameSize, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, nameSize), "second");
  EXPECT_EQ(dataSize, 3u);
  nameSize = 6;  // "second" needs 7 with its NUL
  // Name buffer sizes must count the NUL, so 6 is too small for "second".
  EXPECT_EQ(RegEnumValue(key, 1, name, &nameSize), ERROR_MORE_DATA);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(key, 2, name, &nameSize), ERROR_NO_MORE_ITEMS);
  nameSize = 3;  // "sub" needs 4
  // Sub-key names follow the same rule: "sub" needs 4.
  EXPECT_EQ(RegEnumKeyEx(key, 0, name, &nameSize), ERROR_MORE_DATA);
  nameSize = 4;
  EXPECT_EQ(RegEnumKeyEx(key, 0, name, &nameSize), ERROR_SUCCESS);
  EXPECT_EQ(RegEnumKeyEx(key, 1, name, &nameSize), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, HandlesAreCheckedForRightsAndLife) {
  RegCloseKey(Create("A\\B"));
  HKEY readOnly = nullptr, queryOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A", KEY_READ, &readOnly), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A", KEY_QUERY_VALUE, &queryOnly), ERROR_SUCCESS);
  // KEY_READ allows neither setting values nor creating sub-keys.
  EXPECT_EQ(SetString(readOnly, "v", "x"), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  EXPECT_EQ(RegCreateKeyEx(readOnly, "New", &child), ERROR_ACCESS_DENIED);
  char name[260];
  std::uint32_t size = sizeof name;
  // KEY_QUERY_VALUE does not allow listing sub-keys.
  EXPECT_EQ(RegEnumKeyEx(queryOnly, 0, name, &size), ERROR_ACCESS_DENIED);

  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A\\C", KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
  // A key that still has a sub-key is not deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "A"), ERROR_ACCESS_DENIED);  // has a sub-key
  HKEY b = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "A\\B", KEY_ALL_ACCESS, &b), ERROR_SUCCESS);
  // Deleting through the read-only handle to the parent succeeds; a second delete finds nothing.
  EXPECT_EQ(RegDeleteKey(readOnly, "B"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(readOnly, "B"), ERROR_FILE_NOT_FOUND);
  // A handle opened before the deletion stays a handle, but its calls now return
  // ERROR_KEY_DELETED.
  EXPECT_EQ(SetString(b, "v", "x"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCreateKeyEx(b, "C", &child), ERROR_KEY_DELETED);
  // The deletion is already saved in the file.
  EXPECT_EQ(ReadText(m_file).find("\\B]"), std::string::npos);

  EXPECT_EQ(RegCloseKey(b), ERROR_SUCCESS);
  // A closed handle is no longer known: closing it again or using it gives ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegCloseKey(b), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetString(b, "v", "x"), ERROR_INVALID_HANDLE);
  // Closing the predefined root succeeds, while a null handle is refused.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  RegCloseKey(readOnly);
  RegCloseKey(queryOnly);
}

TEST_F(RegistryTest, NamesTheFileCannotHoldAreRefusedAndNothingIsWritten) {
  // A line break, a tab, a 256-byte name and a control byte are each refused as key names.
  const std::string names[] = {"Line\nBreak", "Tab\tName", std::string(256, 'n'), "Bell\x07"};
  for (const auto& n : names) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, std::string(kBase) + "\\" + n, &key),
              ERROR_INVALID_PARAMETER)
        << n;
  }
  HKEY key = Create("A");
  EXPECT_EQ(SetString(key, "bad\nname", "x"), ERROR_INVALID_PARAMETER);
  RegCloseKey(key);
  // The file holds only key A, so none of the refused names left anything behind.
  EXPECT_EQ(ReadText(m_file), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n");
}

TEST_F(RegistryTest, ReadsFollowTheFileAndChangesMergeWithWhatIsOnDisk) {
  HKEY mine = Create(std::string(kBase) + "\\mine");
  ASSERT_EQ(SetString(mine, "LogFile", "/a.his"), ERROR_SUCCESS);
  // Another process replaces the file with one more profile in it.
  std::string other = ReadText(m_file) + "[HKEY_LOCAL_MACHINE\\" + kBase +
                      "\\theirs]\n\"LogFile\"=\"/b.his\"\n";
  WriteText(m_file + ".new", other);
  ASSERT_EQ(rename((m_file + ".new").c_str(), m_file.c_str()), 0);

  HKEY base = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBase, KEY_READ, &base), ERROR_SUCCESS);
  // The next open reads the replaced file, so the other profile is listed.
  EXPECT_EQ(SubKeys(base), (std::vector<std::string>{"mine", "theirs"}));
  // This write keeps the other process's key and value alongside the new one.
  ASSERT_EQ(SetString(mine, "ClockName", "one"), ERROR_SUCCESS);
  const std::string text = ReadText(m_file);
  EXPECT_NE(text.find("\"LogFile\"=\"/b.his\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"ClockName\"=\"one\""), std::string::npos) << text;
  RegCloseKey(base);
  RegCloseKey(mine);
}

TEST_F(RegistryTest, MissingFileIsAnEmptyRegistryAndReadingCreatesNothing) {
  HKEY key = nullptr;
  // A missing file reads as empty, creates no file and shows no box.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBase, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  char name[260];
  std::uint32_t size = sizeof name;
  EXPECT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, name, &size), ERROR_NO_MORE_ITEMS);
  EXPECT_TRUE(FilesIn(m_dir).empty());
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(RegistryTest, CorruptFileIsKeptBesideReportedOnceThenReplaced) {
  const std::string bad = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\nComPort=COM1\n";
  WriteText(m_file, bad);

  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  const std::string& text = m_prompts.shown[0].text;
  EXPECT_NE(text.find(m_file), std::string::npos) << text;
  EXPECT_NE(text.find("line 4"), std::string::npos) << text;

  std::string copy;
  // The damaged text is copied beside the store under a name starting registry.reg.corrupt-.
  for (const auto& f : FilesIn(m_dir))
    if (f.rfind("registry.reg.corrupt-", 0) == 0) copy = m_dir + "/" + f;
  ASSERT_FALSE(copy.empty());
  EXPECT_NE(text.find(copy), std::string::npos) << text;
  EXPECT_EQ(ReadText(copy), bad);
  EXPECT_EQ(ReadText(m_file), bad);  // not replaced until something is saved

  // Working from an empty registry: no second box, and the first change writes a sound file.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // The first save replaces the file with a sound one holding only Fresh, and leaves the copy as
  // it was.
  RegCloseKey(Create("Fresh"));
  EXPECT_EQ(ReadText(m_file), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Fresh]\n\n");
  EXPECT_EQ(ReadText(copy), bad);
  EXPECT_EQ(m_prompts.shown.size(), 1u);

  // A file spoilt again later is a new fault, told again.
  WriteText(m_file, "garbage\n");
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Fresh", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(m_prompts.shown.size(), 2u);
}

TEST_F(RegistryTest, DamagedMiddleKeepsTheKeysThatReadWholeAndNamesTheLinesSkipped) {
  const std::string damaged =
      "REGEDIT4\n\n"
      "[HKEY_LOCAL_MACHINE\\P\\One]\n\"ClockName\"=\"first\"\n\n"
      "[HKEY_LOCAL_MACHINE\\P\\Two]\n\"ClockName\"=\"cut of\n\n"
      "[HKEY_LOCAL_MACHINE\\P\\Three]\n\"ClockName\"=\"third\"\n";
  WriteText(m_file, damaged);
  // Create on the existing key P opens it, and the read drops Two.
  HKEY parent = Create("P");
  EXPECT_EQ(SubKeys(parent), (std::vector<std::string>{"One", "Three"}));
  RegCloseKey(parent);
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  const std::string& text = m_prompts.shown[0].text;
  EXPECT_NE(text.find("Lines 6-8 were skipped"), std::string::npos) << text;
  std::string copy;
  for (const auto& f : FilesIn(m_dir))
    if (f.rfind("registry.reg.corrupt-", 0) == 0) copy = m_dir + "/" + f;
  ASSERT_FALSE(copy.empty());
  EXPECT_NE(text.find(copy), std::string::npos) << text;
  EXPECT_EQ(ReadText(copy), damaged);

  // The kept profiles are usable and saved; the damaged one is gone from the new file only.
  HKEY three = Create("P\\Three");
  EXPECT_EQ(SetString(three, "LogFile", "/tmp/t.his"), ERROR_SUCCESS);
  RegCloseKey(three);
  Restart();
  parent = Create("P");
  EXPECT_EQ(SubKeys(parent), (std::vector<std::string>{"One", "Three"}));
  RegCloseKey(parent);
  // The rewritten file reads clean after Restart, so no new box appears.
  EXPECT_EQ(m_prompts.shown.size(), 1u);
}

TEST_F(RegistryTest, FolderThatCannotBeWrittenIsToldOnceWithTheFileAndWhy) {
  bool mounted = false;
  // Root ignores the folder's permissions, so for root the folder becomes a small tmpfs that can
  // be made read-only.
  if (geteuid() == 0) {
    // Permissions do not stop root: a read-only file system does.
    if (mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no mount";
    mounted = true;
  }
  RegCloseKey(Create("Before"));
  if (mounted) {
    // Remounting read-only makes every write fail, even for root.
    ASSERT_EQ(mount("tmpfs", m_dir.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
  } else {
    // Mode 0555 removes write permission on the folder.
    ASSERT_EQ(chmod(m_dir.c_str(), 0555), 0);
  }
  HKEY key = nullptr;
  EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "After", &key), ERROR_SUCCESS);
  EXPECT_NE(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Again", &key), ERROR_SUCCESS);
  // The failed creations leave no key behind, not even in memory.
  EXPECT_EQ(SubKeys(HKEY_LOCAL_MACHINE), std::vector<std::string>{"Before"});
  // Both failures together show a single box.
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  const std::string& text = m_prompts.shown[0].text;
  // The box gives the file path, a line break, then "cannot be written: " and the reason.
  EXPECT_NE(text.find(m_file + "\ncannot be written: "), std::string::npos) << text;
  EXPECT_EQ(text.find("serial"), std::string::npos) << text;
  // Restores a writable folder so TearDown can remove it.
  if (mounted) {
    umount2(m_dir.c_str(), MNT_DETACH);
  } else {
    chmod(m_dir.c_str(), 0700);
  }
}

TEST_F(RegistryTest, FileLivesWhereTheEnvironmentSays) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because later setenv calls may invalidate the pointers getenv returned.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  // An empty path selects the default location, worked out from the environment.
  RegSetStorePath("");
  setenv("HOME", (m_dir + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (m_dir + "/xdg").c_str(), 1);
  // An absolute XDG_CONFIG_HOME is used directly, with calvoran/registry.reg appended.
  EXPECT_EQ(RegStorePath(), m_dir + "/xdg/calvoran/registry.reg");
  RegCloseKey(Create("A"));
  EXPECT_EQ(ReadText(m_dir + "/xdg/calvoran/registry.reg"), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\n");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // to be ignored
  EXPECT_EQ(RegStorePath(), m_dir + "/home/.config/calvoran/registry.reg");
  unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the path falls back to HOME/.config.
  EXPECT_EQ(RegStorePath(), m_dir + "/home/.config/calvoran/registry.reg");

  // Puts both variables back as they were, unsetting any that were absent before.
  oldXdg ? setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
  RegSetStorePath(m_file);
}
}  // namespace
