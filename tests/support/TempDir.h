/*
 * Gives each test a fresh temporary folder from mkdtemp, removed with everything in it when the
 * CTempDir is destroyed, plus whole-file binary read and write helpers.
 */
#pragma once
// A fresh folder per test, removed afterwards, and small file helpers.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class CTempDir {
 public:
  CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvoran-alarms-XXXXXX");
    // mkdtemp fills in the XXXXXX in place; on failure m_path stays empty, so Valid is false and
    // the destructor removes nothing.
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~CTempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  std::string File(const std::string& name) const { return (m_path / name).string(); }
  bool Valid() const { return !m_path.empty(); }

 private:
  std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
