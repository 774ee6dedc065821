/*
 * Checks ColorFromRef and CColorEdit. COLORREF values map to QColor with red in the low byte. A
 * box paints its background colour even when disabled and draws its text in the text colour. Its
 * font is applied on the first paint, and its text passes as UTF-8 and through the Qt text
 * property. The widget checks grab the box into an image and read its pixels.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "pages/ColorEdit.h"
#include "pages/PageColors.h"
#include "support/UiTestApp.h"

namespace {
class ColorEditTest : public CUiTest {
 protected:
  // The colour painted inside the border, away from any text.
  static QColor Inside(CColorEdit& box) {
    return box.grab().toImage().pixelColor(box.width() - 5, box.height() / 2);
  }
};
}  // namespace

// Red comes from the low byte, green from the next and blue from the third, so 0xFF123456 gives
// 0x56, 0x34, 0x12.
TEST(ColorRefTest, BytesAreBlueGreenRed) {
  EXPECT_EQ(ColorFromRef(PageColor::kRed), QColor(255, 0, 0));
  EXPECT_EQ(ColorFromRef(PageColor::kGreen), QColor(0, 192, 0));
  EXPECT_EQ(ColorFromRef(PageColor::kAmber), QColor(255, 192, 0));
  EXPECT_EQ(ColorFromRef(PageColor::kLightCyan), QColor(192, 255, 255));
  EXPECT_EQ(ColorFromRef(PageColor::kBlue), QColor(0, 0, 255));
  EXPECT_EQ(ColorFromRef(0xFF123456), QColor(0x56, 0x34, 0x12));  // the top byte is not colour
}

TEST_F(ColorEditTest, ShowsItsColoursEvenWhenDisabled) {
  // The first colour is the text colour and the second the background, as the green pixel read
  // below shows.
  CColorEdit box(PageColor::kBlack, PageColor::kGreen, 14, "Arial");
  box.resize(80, 20);
  box.SetText("OK");
  box.setEnabled(false);
  EXPECT_EQ(Inside(box), QColor(0, 192, 0));
  box.SetBkColor(PageColor::kRed);
  EXPECT_EQ(box.BkColor(), PageColor::kRed);
  EXPECT_EQ(Inside(box), QColor(255, 0, 0));
  // The text colour is its own: the background stays.
  box.SetTextColor(PageColor::kBlue);
  EXPECT_EQ(box.TextColor(), PageColor::kBlue);
  EXPECT_EQ(box.BkColor(), PageColor::kRed);
  EXPECT_EQ(Inside(box), QColor(255, 0, 0));
}

TEST_F(ColorEditTest, TextIsDrawnInTheTextColour) {
  CColorEdit box(PageColor::kBlue, PageColor::kLightCyan, 26, "Arial");
  box.resize(120, 32);
  box.SetText("WWWWWWWW");
  const QImage img = box.grab().toImage();
  // Searches for any strongly blue pixel. The light cyan background (192, 255, 255) fails the red
  // and green limits, so only drawn text can pass.
  bool blueInk = false;
  for (int x = 0; x < img.width() && !blueInk; ++x)
    for (int y = 0; y < img.height() && !blueInk; ++y) {
      const QColor c = img.pixelColor(x, y);
      blueInk = c.blue() > 200 && c.red() < 60 && c.green() < 60;
    }
  EXPECT_TRUE(blueInk);
}

TEST_F(ColorEditTest, FontReachesTheBoxOnItsFirstPaint) {
  CColorEdit box(PageColor::kBlack, PageColor::kLightCyan, 26, "Arial");
  box.resize(200, 32);
  // Before any paint, the font is still pending and not yet at 22 pixels.
  EXPECT_TRUE(box.FontPending());
  EXPECT_NE(box.font().pixelSize(), 22);
  // Grabbing forces the first paint, which applies the font.
  box.grab();
  EXPECT_FALSE(box.FontPending());
  EXPECT_EQ(box.font().pixelSize(), 22);  // cell height 26
  EXPECT_EQ(box.font().family(), "Arial");
  EXPECT_EQ(box.FontHeight(), 26);
}

TEST_F(ColorEditTest, TextTravelsAsUtf8AndThroughTheTextProperty) {
  CColorEdit box(PageColor::kBlack, PageColor::kLightCyan, 14, "Arial");
  box.SetText("48°44'24''123 N");
  EXPECT_EQ(box.text(), QString::fromUtf8("48°44'24''123 N"));
  box.setProperty("text", QStringLiteral("OK"));
  EXPECT_EQ(box.Text(), "OK");
}
