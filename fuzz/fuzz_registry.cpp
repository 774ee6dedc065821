// The registry file parser on arbitrary bytes: it must never crash or hang, and whatever it
// accepts must come back unchanged through the writer (write, read again, write again).
// Every string value it yields also goes through the profile's line settings parser. The reading
// that keeps the whole keys of a damaged file must agree with the strict one on a sound file,
// and what it keeps must be a sound file itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Profile.h"
#include "platform/RegistryFile.h"

namespace {
void ParseEveryString(const CRegKeyNode& node) {
  for (const auto& v : node.values) {
    CProfile p;
    p.ParseComPort(std::string_view(reinterpret_cast<const char*>(v.data.data()), v.data.size()));
    if (p.m_comPort.size() > 6 || p.m_baudRate != 9600) __builtin_trap();
  }
  for (const auto& c : node.children) ParseEveryString(*c);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  CRegistryTree kept;
  CRegParseError firstError;
  std::vector<int> skipped;
  const bool anyKept = ParseRegistryTextKeepingWhole(text, kept, firstError, skipped);
  if (anyKept) {
    CRegistryTree reread;
    CRegParseError error;
    if (!ParseRegistryText(FormatRegistryText(kept), reread, error) || !(reread == kept))
      __builtin_trap();
    if ((firstError.line == 0) != skipped.empty()) __builtin_trap();
  }
  CRegistryTree tree;
  CRegParseError error;
  if (!ParseRegistryText(text, tree, error)) {
    if (anyKept && firstError.line != error.line) __builtin_trap();
    if (error.line < 1 || error.reason.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = FormatRegistryText(tree);
  CRegistryTree again;
  if (!ParseRegistryText(written, again, error)) __builtin_trap();
  if (!(again == tree)) __builtin_trap();
  if (!anyKept || firstError.line != 0 || !(kept == tree)) __builtin_trap();
  if (FormatRegistryText(again) != written) __builtin_trap();
  ParseEveryString(tree.root);
  return 0;
}
