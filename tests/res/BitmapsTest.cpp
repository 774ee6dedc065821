/*
 * Tests the bitmap and icon loaders by resource id. It checks lamp colours and transparency, each
 * image's size, slicing the toolbar strip into buttons, and null results for unknown or wrongly
 * typed ids. Centre samples the middle pixel of a pixmap.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/widgets/Bitmaps.h"
#include "res/ResourceIds.h"
#include "support/UiTestApp.h"

namespace {
class BitmapsTest : public CUiTest {};

QColor Centre(const QPixmap& pm) {
  return pm.toImage().pixelColor(pm.width() / 2, pm.height() / 2);
}
}  // namespace

TEST_F(BitmapsTest, LampsAreRedAndGreen) {
  const QPixmap red = LoadBitmap(kBitmapLampRed);
  const QPixmap green = LoadBitmap(kBitmapLampGreen);
  ASSERT_EQ(red.size(), QSize(16, 15));
  ASSERT_EQ(green.size(), QSize(16, 15));
  const QColor r = Centre(red), g = Centre(green);
  // The colour check is a ratio, so small shading changes in the images do not break it.
  EXPECT_GT(r.red(), 2 * r.green());
  EXPECT_GT(g.green(), 2 * g.red());
  // Outside the lamp the window shows through.
  EXPECT_EQ(red.toImage().pixelColor(0, 14).alpha(), 0);
}

TEST_F(BitmapsTest, EveryImageIdHasItsSize) {
  EXPECT_EQ(LoadBitmap(kBitmapLogo).size(), QSize(94, 29));
  EXPECT_EQ(LoadBitmap(kToolBarMain).size(), QSize(80, 15));
  // The 80×15 strip cuts into five 16×15 buttons. Index 5 is past the end and gives a null image.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ToolBarImage(i).size(), QSize(16, 15)) << i;
  EXPECT_TRUE(ToolBarImage(5).isNull());
  EXPECT_TRUE(LoadBitmap(4242).isNull());
  EXPECT_FALSE(LoadIcon(kIconApp).isNull());
  // A bitmap id passed to LoadIcon gives a null icon. LoadPicture renders the app icon at 32×32.
  EXPECT_TRUE(LoadIcon(kBitmapLogo).isNull());
  EXPECT_EQ(LoadPicture(kIconApp).size(), QSize(32, 32));
}
