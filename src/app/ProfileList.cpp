/*
 * Reads and edits the profiles kept as sub-keys of the base key under HKEY_LOCAL_MACHINE. Each
 * function opens its key, does one job and closes the key before returning, so they can be called
 * in any order.
 */
#include "app/ProfileList.h"

#include <cstring>

std::vector<std::string> StoredProfileNames() {
  std::vector<std::string> names;
  HKEY base = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProfileBaseKey, &base, KEY_ALL_ACCESS) != ERROR_SUCCESS)
    return names;
  for (std::uint32_t index = 0;; ++index) {
    char name[260];
    std::uint32_t size = sizeof name;
    const long rc = RegEnumKeyEx(base, index, name, &size);
    // A name longer than the buffer is passed over and the loop goes on at the next index, so it
    // does not end the listing.
    if (rc == ERROR_MORE_DATA) continue;
    if (rc != ERROR_SUCCESS) break;
    // `size` now holds the name's length without its terminator, so no stray zero enters the
    // string.
    names.emplace_back(name, size);
  }
  RegCloseKey(base);
  return names;
}

std::string StoredLogFile(const std::string& name) {
  std::string path;
  HKEY key = nullptr;
  std::string keyPath(kProfileBaseKey);
  keyPath += '\\';
  keyPath += name;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, keyPath, &key, KEY_QUERY_VALUE) != ERROR_SUCCESS)
    return path;
  std::uint8_t buffer[260];
  std::uint32_t size = sizeof buffer;
  std::uint32_t type = 0;
  if (RegQueryValueEx(key, "LogFile", &type, buffer, &size) == ERROR_SUCCESS) {
    const auto* text = reinterpret_cast<const char*>(buffer);
    // strnlen stops at the first terminator and never reads past the bytes the query returned; a
    // value with no terminator is taken whole.
    path.assign(text, strnlen(text, size));
  }
  RegCloseKey(key);
  return path;
}

void DeleteStoredProfile(const std::string& name) {
  if (name.empty()) return;  // an empty sub-key would name the base key itself
  HKEY base = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProfileBaseKey, &base, KEY_ALL_ACCESS) != ERROR_SUCCESS)
    return;
  RegDeleteKey(base, name);
  RegCloseKey(base);
}

bool IsValidProfileName(std::string_view name) {
  // The length is counted in bytes, so a UTF-8 name of 255 bytes passes even with fewer
  // characters.
  return !name.empty() && name.size() <= static_cast<std::size_t>(kMaxProfileName) &&
         name.find('\\') == std::string_view::npos;
}
