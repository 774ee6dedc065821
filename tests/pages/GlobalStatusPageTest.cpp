/*
 * Checks how CGlobalStatusPage maps a 32-bit status word onto its boxes. Each fault bit turns its
 * own box red with "Default", while the rest read "OK" in green. Bit 7 alone decides between
 * "Slaved" in green and "Unslaved" in amber. A lost link turns every box red but keeps the texts
 * until the next word repaints them.
 */
#include <gtest/gtest.h>

#include "pages/GlobalStatusPage.h"
#include "pages/PageColors.h"
#include "support/UiTestApp.h"

namespace {
using namespace PageColor;

constexpr int kFunctioning = 1016;
constexpr int kGpsLink = 1024;
// Fault boxes and their bit.
const std::pair<int, int> kFaultBits[] = {
    {1028, 8}, {1017, 10}, {1019, 12}, {1020, 13}, {1001, 14},
    {1015, 9}, {1022, 11}, {1025, 4},  {kGpsLink, 2},
};
// These are the nine fault boxes plus the functioning box.
constexpr int kAllBoxes[] = {1024, 1025, 1015, 1016, 1017, 1028, 1019, 1020, 1001, 1022};

class GlobalStatusPageTest : public CUiTest {
 protected:
  GlobalStatusPageTest() { m_page.Create(); }
  std::string Text(int id) { return m_page.Box(id)->Text(); }
  COLORREF Back(int id) { return m_page.Box(id)->BkColor(); }
  CGlobalStatusPage m_page;
};
}  // namespace

TEST_F(GlobalStatusPageTest, OpensHiddenWithEveryBoxRed) {
  // The offset is -1 until SetPageOffset sets a position.
  EXPECT_EQ(m_page.PageOffset(), -1);
  for (int id : kAllBoxes) {
    ASSERT_NE(m_page.Box(id), nullptr) << id;
    EXPECT_EQ(Back(id), kRed) << id;
    EXPECT_EQ(Text(id), "") << id;
    EXPECT_EQ(m_page.Box(id)->TextColor(), kInitialText);
  }
  m_page.SetPageOffset(120);
  EXPECT_EQ(m_page.PageOffset(), 120);
}

TEST_F(GlobalStatusPageTest, WordWithoutFaultsIsGreenButUnslaved) {
  // Bits the page does not read (0, 1, 5, 6, 15 to 31) change nothing.
  for (std::uint32_t word : {0x00000000u, 0xFFFF8063u}) {
    m_page.ShowStatus(word);
    for (const auto& [id, bit] : kFaultBits) {
      EXPECT_EQ(Text(id), "OK") << id;
      EXPECT_EQ(Back(id), kGreen) << id;
    }
    EXPECT_EQ(Text(kFunctioning), "Unslaved");
    EXPECT_EQ(Back(kFunctioning), kAmber);
  }
  m_page.ShowStatus(1u << 7);
  EXPECT_EQ(Text(kFunctioning), "Slaved");
  EXPECT_EQ(Back(kFunctioning), kGreen);
}

TEST_F(GlobalStatusPageTest, EachFaultBitTurnsItsOwnBoxRed) {
  auto bits = std::vector(std::begin(kFaultBits), std::end(kFaultBits));
  bits.emplace_back(kGpsLink, 3);  // bit 3 alone is a GPS link fault as well
  for (const auto& [faulty, bit] : bits) {
    // Bit 7 is set alongside each fault, so the functioning box stays Slaved while only the bit's
    // own box turns red.
    m_page.ShowStatus((1u << bit) | (1u << 7));
    for (const auto& [id, unused] : kFaultBits) {
      const bool expectFault = id == faulty;
      EXPECT_EQ(Text(id), expectFault ? "Default" : "OK") << "bit " << bit << " box " << id;
      EXPECT_EQ(Back(id), expectFault ? kRed : kGreen) << "bit " << bit << " box " << id;
    }
    EXPECT_EQ(Text(kFunctioning), "Slaved");
  }
}

TEST_F(GlobalStatusPageTest, LinkLostTurnsEveryBoxRedAndKeepsTheTexts) {
  m_page.ShowStatus(0x00000080);
  m_page.ShowLinkLost();
  for (int id : kAllBoxes) EXPECT_EQ(Back(id), kRed) << id;
  EXPECT_EQ(Text(1028), "OK");
  EXPECT_EQ(Text(kFunctioning), "Slaved");
  // The next report paints them again; the text colour was never touched.
  m_page.ShowStatus(0);
  EXPECT_EQ(Back(1028), kGreen);
  EXPECT_EQ(m_page.Box(1028)->TextColor(), kInitialText);
}
