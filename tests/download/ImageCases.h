/*
 * Lists COFF test images, each with the flash variant to read it for and the layout the reader
 * must return, or none where the image must be refused. Each case starts from a builder such as
 * CodeAndData or Board, and With changes one field of a copy, so each refusal case differs from a
 * readable image in one respect. Expected offsets count from the start of the file: 48 bytes of
 * headers, then 40 per section header, then the section bytes in header order.
 */
#pragma once
// Images the reader takes and images it refuses, shared by the reader's table and the check that
// a refused image puts nothing on the line.

#include <optional>
#include <vector>

#include "support/CoffTestImage.h"
#include "download/FirmwareImage.h"

namespace image_cases {
// One table row: the image, the variant it is read for, and in expected the full layout the reader
// must return when it takes the image.
struct CImageCase {
  const char* legend;
  CCoffImage image;
  EFlashVariant variant;
  std::optional<CImageLayout> expected;  // nothing: refused
};

// The image is taken by value, so only this copy is altered and the builder's result is left as it
// was; change gets the copy by reference, and anything it returns is ignored.
inline CCoffImage With(CCoffImage image, auto change) {
  change(image);
  return image;
}

// The six values are passed in this order: code offset and size, data offset and size, then base
// and size of the flash area.
inline CImageLayout Layout(std::uint32_t codeOffset, std::uint32_t codeSize,
                           std::uint32_t dataOffset, std::uint32_t dataSize, std::uint32_t base,
                           std::uint32_t size) {
  return {codeOffset, codeSize, dataOffset, dataSize, base, size};
}

// Two sections: the code's bytes start at 48 + 80 = 128.
constexpr std::uint32_t kBytesAt2 = 128;
// Three section headers: 48 + 3 × 40 = 168. Board images and cases that add a third header use it.
constexpr std::uint32_t kBytesAt3 = 168;

inline const std::vector<CImageCase>& Cases() {
  using V = EFlashVariant;
  // In the skip case a 4-byte .bss header comes first, so the code starts at 168 + 4 and the data
  // at 168 + 14. In the last-header case a third .text of 30 bytes follows code 10 and data 20, so
  // the code is at 168 + 30 and the data stays at 168 + 10. Refusal cases sit one step past a
  // bound: 1299 against 1300 bytes of code and data, or a cut one byte short of 48 + 80 or of the
  // data's end at 128 + 30.
  static const std::vector<CImageCase> cases = {
      {"standard: code and data at the fixed flash area", CodeAndData(1000, 300), V::kStandard,
       Layout(kBytesAt2, 1000, kBytesAt2 + 1000, 300, 0x300000, 0x100000)},
      {"board: the flash area of fappli", Board(0x200000, 0x80000), V::kBoard,
       Layout(kBytesAt3, 1000, kBytesAt3 + 1000, 300, 0x200000, 0x80000)},
      {"standard ignores fappli", Board(0x200000, 0x80000), V::kStandard,
       Layout(kBytesAt3, 1000, kBytesAt3 + 1000, 300, 0x300000, 0x100000)},
      {"other sections are skipped",
       With(CodeAndData(10, 10), [](CCoffImage& i) { i.sections.insert(i.sections.begin(), {".bss", Bytes(4)}); }),
       V::kStandard, Layout(168 + 4, 10, 168 + 14, 10, 0x300000, 0x100000)},
      {"last header of a name wins",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.sections.push_back({".text", Pattern(30, 1)}); }),
       V::kStandard, Layout(168 + 30, 30, 168 + 10, 20, 0x300000, 0x100000)},
      {"section table at 48 whatever the optional header size says",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.optionalSize = 200; }), V::kStandard,
       Layout(kBytesAt2, 10, kBytesAt2 + 10, 20, 0x300000, 0x100000)},
      {"code and data fill the area exactly", Board(0x200000, 1300), V::kBoard,
       Layout(kBytesAt3, 1000, kBytesAt3 + 1000, 300, 0x200000, 1300)},

      {"wrong magic", With(CodeAndData(10, 10), [](CCoffImage& i) { i.magic = 0x0150; }), V::kStandard, {}},
      {"magic in the wrong byte order", With(CodeAndData(10, 10), [](CCoffImage& i) { i.magic = 0x8501; }),
       V::kStandard, {}},
      {"zero optional header size", With(CodeAndData(10, 10), [](CCoffImage& i) { i.optionalSize = 0; }),
       V::kStandard, {}},
      {"empty file", With(CodeAndData(10, 10), [](CCoffImage& i) { i.cutTo = 0; }), V::kStandard, {}},
      {"file header short", With(CodeAndData(10, 10), [](CCoffImage& i) { i.cutTo = 19; }), V::kStandard, {}},
      {"optional header short", With(CodeAndData(10, 10), [](CCoffImage& i) { i.cutTo = 47; }), V::kStandard, {}},
      {"section header short", With(CodeAndData(10, 10), [](CCoffImage& i) { i.cutTo = 48 + 79; }),
       V::kStandard, {}},
      {"more sections counted than present",
       With(CodeAndData(0, 0), [](CCoffImage& i) {
         // Both present headers are given non-zero sizes at offset 0, so a count of 3 with only
         // two headers is what the reader must refuse on.
         i.sections[0].size = 4;
         i.sections[0].offset = 0;
         i.sections[1].size = 4;
         i.sections[1].offset = 0;
         i.sectionCount = 3;
       }),
       V::kStandard, {}},
      {"no sections", With(CodeAndData(10, 10), [](CCoffImage& i) { i.sectionCount = 0; }), V::kStandard, {}},
      {"no data section", With(CodeAndData(10, 10), [](CCoffImage& i) { i.sections.pop_back(); }),
       V::kStandard, {}},
      {"data of size 0", CodeAndData(10, 0), V::kStandard, {}},
      {"no code section", With(CodeAndData(10, 10), [](CCoffImage& i) { i.sections.erase(i.sections.begin()); }),
       V::kStandard, {}},
      {"code of size 0", CodeAndData(0, 10), V::kStandard, {}},
      {"last header of a name wins, even an empty one",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.sections.push_back({".data", {}}); }), V::kStandard, {}},
      {"names compare exactly",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.sections[0].name = ".TEXT"; }), V::kStandard, {}},
      {"code beyond the end of the file",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.sections[0].size = 31; }), V::kStandard, {}},
      {"data beyond the end of the file", With(CodeAndData(10, 20), [](CCoffImage& i) { i.cutTo = 128 + 29; }),
       V::kStandard, {}},
      {"offset that wraps around 32 bits",
       With(CodeAndData(10, 20), [](CCoffImage& i) { i.sections[1].offset = 0xFFFFFFF0u; }), V::kStandard, {}},
      {"board image without fappli", CodeAndData(1000, 300), V::kBoard, {}},
      {"code and data larger than the area", Board(0x200000, 1299), V::kBoard, {}},
      {"area past the end of the address space", Board(0xFFFFFF00u, 0x1000), V::kBoard, {}},
  };
  // The vector is built once, on the first call, and returned by reference, so every caller
  // iterates the same objects.
  return cases;
}

}  // namespace image_cases
