#pragma once
// The registry file's text: REGEDIT4, one "[HKEY_LOCAL_MACHINE\...]" section per key, every key
// written (empty ones and those above others too), sub-keys in their stored order.
//
// Values: "name"="text" for a REG_SZ of printable ASCII ending in its one NUL; dword:xxxxxxxx;
// hex:.. for REG_BINARY and hex(n):.. for every other type or byte content, so whatever bytes
// were stored (e.g. a complemented password) come back exactly. "@" names the default value.
// Blank lines and lines starting with ';' are ignored; long hex lists continue on the next line
// after a trailing backslash.

#include <string>
#include <string_view>

#include "platform/RegistryTree.h"

struct CRegParseError {
  int line = 0;        // 1-based line of the fault
  std::string reason;  // short English text, e.g. "value outside a key"
};

// Fills `tree` (which must be empty) from the file's bytes. A text of blanks only is an empty
// registry. False, with the line and reason, when the text is not a registry file.
bool ParseRegistryText(std::string_view text, CRegistryTree& tree, CRegParseError& error);
std::string FormatRegistryText(const CRegistryTree& tree);
