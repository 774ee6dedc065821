/*
 * MulDiv and CDialogUnits::FromFont: the rounding multiply-divide used for every unit conversion,
 * and base units taken from a font's metrics.
 */
#include "platform/widgets/DialogUnits.h"

#include <QFontMetrics>

#include <cstdint>

int MulDiv(int a, int b, int c) {
  // A zero divisor yields -1 rather than dividing.
  if (c == 0) return -1;
  std::int64_t p = static_cast<std::int64_t>(a) * b;
  std::int64_t half = (c < 0 ? -static_cast<std::int64_t>(c) : c) / 2;
  bool negative = (p < 0) != (c < 0);
  std::int64_t ap = p < 0 ? -p : p;
  std::int64_t ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  std::int64_t q = (ap + half) / ac;
  return static_cast<int>(negative ? -q : q);
}

CDialogUnits CDialogUnits::FromFont(const QFont& font) {
  QFontMetrics fm(font);
  const int width = fm.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // width / 26 is twice the average letter width, and (… + 1) / 2 halves it rounded: a 364-pixel
  // run gives 14, then 7.
  const int baseX = (width / 26 + 1) / 2;
  return CDialogUnits(baseX > 0 ? baseX : 1, fm.height() > 0 ? fm.height() : 1);
}
