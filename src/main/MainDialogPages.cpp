// The three status pages: separate windows as wide as the main window, stacked directly below it
// in the order they were shown. A page's offset is the distance from the main window's top edge
// to its own, -1 while it is hidden.

#include <QMoveEvent>

#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "res/MenuResource.h"

namespace {
// The order in which shown pages are examined and placed again.
constexpr EPage kPageOrder[] = {EPage::kGlobalStatus, EPage::kGpsStatus, EPage::kAlarms};
}  // namespace

// The pages are windows of their own, owned by the main window.
void CMainDialog::CreatePages() {
  m_alarmPage = std::make_unique<CAlarmStatusPage>(this);
  m_alarmPage->SetShiftPagesBelow([this](int delta) { ShiftPagesBelow(delta); });
  m_gpsPage = std::make_unique<CGpsStatusPage>(this);
  m_globalPage = std::make_unique<CGlobalStatusPage>(this);
  m_alarmPage->Create();
  m_gpsPage->Create();
  m_globalPage->Create();
  m_gpsPage->setEnabled(false);
  m_globalPage->setEnabled(false);
}

QWidget* CMainDialog::PageWindow(EPage page) const {
  switch (page) {
    case EPage::kGlobalStatus: return m_globalPage.get();
    case EPage::kGpsStatus: return m_gpsPage.get();
    case EPage::kAlarms: return m_alarmPage.get();
  }
  return nullptr;
}

CStatusPage* CMainDialog::StatusPage(EPage page) const {
  switch (page) {
    case EPage::kGlobalStatus: return m_globalPage.get();
    case EPage::kGpsStatus: return m_gpsPage.get();
    case EPage::kAlarms: return nullptr;
  }
  return nullptr;
}

int CMainDialog::PageOffset(EPage page) const {
  if (!PageWindow(page)) return -1;
  switch (page) {
    case EPage::kGlobalStatus: return m_globalPage->PageOffset();
    case EPage::kGpsStatus: return m_gpsPage->PageOffset();
    case EPage::kAlarms: return m_alarmPage->PageOffset();
  }
  return -1;
}

void CMainDialog::SetPageOffset(EPage page, int offset) {
  switch (page) {
    case EPage::kGlobalStatus: m_globalPage->SetPageOffset(offset); break;
    case EPage::kGpsStatus: m_gpsPage->SetPageOffset(offset); break;
    case EPage::kAlarms: m_alarmPage->SetPageOffset(offset); break;
  }
}

unsigned CMainDialog::PageCommand(EPage page) const {
  switch (page) {
    case EPage::kGlobalStatus: return kCmdGlobalStatusPage;
    case EPage::kGpsStatus: return kCmdGpsStatusPage;
    case EPage::kAlarms: return kCmdAlarmPage;
  }
  return 0;
}

void CMainDialog::TogglePage(EPage page) {
  if (!PageWindow(page)) return;
  if (PageOffset(page) == -1)
    ShowPage(page);
  else
    HidePage(page);
}

// A newly shown page goes to the bottom of the stack.
void CMainDialog::ShowPage(EPage page) {
  CheckItem(PageCommand(page), true);  // the tool-bar button shares the item's mark
  int offset = frameGeometry().height();
  for (EPage other : kPageOrder) {
    if (other != page && PageOffset(other) != -1)
      offset += PageWindow(other)->frameGeometry().height();
  }
  SetPageOffset(page, offset);
  PositionPage(page);
  if (page == EPage::kAlarms) {
    m_alarmPage->setEnabled(true);
    // Shown with the whole log, not only what came since the last alarm change.
    m_alarmPage->Refresh(m_alarmLog);
  }
}

// The pages below a hidden one move up by its height; those above stay.
void CMainDialog::HidePage(EPage page) {
  CheckItem(PageCommand(page), false);
  const int offset = PageOffset(page);
  const int height = PageWindow(page)->frameGeometry().height();
  for (EPage other : kPageOrder) {
    if (other == page) continue;
    const int otherOffset = PageOffset(other);
    if (otherOffset != -1 && otherOffset > offset) {
      SetPageOffset(other, otherOffset - height);
      PositionPage(other);
    }
  }
  SetPageOffset(page, -1);
  PageWindow(page)->hide();
}

void CMainDialog::PositionPage(EPage page) {
  QWidget* window = PageWindow(page);
  const QRect main = frameGeometry();
  const int frameWidth = window->frameGeometry().width() - window->width();
  // Pages built at their own template width take the main window's (wider ones are cut off).
  window->setFixedWidth(main.width() - frameWidth);
  window->move(main.left(), main.top() + PageOffset(page));
  window->show();
}

void CMainDialog::PlaceShownPages() {
  for (EPage page : kPageOrder) {
    if (PageOffset(page) != -1) PositionPage(page);
  }
}

void CMainDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  PlaceShownPages();
}

void CMainDialog::ShiftPagesBelow(int delta) {
  const int alarmOffset = PageOffset(EPage::kAlarms);
  for (EPage page : {EPage::kGlobalStatus, EPage::kGpsStatus}) {
    const int offset = PageOffset(page);
    if (offset != -1 && offset > alarmOffset) {
      SetPageOffset(page, offset + delta);
      PositionPage(page);
    }
  }
}
