// The image reader over images built here: what it takes from each header, and every way a file
// is refused before the clock hears anything.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "download/ImageCases.h"

namespace {
using image_cases::CImageCase;
using image_cases::Cases;

// gtest test names may hold only letters, digits and underscores, so every other character of the
// legend becomes '_'. The cast to unsigned char keeps isalnum defined for bytes above 127.
std::string Name(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  for (const char* c = Cases()[info.param].legend; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class FirmwareImageTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FirmwareImageTest, ReadsOrRefuses) {
  const CImageCase& c = Cases()[GetParam()];
  const Bytes bytes = c.image.Build();
  CMemoryImage image(bytes);
  const std::optional<CImageLayout> layout = ReadImageLayout(image, c.variant);
  // A refused image is expected as nullopt. The layout fields are compared only when the image is
  // read.
  ASSERT_EQ(layout.has_value(), c.expected.has_value());
  if (!layout) return;
  EXPECT_EQ(layout->codeOffset, c.expected->codeOffset);
  EXPECT_EQ(layout->codeSize, c.expected->codeSize);
  EXPECT_EQ(layout->dataOffset, c.expected->dataOffset);
  EXPECT_EQ(layout->dataSize, c.expected->dataSize);
  EXPECT_EQ(layout->flashBase, c.expected->flashBase);
  EXPECT_EQ(layout->flashSize, c.expected->flashSize);
}

INSTANTIATE_TEST_SUITE_P(Images, FirmwareImageTest, ::testing::Range<std::size_t>(0, Cases().size()), Name);

// Across clock types -1 to 10, only 6 and 7 must map to the board variant.
TEST(FirmwareImageVariantTest, BoardTypesAreSixAndSeven) {
  for (int type = -1; type <= 10; ++type) {
    EXPECT_EQ(VariantOfClockType(type) == EFlashVariant::kBoard, type == 6 || type == 7) << type;
  }
}
}  // namespace
