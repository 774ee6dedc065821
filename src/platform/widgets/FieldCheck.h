#pragma once
// Checks of what the user typed into a dialog field, with the standard messages (from the string
// table) shown when a field is refused.

#include <string>
#include <string_view>

// Each returns "" and stores the value when the text is accepted, otherwise the message to show
// (nothing stored).
// An integer: optional blanks, an optional sign, decimal digits, optional blanks.
std::string CheckInteger(std::string_view text, long long min, long long max, long long* out);
// A decimal number with optional fraction and exponent, surrounded by optional blanks.
std::string CheckNumber(std::string_view text, double* out);
// At most `maxChars` characters (UTF-8 text; a character is a code point).
std::string CheckLength(std::string_view text, int maxChars);
