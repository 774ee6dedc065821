#include "main/AlarmStatusPage.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

#include "main/AlarmLog.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
constexpr int kListId = 1027;
constexpr unsigned kStrFirstColumnTitle = 183;  // "PC Date" ... 190 "Clock Name"
}  // namespace

CAlarmStatusPage::CAlarmStatusPage(QWidget* owner) : CTemplateDialog(kAlarmPageTemplate, owner) {
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);  // the cursor shows where the edge can be dragged
}

QTreeWidget* CAlarmStatusPage::List() const { return ControlAs<QTreeWidget>(kListId); }

void CAlarmStatusPage::OnInitDialog() {
  QTreeWidget* list = List();
  if (!list) return;
  // Widths from the list's client width W: a = W / 8, r = (W - 4a) / 4.
  const int w = list->contentsRect().width();
  const int a = w / 8;
  const int r = (w - 4 * a) / 4;
  const int widths[kAlarmFieldCount] = {a + 10, a + 32, r - 13, r - 15, a, r + 15, r - 17, a - 28};
  QStringList titles;
  for (unsigned i = 0; i < kAlarmFieldCount; ++i)
    titles << QString::fromStdString(std::string(LoadString(kStrFirstColumnTitle + i)));
  list->setColumnCount(static_cast<int>(kAlarmFieldCount));
  list->setHeaderLabels(titles);
  for (int i = 0; i < static_cast<int>(kAlarmFieldCount); ++i) {
    list->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnWidth(i, std::max(0, widths[i]));
  }
  list->setFocus();
}

void CAlarmStatusPage::Refresh(const CAlarmLog& log) {
  QTreeWidget* list = List();
  if (!list) return;
  list->clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(static_cast<qsizetype>(log.Count()));
  for (const CAlarmRecord& record : log.Records()) {
    QStringList texts;
    for (const std::string& field : record) texts << QString::fromStdString(field);
    rows << new QTreeWidgetItem(texts);
  }
  list->addTopLevelItems(rows);  // no sorting: insertion order is table order
}

bool CAlarmStatusPage::ProposeHeight(int height) {
  if (!isVisible() || !parentWidget()) return false;
  if (height < kMinHeight) return false;
  const int delta = height - this->height();
  if (delta == 0) return false;
  // Only the bottom edge moves: same top, same width.
  resize(width(), height);
  if (QTreeWidget* list = List()) list->resize(list->width(), list->height() + delta);
  if (m_shiftPagesBelow) m_shiftPagesBelow(delta);
  return true;
}

bool CAlarmStatusPage::OnBottomEdge(int y) const {
  // The strip below the list is the page's sizing border.
  const QTreeWidget* list = List();
  return list ? y >= list->geometry().bottom() : y >= height() - 6;
}

void CAlarmStatusPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnBottomEdge(event->position().toPoint().y())) {
    m_dragging = true;
    m_dragStartY = event->globalPosition().toPoint().y();
    m_dragStartHeight = height();
    event->accept();
    return;
  }
  CTemplateDialog::mousePressEvent(event);
}

void CAlarmStatusPage::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    ProposeHeight(m_dragStartHeight + event->globalPosition().toPoint().y() - m_dragStartY);
    event->accept();
    return;
  }
  setCursor(OnBottomEdge(event->position().toPoint().y()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
  CTemplateDialog::mouseMoveEvent(event);
}

void CAlarmStatusPage::mouseReleaseEvent(QMouseEvent* event) {
  if (m_dragging && event->button() == Qt::LeftButton) {
    m_dragging = false;
    event->accept();
    return;
  }
  CTemplateDialog::mouseReleaseEvent(event);
}
