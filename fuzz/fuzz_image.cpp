// Feeds arbitrary bytes to the firmware image reader as both variants and checks that what it
// accepts is sound: code and data present, inside the file and inside the flash area.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "download/FirmwareImage.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (EFlashVariant variant : {EFlashVariant::kStandard, EFlashVariant::kBoard}) {
    CMemoryImage image({data, size});
    const std::optional<CImageLayout> layout = ReadImageLayout(image, variant);
    if (!layout) continue;
    Check(layout->codeSize > 0 && layout->dataSize > 0);
    Check(std::uint64_t{layout->codeOffset} + layout->codeSize <= size);
    Check(std::uint64_t{layout->dataOffset} + layout->dataSize <= size);
    Check(std::uint64_t{layout->codeSize} + layout->dataSize <= layout->flashSize);
    Check(std::uint64_t{layout->flashBase} + layout->flashSize <= 0x100000000ull);
  }
  return 0;
}
