/*
 * Builds a status page from its dialog template as a frameless tool window that appears without
 * taking focus, and replaces each listed edit control with a coloured box. Boxes are kept in
 * m_boxes in construction order, and Box() finds them by a linear search. The SetBox overloads do
 * nothing for an id whose control was never replaced.
 */
#include "pages/StatusPage.h"

#include <QPalette>

#include "pages/PageColors.h"

CStatusPage::CStatusPage(const CDialogTemplate& tpl, std::span<const int> boxIds, QWidget* owner)
    : CTemplateDialog(tpl, owner) {
  // Clearing the window-type bits before adding Qt::Tool replaces the template's window type and
  // keeps its other flags.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The main window keeps the page disabled (display only); its labels still read as normal.
  QPalette pal = palette();
  pal.setColor(QPalette::Disabled, QPalette::WindowText,
               pal.color(QPalette::Active, QPalette::WindowText));
  setPalette(pal);
  for (int id : boxIds) {
    auto* box = new CColorEdit(PageColor::kInitialText, PageColor::kInitialBack, 14, "Arial");
    // Only boxes that ReplaceControl accepted are recorded, so Box() returns null for an id the
    // template lacks.
    if (ReplaceControl(id, box)) m_boxes.emplace_back(id, box);
  }
}

CColorEdit* CStatusPage::Box(int id) const {
  for (const auto& [boxId, box] : m_boxes)
    if (boxId == id) return box;
  return nullptr;
}

void CStatusPage::OnInitDialog() {
  // Every box starts red until the first data arrives.
  for (const auto& entry : m_boxes) entry.second->SetBkColor(PageColor::kRed);
}

void CStatusPage::ShowLinkLost() {
  for (const auto& entry : m_boxes) entry.second->SetBkColor(PageColor::kRed);
}

void CStatusPage::SetBox(int id, COLORREF back, std::string_view text) {
  if (CColorEdit* box = Box(id)) {
    box->SetBkColor(back);
    box->SetText(text);
  }
}

void CStatusPage::SetBox(int id, COLORREF back, COLORREF textColor, std::string_view text) {
  if (CColorEdit* box = Box(id)) {
    box->SetBkColor(back);
    box->SetTextColor(textColor);
    box->SetText(text);
  }
}
