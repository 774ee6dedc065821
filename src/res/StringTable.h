#pragma once
// The program's numbered texts. Single-byte strings, kept exactly as the clock's operators know
// them. No widgets here: the link and the profile record read it too.

#include <string>
#include <string_view>

#include "res/StringIds.h"

// The text of string `id`, or "" when the table has none.
std::string_view LoadString(unsigned id);
// The text with "%1", "%2" ... replaced by the arguments in order.
std::string FormatString(unsigned id, std::string_view arg1, std::string_view arg2 = {});
// Replaces "%1" and "%2" in any text.
std::string FormatText(std::string_view text, std::string_view arg1, std::string_view arg2 = {});

// The application's name, the %1 of most texts and every message box's caption.
inline constexpr std::string_view kAppName = "Calvoran";
