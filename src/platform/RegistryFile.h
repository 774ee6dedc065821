#pragma once
// The registry file's text: REGEDIT4, one "[HKEY_LOCAL_MACHINE\...]" section per key, every key
// written (empty ones and those above others too), sub-keys in their stored order.
//
// Values: "name"="text" for a REG_SZ of printable ASCII ending in its one NUL; dword:xxxxxxxx;
// hex:.. for REG_BINARY and hex(n):.. for every other type or byte content, so whatever bytes
// were stored (e.g. a complemented password) come back exactly. "@" names the default value.
// Blank lines and lines starting with ';' are ignored; long hex lists continue on the next line
// after a trailing backslash.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/RegistryTree.h"

// A registry file is small; one far larger than any registry is not read.
inline constexpr std::size_t kMaxRegistryFileSize = 64 * 1024 * 1024;

enum class ERegFileRead { kRead, kNotRegular, kTooLarge, kFailed };
// Reads the open file `fd`, whose fstat is `st`, whole into `bytes`. Only a regular file of at
// most kMaxRegistryFileSize is read (a pipe or device could hold the reader for ever); kFailed
// leaves errno set.
ERegFileRead ReadRegistryFile(int fd, const struct stat& st, std::string& bytes);

struct CRegParseError {
  int line = 0;        // 1-based line of the fault
  std::string reason;  // short English text, e.g. "value outside a key"
};

// Fills `tree` (which must be empty) from the file's bytes. A text of blanks only is an empty
// registry. False, with the line and reason, when the text is not a registry file.
bool ParseRegistryText(std::string_view text, CRegistryTree& tree, CRegParseError& error);
// The same, but a damaged line drops only the key it belongs to (its values; keys below it are
// sections of their own, and stay) and the reading goes on at the next key. True when something
// could be kept: `firstError` is then the first fault (line 0 when none) and `skipped` lists the
// lines not taken, in order. False, as above, when the text is no registry file at all.
bool ParseRegistryTextKeepingWhole(std::string_view text, CRegistryTree& tree,
                                   CRegParseError& firstError, std::vector<int>& skipped);
// "3, 7-9": line numbers in order, runs joined.
std::string DescribeLines(const std::vector<int>& lines);
std::string FormatRegistryText(const CRegistryTree& tree);
