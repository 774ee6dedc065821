/*
 * Shows the alarm table in a caption-less tool window as a tree list, one row per record, and lets
 * the user resize the page by dragging its bottom edge. Column widths live in m_columnWidths and
 * only grow through Fit. ResetColumnWidths sets them back to the title and typical-text widths, on
 * OnInitDialog and on every font change. Refresh compares the log's generation and count with what
 * is shown, then rebuilds or appends. The press, move and release handlers share the drag fields
 * and turn cursor travel into ProposeHeight calls, which report each accepted change to the
 * owner's callback.
 */
#include "main/AlarmStatusPage.h"

#include <QHeaderView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include "main/AlarmLog.h"
#include "res/ControlIdsMain.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// OnInitDialog loads the column titles as kStrColumnPcDate + i, so the title strings must be
// consecutive ids ending at the clock name column.
static_assert(kStrColumnPcDate + kAlarmFieldCount - 1 == kStrColumnClockName);
constexpr int kColumnGap = 8;  // pixels
// What each column usually shows: a PC date, a clock date before the first time report, a
// letter, the longest alarm name, "URG", a blank and a short clock name.
constexpr const char* kTypicalTexts[kAlarmFieldCount] = {
    "00/00/00  00:00:00", "?\?/?\?/?\?\?\?  ?\?:?\?:?\?  ", "A", "M", "Option card distribution",
    "URG", " ", "Clock"};
}  // namespace

CAlarmStatusPage::CAlarmStatusPage(QWidget* owner) : CTemplateDialog(kAlarmPageTemplate, owner) {
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint);
  // Showing the page leaves keyboard focus in the window that was active.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Without tracking, move events would arrive only while a button is held, and the resize cursor
  // would never appear on hover.
  setMouseTracking(true);  // the cursor shows where the edge can be dragged
}

QTreeWidget* CAlarmStatusPage::List() const { return ControlAs<QTreeWidget>(kIdcAlarmPageList); }

void CAlarmStatusPage::OnInitDialog() {
  QTreeWidget* list = List();
  if (!list) return;
  QStringList titles;
  for (unsigned i = 0; i < kAlarmFieldCount; ++i)
    titles << QString::fromStdString(std::string(LoadString(kStrColumnPcDate + i)));
  list->setColumnCount(static_cast<int>(kAlarmFieldCount));
  list->setHeaderLabels(titles);
  // Texts are never cut with an ellipsis; Fit widens each column to its whole text instead.
  list->setTextElideMode(Qt::ElideNone);
  for (int i = 0; i < static_cast<int>(kAlarmFieldCount); ++i)
    list->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
  ResetColumnWidths();
  list->setFocus();
}

void CAlarmStatusPage::ResetColumnWidths() {
  QTreeWidget* list = List();
  // Guards m_columnWidths, which is indexed by column, against a list whose columns OnInitDialog
  // has not yet set.
  if (!list || list->columnCount() != static_cast<int>(kAlarmFieldCount)) return;
  const QFontMetrics metrics = list->fontMetrics();
  const int margin = TextMargin();
  for (int i = 0; i < static_cast<int>(kAlarmFieldCount); ++i) {
    // Cleared first so Fit always takes the typical width, even when it is narrower than before (a
    // smaller font).
    m_columnWidths[i] = 0;
    Fit(i, QString::fromLatin1(kTypicalTexts[i]), metrics, margin);
    // The header's hint covers a title wider than the typical text.
    m_columnWidths[i] = std::max(m_columnWidths[i], list->header()->sectionSizeHint(i));
    // Applied even when Fit found nothing to widen, so the column matches the stored width.
    list->setColumnWidth(i, m_columnWidths[i]);
  }
}

void CAlarmStatusPage::changeEvent(QEvent* event) {
  CTemplateDialog::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  // The reset alone would forget record texts wider than the typical ones, so every shown cell is
  // measured again: rows × columns calls.
  ResetColumnWidths();
  if (QTreeWidget* list = List()) {
    const QFontMetrics metrics = list->fontMetrics();
    const int margin = TextMargin();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      for (int i = 0; i < static_cast<int>(kAlarmFieldCount); ++i)
        Fit(i, list->topLevelItem(row)->text(i), metrics, margin);
  }
}

int CAlarmStatusPage::TextMargin() const {
  // The item's text margins on both sides, and a little air before the next column.
  const QTreeWidget* list = List();
  // For a focus-frame margin of 2 pixels this gives 2 × (2 + 1) + 8 = 14 pixels.
  return 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) +
         kColumnGap;
}

void CAlarmStatusPage::Fit(int column, const QString& text, const QFontMetrics& metrics,
                           int margin) {
  const int width = metrics.horizontalAdvance(text) + margin;
  // Widths only grow: a column at 120 asked to fit a text needing 90 stays at 120.
  if (width <= m_columnWidths[column]) return;
  m_columnWidths[column] = width;
  List()->setColumnWidth(column, width);
}

void CAlarmStatusPage::Refresh(const CAlarmLog& log) {
  QTreeWidget* list = List();
  if (!list) return;
  // The newest record stays in view unless the user has scrolled back.
  const QScrollBar* bar = list->verticalScrollBar();
  // An empty list has maximum 0 and value 0, so it counts as following the newest record.
  const bool followNewest = bar->value() >= bar->maximum();

  std::size_t shown = static_cast<std::size_t>(list->topLevelItemCount());
  // A new generation means the table was replaced; more rows than records means it shrank. Both
  // cases rebuild from row 0. Otherwise the rows already shown are kept, and only records from
  // index `shown` on are added: with 10 rows and 12 records, records 10 and 11 are appended.
  if (log.Generation() != m_shownGeneration || shown > log.Count()) {
    list->clear();
    shown = 0;
    m_shownGeneration = log.Generation();
  }
  const std::vector<CAlarmRecord>& records = log.Records();
  const QFontMetrics metrics = list->fontMetrics();
  const int margin = TextMargin();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(records.size() - shown));
  for (std::size_t i = shown; i < records.size(); ++i) {
    QStringList texts;
    // The first new record has nothing to compare with in this batch, and `i == shown` also keeps
    // `i - 1` from going below zero when shown is 0.
    for (std::size_t j = 0; j < kAlarmFieldCount; ++j) {
      texts << QString::fromStdString(records[i][j]);
      // Most fields repeat the record above (type, urgency, clock name): measured once.
      if (i == shown || records[i][j] != records[i - 1][j])
        Fit(static_cast<int>(j), texts.back(), metrics, margin);
    }
    rows << new QTreeWidgetItem(texts);
  }
  // One batch insert for all new rows.
  list->addTopLevelItems(rows);  // no sorting: insertion order is table order
  // Scrolls only when rows were added, so a refresh with nothing new leaves the view where it is.
  if (followNewest && !rows.isEmpty()) list->scrollToBottom();
}

bool CAlarmStatusPage::ProposeHeight(int height) {
  if (!isVisible() || !parentWidget()) return false;
  if (height < kMinHeight) return false;
  const int delta = height - this->height();
  // An unchanged height does not call the callback.
  if (delta == 0) return false;
  // Only the bottom edge moves: same top, same width.
  resize(width(), height);
  // The list grows by the same delta, so the sizing strip below it keeps its height.
  if (QTreeWidget* list = List()) list->resize(list->width(), list->height() + delta);
  // Runs after this page's own resize; with no callback set, only this page changes.
  if (m_shiftPagesBelow) m_shiftPagesBelow(delta);
  return true;
}

bool CAlarmStatusPage::OnBottomEdge(int y) const {
  // The strip below the list is the page's sizing border.
  const QTreeWidget* list = List();
  // bottom() is the list's last pixel row, so the cursor on that row already counts as the edge.
  // Without a list, the lowest 6 pixels serve.
  return list ? y >= list->geometry().bottom() : y >= height() - 6;
}

void CAlarmStatusPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnBottomEdge(event->position().toPoint().y())) {
    m_dragging = true;
    // Screen coordinates, so the drag follows the cursor's travel since the press whatever the
    // page's geometry does meanwhile.
    m_dragStartY = event->globalPosition().toPoint().y();
    // Each move adds to this starting height rather than to the current one, so refused proposals
    // do not build up an error.
    m_dragStartHeight = height();
    event->accept();
    return;
  }
  CTemplateDialog::mousePressEvent(event);
}

void CAlarmStatusPage::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    // Pressed at y 500 with height 200, cursor now at 530: proposes 230. Proposals below
    // kMinHeight are refused, and the page stays at the last accepted height.
    ProposeHeight(m_dragStartHeight + event->globalPosition().toPoint().y() - m_dragStartY);
    event->accept();
    return;
  }
  // Reached only when no drag is running, so hovering shows where a press would start one.
  setCursor(OnBottomEdge(event->position().toPoint().y()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
  CTemplateDialog::mouseMoveEvent(event);
}

void CAlarmStatusPage::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left release ends a drag; any other release goes to the base class.
  if (m_dragging && event->button() == Qt::LeftButton) {
    m_dragging = false;
    event->accept();
    return;
  }
  CTemplateDialog::mouseReleaseEvent(event);
}
