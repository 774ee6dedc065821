#pragma once
// Dialog units to pixels. The base units come from the dialog font: the average width of the 52
// Latin letters and the font's height. A horizontal unit is a quarter of the base width, a
// vertical unit an eighth of the base height; each coordinate is scaled on its own, rounded.

#include <QFont>
#include <QRect>
#include <QSize>

// a * b / c rounded half away from zero, in 64-bit arithmetic.
int MulDiv(int a, int b, int c);

class CDialogUnits {
 public:
  CDialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
  static CDialogUnits FromFont(const QFont& font);

  int BaseX() const { return m_baseX; }
  int BaseY() const { return m_baseY; }
  int X(int du) const { return MulDiv(du, m_baseX, 4); }
  int Y(int du) const { return MulDiv(du, m_baseY, 8); }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
  QSize Size(int w, int h) const { return QSize(X(w), Y(h)); }

 private:
  int m_baseX;
  int m_baseY;
};
