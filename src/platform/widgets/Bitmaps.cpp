/*
 * Draws every image the program shows with QPainter onto transparent pixmaps instead of loading
 * files. LoadBitmap picks a drawing by resource id, and the tool bar is one strip of five 16 x 15
 * cells. ToolBarImage, LoadIcon and LoadPicture build on those drawings. Nothing is cached, so
 * each call paints its image anew; ToolBarImage, for instance, redraws the whole strip to cut out
 * one cell.
 */
#include "platform/widgets/Bitmaps.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "res/ResourceIds.h"

namespace {
constexpr int kButtonW = 16;
constexpr int kButtonH = 15;
constexpr int kToolImages = 5;

// The fill is needed because a new QPixmap's contents are undefined; transparency lets the
// drawings sit on any background.
QPixmap Blank(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}

QPixmap Lamp(QColor lit, QColor dark) {
  QPixmap pm = Blank(kButtonW, kButtonH);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF r(1.5, 1, 13, 13);
  // The gradient's centre sits 2 pixels up and left of the circle's centre, which gives the lamp a
  // highlight there that fades to `dark` at radius 8.
  QRadialGradient g(r.center() - QPointF(2, 2), 8);
  g.setColorAt(0, lit.lighter(170));
  g.setColorAt(0.45, lit);
  g.setColorAt(1, dark);
  p.setBrush(g);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.drawEllipse(r);
  return pm;
}

// A clock face: rim, twelve ticks and two hands.
void DrawClockFace(QPainter& p, QRectF r) {
  // save and restore undo the translation, rotations, pens and render hint, so the caller's
  // painter comes back as it was.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = r.width();
  // Line widths scale with the face: at 25 pixels the rim pen is 25/14, about 1.8, and the max
  // keeps small icons at least 1 pixel wide.
  p.setPen(QPen(QColor(20, 50, 110), std::max(1.0, s / 14)));
  p.setBrush(QColor(235, 245, 255));
  p.drawEllipse(r.adjusted(s / 20, s / 20, -s / 20, -s / 20));
  p.translate(r.center());
  p.setPen(QPen(QColor(20, 50, 110), std::max(1.0, s / 24)));
  for (int i = 0; i < 12; ++i) {
    // Every third tick, starting at twelve, runs inward from 0.38 to 0.28 of the size, the others
    // only to 0.33, so the quarter hours stand out; twelve 30-degree turns bring the painter back
    // upright.
    p.drawLine(QPointF(0, -s * 0.38), QPointF(0, -s * (i % 3 == 0 ? 0.28 : 0.33)));
    p.rotate(30);
  }
  p.setPen(QPen(QColor(10, 10, 10), std::max(1.0, s / 14), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, 0), QPointF(0, -s * 0.3));      // minute hand at twelve
  p.drawLine(QPointF(0, 0), QPointF(s * 0.2, s * 0.08));  // hour hand near four
  p.restore();
}

QPixmap Logo() {
  // Sized for a 63 x 18 dialog-unit picture at the usual base units (6 x 13 pixels).
  QPixmap pm = Blank(94, 29);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawClockFace(p, QRectF(1, 2, 25, 25));
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  const QString name = QStringLiteral("Calvoran");
  const QRectF room(28, 0, 65, 22);
  // Whatever face stands in for Arial, the word must fit.
  for (int px = 16; px > 6; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(name) <= room.width()) break;
  }
  p.setFont(f);
  p.setPen(QColor(20, 50, 110));
  p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, name);
  p.setPen(QPen(QColor(0, 150, 0), 2));
  p.drawLine(QPointF(29, 24), QPointF(92, 24));
  return pm;
}

QPixmap IconImage(int size) {
  QPixmap pm = Blank(size, size);
  QPainter p(&pm);
  DrawClockFace(p, QRectF(0, 0, size, size));
  return pm;
}

// Each case draws one 16 x 15 button in local coordinates; an index outside 0..4 draws nothing.
void DrawToolImage(QPainter& p, int index) {
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(30, 30, 30);
  switch (index) {
    case 0:  // global status: a grid of green and red boxes
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          // Three rows of three 4 x 3 boxes on a 5-pixel pitch; only the right box of the middle
          // row is red.
          p.fillRect(QRect(1 + c * 5, 1 + r * 5, 4, 3),
                     (r == 1 && c == 2) ? QColor(255, 0, 0) : QColor(0, 192, 0));
        }
      break;
    case 1:  // alarms: a bell
    {
      QPainterPath bell;
      bell.moveTo(3, 11);
      bell.cubicTo(5, 9, 4, 2, 8, 2);
      bell.cubicTo(12, 2, 11, 9, 13, 11);
      bell.closeSubpath();
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(255, 200, 0));
      p.drawPath(bell);
      p.setBrush(ink);
      p.drawEllipse(QPointF(8, 12.5), 1.5, 1.5);
      break;
    }
    case 2:  // GPS status: a satellite with two panels
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(40, 90, 200));
      p.drawRect(QRectF(1, 5, 4, 5));
      p.drawRect(QRectF(11, 5, 4, 5));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(QRectF(5.5, 5, 5, 5));
      p.drawLine(QPointF(8, 10), QPointF(8, 13));
      p.drawArc(QRectF(5, 11, 6, 4), 0, 180 * 16);
      break;
    case 3:  // print archive: a printer
      p.setPen(QPen(ink, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRectF(1.5, 6.5, 13, 5));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 9.5, 7, 4));
      break;
    case 4:  // help contents: a question mark in a circle
    {
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(255, 255, 200));
      p.drawEllipse(QRectF(1.5, 1, 13, 13));
      QFont f(QStringLiteral("Arial"));
      f.setStyleHint(QFont::SansSerif);
      f.setBold(true);
      f.setPixelSize(11);
      p.setFont(f);
      p.setPen(QColor(0, 0, 160));
      p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    default:
      break;
  }
}

QPixmap ToolStrip() {
  QPixmap pm = Blank(kButtonW * kToolImages, kButtonH);
  QPainter p(&pm);
  for (int i = 0; i < kToolImages; ++i) {
    p.save();
    p.translate(i * kButtonW, 0);
    // The translation puts cell i at x = 16 i, and the clip keeps a drawing from spilling into its
    // neighbour; restore also drops the render hints that DrawToolImage set.
    p.setClipRect(0, 0, kButtonW, kButtonH);
    DrawToolImage(p, i);
    p.restore();
  }
  return pm;
}
}  // namespace

QPixmap LoadBitmap(unsigned id) {
  switch (id) {
    case kBitmapLogo: return Logo();
    case kBitmapLampRed: return Lamp(QColor(255, 0, 0), QColor(110, 0, 0));
    case kBitmapLampGreen: return Lamp(QColor(0, 200, 0), QColor(0, 80, 0));
    case kToolBarMain: return ToolStrip();
    default: return {};
  }
}

QPixmap AppIconImage(int size) { return IconImage(size); }

QIcon LoadIcon(unsigned id) {
  if (id != kIconApp) return {};
  QIcon icon;
  // Three sizes let QIcon pick the closest one wherever it is shown.
  for (int size : {16, 32, 48}) icon.addPixmap(IconImage(size));
  return icon;
}

QPixmap LoadPicture(unsigned id) {
  if (id == kIconApp) return IconImage(32);
  return LoadBitmap(id);
}

QPixmap ToolBarImage(int index) {
  if (index < 0 || index >= kToolImages) return {};
  // Index 3, for example, copies the 16 x 15 rectangle that starts at x 48 of a freshly drawn
  // strip.
  return LoadBitmap(kToolBarMain).copy(index * kButtonW, 0, kButtonW, kButtonH);
}
