#pragma once
// The stored profiles as the start-up dialogs see them: the sub-keys of the base key, a profile's
// log file, and deletion of a profile's sub-key.

#include <string>
#include <string_view>
#include <vector>

#include "app/Profile.h"
#include "platform/Registry.h"

// Profile names longer than this do not fit a registry key name.
inline constexpr int kMaxProfileName = 255;

// Names of the sub-keys of the base key (created if missing), in the registry's order. A name that
// does not fit the 260-byte buffer is skipped rather than hiding the names after it.
std::vector<std::string> StoredProfileNames();

// The "LogFile" value of profile `name` (read into a 260-byte buffer), "" when the key or the
// value is missing or does not fit.
std::string StoredLogFile(const std::string& name);

// Deletes the profile's sub-key; failures are silent (the profile then stays listed). An empty
// name deletes nothing.
void DeleteStoredProfile(const std::string& name);

// Whether `name` can name a profile's sub-key: not empty, no backslash (it would make nested keys
// that list under another name), at most kMaxProfileName bytes.
bool IsValidProfileName(std::string_view name);
