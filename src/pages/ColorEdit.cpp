/*
 * Paints a framed, read-only text box by hand. The COLORREF colours are converted at each paint.
 * The font built in the constructor is applied on the first paint. The text is drawn inside a
 * margin of 2 pixels across and 1 down, and the frame's border is drawn last. Colour setters
 * repaint at once, while the text and layout setters only schedule an update.
 */
#include "pages/ColorEdit.h"

#include <QPainter>

// Red is the low byte and blue the third; the top byte is ignored. For example, 0x00C0FF gives red
// 255, green 192 and blue 0.
QColor ColorFromRef(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

CColorEdit::CColorEdit(COLORREF textColor, COLORREF backColor, int fontHeight,
                       std::string_view faceName, QWidget* parent)
    : QFrame(parent),
      m_textColor(textColor),
      m_backColor(backColor),
      m_fontHeight(fontHeight),
      m_faceName(QString::fromUtf8(faceName.data(), static_cast<int>(faceName.size()))) {
  m_font.setFamily(m_faceName);
  m_font.setStyleHint(QFont::SansSerif);
  m_font.setWeight(QFont::Normal);
  // The height is the cell height; the faces we use are about 1.15 em tall.
  m_font.setPixelSize(std::max(1, m_fontHeight * 100 / 115));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::NoFocus);
}

// repaint paints before returning, unlike update, which waits for the event loop.
void CColorEdit::RedrawNow() { repaint(); }

void CColorEdit::SetBkColor(COLORREF color) {
  m_backColor = color;
  RedrawNow();
}

void CColorEdit::SetTextColor(COLORREF color) {
  m_textColor = color;
  RedrawNow();
}

void CColorEdit::SetText(std::string_view text) {
  setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void CColorEdit::setText(const QString& text) {
  // Setting the same text again skips the update.
  if (text == m_text) return;
  m_text = text;
  update();
}

void CColorEdit::SetCentred(bool on) {
  m_centred = on;
  update();
}

void CColorEdit::SetMultiLine(bool on) {
  m_multiLine = on;
  update();
}

void CColorEdit::paintEvent(QPaintEvent* event) {
  // The font is applied once, on the first paint; FontPending reports true until then.
  if (m_fontPending) {
    m_fontPending = false;
    setFont(m_font);
  }
  QPainter p(this);
  const QRect inside = contentsRect();
  p.fillRect(inside, ColorFromRef(m_backColor));
  p.setPen(ColorFromRef(m_textColor));
  p.setFont(font());
  const QRect textRect = inside.adjusted(2, 1, -2, -1);
  int flags = m_centred ? Qt::AlignHCenter : Qt::AlignLeft;
  flags |= m_multiLine ? (Qt::AlignTop | Qt::TextWordWrap)
                       : (Qt::AlignVCenter | Qt::TextSingleLine);
  p.drawText(textRect, flags, m_text);
  p.end();
  // The base paint comes after the text, so the border is drawn over the filled background.
  QFrame::paintEvent(event);  // the border
}
