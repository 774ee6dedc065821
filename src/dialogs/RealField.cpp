/*
 * Shows real values in their shortest round-trip text and reads edits back, keeping a value
 * untouched while its text is unchanged.
 */
#include "dialogs/RealField.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "res/StringTable.h"
#include "platform/widgets/TemplateDialog.h"

namespace {
template <class T>
std::string Shortest(T value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // A failed conversion gives an empty text.
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

std::string RealText(double value) { return Shortest(value); }
std::string RealText(float value) { return Shortest(value); }

bool ReadReal(CTemplateDialog& dialog, int id, double* value) {
  // Text equal to the shown value means the user did not edit it, so the exact held value stays,
  // NaN included.
  if (dialog.ControlText(id) == RealText(*value)) return true;
  return dialog.GetDouble(id, value);
}

// The text is read as a float directly: reading a double first and rounding that could land on
// the neighbour of the float the text names.
bool ReadReal(CTemplateDialog& dialog, int id, float* value) {
  const std::string text = dialog.ControlText(id);
  if (text == RealText(*value)) return true;
  double typed = 0;
  if (!dialog.GetDouble(id, &typed)) return false;
  // GetDouble has already refused non-numbers with its message. from_chars accepts neither blanks
  // nor a leading plus, so they are stripped before the float read.
  std::string_view s = text;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  float f = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
  // Text that fits a double but not a float, or that reads as infinite or NaN, is refused here.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(f)) {
    return dialog.Refuse(id, std::string(LoadString(kStrEnterNumber)));
  }
  *value = f;
  return true;
}
