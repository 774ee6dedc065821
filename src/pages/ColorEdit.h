#pragma once
// A read-only text box whose text colour, background colour and font its owner chooses. It paints
// itself, so its colours show the same whether it is enabled or not. Colours are COLORREF values
// (0x00BBGGRR). The font is made at construction but given to the box only when it is first
// painted.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

using COLORREF = std::uint32_t;

// 0x00BBGGRR to a Qt colour.
QColor ColorFromRef(COLORREF c);

class CColorEdit : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  // `fontHeight` is the character cell height in pixels.
  CColorEdit(COLORREF textColor, COLORREF backColor, int fontHeight, std::string_view faceName,
             QWidget* parent = nullptr);

  // Each redraws the box at once.
  void SetBkColor(COLORREF color);
  void SetTextColor(COLORREF color);
  void SetText(std::string_view text);

  COLORREF BkColor() const { return m_backColor; }
  COLORREF TextColor() const { return m_textColor; }
  std::string Text() const { return m_text.toUtf8().toStdString(); }
  int FontHeight() const { return m_fontHeight; }
  const QString& FaceName() const { return m_faceName; }
  bool FontPending() const { return m_fontPending; }

  // Centred text; several lines, wrapped at words.
  void SetCentred(bool on);
  void SetMultiLine(bool on);

  QString text() const { return m_text; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RedrawNow();

  COLORREF m_textColor;
  COLORREF m_backColor;
  int m_fontHeight;
  QString m_faceName;
  QFont m_font;
  bool m_fontPending = true;
  bool m_centred = false;
  bool m_multiLine = false;
  QString m_text;
};
