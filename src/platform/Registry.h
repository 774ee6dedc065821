#pragma once
// The registry calls the profile store and the serial port map are written against, over the
// registry file (platform/RegistryStore.h). One hive, HKEY_LOCAL_MACHINE. Key paths use
// backslashes; names compare as exact bytes; sub-keys and values enumerate in the order they
// were added. Every call returns ERROR_SUCCESS (0) or an error code.
//
// A key handle names a key by its path: it stays usable while that key exists and gives
// ERROR_KEY_DELETED once the key is gone (deleted here or by another process). Handles are
// closed with RegCloseKey; closing HKEY_LOCAL_MACHINE does nothing. User-interface thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegistryTree.h"

struct CRegKeyHandle;
using HKEY = CRegKeyHandle*;
extern HKEY const HKEY_LOCAL_MACHINE;

using REGSAM = std::uint32_t;
enum : REGSAM {
  KEY_QUERY_VALUE = 0x0001,
  KEY_SET_VALUE = 0x0002,
  KEY_CREATE_SUB_KEY = 0x0004,
  KEY_ENUMERATE_SUB_KEYS = 0x0008,
  KEY_READ = 0x20019,
  KEY_WRITE = 0x20006,
  KEY_ALL_ACCESS = 0xF003F,
};

enum : long {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,     // no such key or value
  ERROR_ACCESS_DENIED = 5,      // the handle lacks the right, a key with sub-keys, a kept file
  ERROR_INVALID_HANDLE = 6,
  ERROR_WRITE_FAULT = 29,       // the registry file could not be written
  ERROR_LOCK_VIOLATION = 33,    // another process held the registry file too long
  ERROR_INVALID_PARAMETER = 87, // a bad name or a missing argument
  ERROR_MORE_DATA = 234,        // the caller's buffer is too small
  ERROR_NO_MORE_ITEMS = 259,
  ERROR_KEY_DELETED = 1018,
};

// RegCreateKeyEx's disposition.
enum : std::uint32_t { REG_CREATED_NEW_KEY = 1, REG_OPENED_EXISTING_KEY = 2 };

// Opens `subKey` below `key`, creating it and every missing key above it.
long RegCreateKeyEx(HKEY key, std::string_view subKey, HKEY* result,
                    REGSAM access = KEY_ALL_ACCESS, std::uint32_t* disposition = nullptr);
long RegOpenKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result);

// The index-th sub-key's name into `name`; *nameSize is the buffer's size in bytes on entry and
// the name's length (without its NUL) on success. ERROR_MORE_DATA when name and NUL do not fit,
// ERROR_NO_MORE_ITEMS past the last one.
long RegEnumKeyEx(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize);
// The index-th value: name as for RegEnumKeyEx; type and data optional. With a data buffer too
// small, ERROR_MORE_DATA and *dataSize is set to the size needed.
long RegEnumValue(HKEY key, std::uint32_t index, char* name, std::uint32_t* nameSize,
                  std::uint32_t* type = nullptr, std::uint8_t* data = nullptr,
                  std::uint32_t* dataSize = nullptr);
// A value's data into the caller's buffer of *dataSize bytes. ERROR_MORE_DATA (and the size
// needed in *dataSize) when it does not fit; a null data asks for the size only.
long RegQueryValueEx(HKEY key, std::string_view valueName, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* dataSize);
// Stores `size` bytes exactly; a REG_SZ is given with its terminating NUL counted in `size`.
long RegSetValueEx(HKEY key, std::string_view valueName, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size);
// Several values in one change: another reader, or a process killed meanwhile, sees all of them
// or none. Same rules as RegSetValueEx for each.
long RegSetValues(HKEY key, std::vector<CRegValue> values);
long RegDeleteValue(HKEY key, std::string_view valueName);
// Deletes a sub-key that has no sub-keys of its own (ERROR_ACCESS_DENIED otherwise).
long RegDeleteKey(HKEY key, std::string_view subKey);
long RegCloseKey(HKEY key);

// Which registry file the calls work on (tests); "" returns to the one the environment names.
void RegSetStorePath(const std::string& path);
std::string RegStorePath();
