#pragma once
// What the two status pages share: a caption-less pop-up owned by the main window, built from its
// template, whose edit boxes are coloured boxes; every box red when the page opens and when the
// link is lost; and the page offset the main window stacks it by (-1 while hidden).

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/ColorEdit.h"
#include "platform/widgets/TemplateDialog.h"

class CStatusPage : public CTemplateDialog {
  Q_OBJECT
 public:
  // The boxes `boxIds` are built with text colour 0x000008, background 0x000005, Arial 14.
  CStatusPage(const CDialogTemplate& tpl, std::span<const int> boxIds, QWidget* owner);

  // The coloured box of control `id`, or null.
  CColorEdit* Box(int id) const;
  // Background red on every box; texts stay.
  void ShowLinkLost();

  int PageOffset() const { return m_pageOffset; }
  void SetPageOffset(int offset) { m_pageOffset = offset; }

 protected:
  void OnInitDialog() override;
  // A page does not close itself.
  void OnOK() override {}
  void OnCancel() override {}
  // Background, then text colour (when given), then text.
  void SetBox(int id, COLORREF back, std::string_view text);
  void SetBox(int id, COLORREF back, COLORREF textColor, std::string_view text);

 private:
  std::vector<std::pair<int, CColorEdit*>> m_boxes;
  int m_pageOffset = -1;
};
