// Reals in dialog edits: what the dialog prints reads back as exactly the same value, and an
// untouched edit gives back the value it was filled with, whatever it is.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "dialogs/RealField.h"
#include "platform/widgets/TemplateDialog.h"
#include "support/UiTestApp.h"

namespace {
constexpr int kIdEdit = 100;
constexpr CControlTemplate kControls[] = {
    {kIdEdit, EControlKind::kEdit, "", 4, 4, 120, 12, kCsBorder},
};
constexpr CDialogTemplate kTemplate{9002, "Real", 130, 24, "MS Sans Serif", 8, kDsCaption,
                                    kControls};

class RealFieldTest : public CUiTest {
 protected:
  CTemplateDialog m_dialog{kTemplate};
};

const double kDoubles[] = {0.1,     1.0 / 3,  1e-22,  -2.5e-300, 6.02214076e23,
                           4.9e-324, 2.2250738585072014e-308,      1.7976931348623157e308,
                           -0.0,    123456789.0123456789};
const float kFloats[] = {0.1f, 1.0f / 3, 1e-7f, 5e-10f, 1.17549435e-38f, 3.40282347e38f, -0.0f,
                         16777217.0f, 1.4e-45f};

// Typed again (with a blank before it, so the edit counts as changed), the printed text reads
// back to the same bits.
TEST_F(RealFieldTest, PrintedTextReadsBackExactly) {
  for (double v : kDoubles) {
    m_dialog.SetControlText(kIdEdit, " " + RealText(v));
    double read = 0;
    ASSERT_TRUE(ReadReal(m_dialog, kIdEdit, &read)) << RealText(v);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(v)) << RealText(v);
  }
  for (float v : kFloats) {
    m_dialog.SetControlText(kIdEdit, " " + RealText(v));
    float read = 0;
    ASSERT_TRUE(ReadReal(m_dialog, kIdEdit, &read)) << RealText(v);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(v)) << RealText(v);
  }
  EXPECT_TRUE(m_prompts.shown.empty());
}

// Values no text can be typed for still go back untouched.
TEST_F(RealFieldTest, UntouchedEditKeepsEvenWhatCannotBeTyped) {
  const double doubles[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::bit_cast<double>(0x7FF0000000000123ull),
                            -std::numeric_limits<double>::infinity()};
  for (double v : doubles) {
    m_dialog.SetControlText(kIdEdit, RealText(v));
    double read = v;
    ASSERT_TRUE(ReadReal(m_dialog, kIdEdit, &read));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(v));
  }
  const float nan = std::bit_cast<float>(0x7FC00042u);
  m_dialog.SetControlText(kIdEdit, RealText(nan));
  float read = nan;
  ASSERT_TRUE(ReadReal(m_dialog, kIdEdit, &read));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read), 0x7FC00042u);
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(RealFieldTest, RefusedTextsKeepTheValue) {
  struct CRow {
    const char* text;
    bool isFloat;
  };
  const CRow rows[] = {{"abc", false}, {"nan", false}, {"1e400", false}, {"", true},
                       {"1,5", true},  {"1e39", true}, {"1e-50", true}};
  for (const CRow& row : rows) {
    m_prompts.shown.clear();
    m_dialog.SetControlText(kIdEdit, row.text);
    double d = 7;
    float f = 7;
    const bool accepted = row.isFloat ? ReadReal(m_dialog, kIdEdit, &f)
                                      : ReadReal(m_dialog, kIdEdit, &d);
    EXPECT_FALSE(accepted) << row.text;
    EXPECT_EQ(d, 7) << row.text;
    EXPECT_EQ(f, 7) << row.text;
    ASSERT_EQ(m_prompts.shown.size(), 1u) << row.text;
    EXPECT_EQ(m_prompts.shown[0].text, "Please enter a number.") << row.text;
  }
}
}  // namespace
