#pragma once
// The alarm list page (template 116): a caption-less pop-up stacked below the main window that
// lists the alarm table, oldest record on top. Each column is as wide as its title and texts need
// in the list's font, and the newest record stays in view unless the user scrolled back. The user can change only its height, by dragging
// its bottom edge, down to 80 pixels; the pages stacked below then move by the same amount
// through the callback its owner gives.

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "main/AlarmLogRecord.h"
#include "platform/widgets/TemplateDialog.h"

class CAlarmLog;
class QFontMetrics;
class QTreeWidget;

class CAlarmStatusPage : public CTemplateDialog {
  Q_OBJECT
 public:
  // Height in pixels below which the page does not go.
  static constexpr int kMinHeight = 80;

  explicit CAlarmStatusPage(QWidget* owner = nullptr);

  // Called with the height change (pixels) after the user resized the page.
  void SetShiftPagesBelow(std::function<void(int delta)> shift) {
    m_shiftPagesBelow = std::move(shift);
  }

  // Brings the list up to the table: row i shows record i. Records added at the end since the
  // last refresh are appended; a table that was emptied or replaced is shown anew.
  void Refresh(const CAlarmLog& log);

  int PageOffset() const { return m_pageOffset; }
  void SetPageOffset(int offset) { m_pageOffset = offset; }

  QTreeWidget* List() const;

  // A new height from the bottom edge: refused while the page is hidden or has no owner, and
  // below kMinHeight. Returns whether it was taken.
  bool ProposeHeight(int height);

 protected:
  void OnInitDialog() override;
  // A new font: the columns are measured again.
  void changeEvent(QEvent* event) override;
  // A page does not close itself.
  void OnOK() override {}
  void OnCancel() override {}

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool OnBottomEdge(int y) const;
  // Columns as wide as their titles and usual texts need, before any record.
  void ResetColumnWidths();
  // Pixels a column needs beside its widest text.
  int TextMargin() const;
  // Widens column `column` to show `text` whole.
  void Fit(int column, const QString& text, const QFontMetrics& metrics, int margin);

  std::array<int, kAlarmFieldCount> m_columnWidths{};
  std::uint64_t m_shownGeneration = 0;

  std::function<void(int)> m_shiftPagesBelow;
  int m_pageOffset = -1;
  bool m_dragging = false;
  int m_dragStartY = 0;       // global, pixels
  int m_dragStartHeight = 0;
};
