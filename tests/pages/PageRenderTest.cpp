// Renders the pages and every template as they would appear, checks what can be checked on the
// pixels, and writes the pictures to $CALVORAN_SHOT_DIR when it is set (for a person to look at).

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <cstring>

#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "res/Templates.h"
#include "support/UiTestApp.h"

namespace {
class PageRenderTest : public CUiTest {
 protected:
  static QImage Render(QWidget& w, const QString& name) {
    const QImage img = w.grab().toImage();
    const QString dir = qEnvironmentVariable("CALVORAN_SHOT_DIR");
    if (!dir.isEmpty()) {
      QDir().mkpath(dir);
      img.save(dir + "/" + name + ".png");
    }
    return img;
  }
  // The colour inside a box, near its right edge where no text is.
  static QColor BoxColour(const QImage& img, QWidget* box) {
    const QRect g = box->geometry();
    return img.pixelColor(g.right() - 4, g.center().y());
  }
};
}  // namespace

TEST_F(PageRenderTest, EveryTemplateKeepsItsControlsInsideTheWindow) {
  for (const CDialogTemplate* t : AllTemplates()) {
    CTemplateDialog dlg(*t);
    const QImage img = Render(dlg, QString("template-%1").arg(t->id));
    EXPECT_EQ(img.size(), dlg.size() * img.devicePixelRatio());
    for (QWidget* w : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(dlg.rect().contains(w->geometry()))
          << t->id << ": " << w->metaObject()->className() << " at " << w->x() << "," << w->y()
          << " " << w->width() << "x" << w->height() << " in " << dlg.width() << "x"
          << dlg.height();
  }
}

TEST_F(PageRenderTest, GlobalStatusPagePaintsItsBoxes) {
  CGlobalStatusPage page;
  page.Create();
  page.ShowStatus((1u << 13) | (1u << 3));
  page.setEnabled(false);  // as the main window keeps it
  const QImage img = Render(page, "global-status");
  EXPECT_EQ(BoxColour(img, page.Box(1020)), QColor(255, 0, 0));    // Phase limit
  EXPECT_EQ(BoxColour(img, page.Box(1024)), QColor(255, 0, 0));    // GPS link
  EXPECT_EQ(BoxColour(img, page.Box(1017)), QColor(0, 192, 0));    // PPS in
  EXPECT_EQ(BoxColour(img, page.Box(1016)), QColor(255, 192, 0));  // Functioning, unslaved
}

TEST_F(PageRenderTest, GpsStatusPagePaintsItsBoxes) {
  CGpsStatusPage page;
  page.Create();
  std::vector<std::uint8_t> r(CGpsStatusPage::kStatusReportSize, 0);
  const std::uint32_t word = 1u << 5;
  const std::uint8_t sats[16] = {0x85, 45, 12, 38, 0x97, 41, 3, 30, 21, 44, 9, 35, 27, 39, 31, 33};
  const std::uint16_t sigma = 23;
  const std::int32_t lat = 175464123, lon = 8405123, alt = 12345;
  std::memcpy(&r[0], &word, 4);
  r[4] = 3;
  std::memcpy(&r[5], sats, 16);
  std::memcpy(&r[21], &sigma, 2);
  std::memcpy(&r[23], &lat, 4);
  std::memcpy(&r[27], &lon, 4);
  std::memcpy(&r[31], &alt, 4);
  page.ShowStatusReport(r);
  page.ShowStatusReport(r);
  page.setEnabled(false);
  const QImage img = Render(page, "gps-status");
  EXPECT_EQ(BoxColour(img, page.Box(1037)), QColor(0, 192, 0));      // Status
  EXPECT_EQ(BoxColour(img, page.Box(1034)), QColor(192, 255, 255));  // Latitude
}
