/*
 * The box shown when the clock stops answering. Its edit is swapped for a centred, multi-line
 * colour box that shows the "verify link" text; each way of closing it goes through Dismiss, which
 * hides it and tells the owner.
 */
#include "dialogs/CommProblemDialog.h"

#include "pages/ColorEdit.h"
#include "platform/AppMessage.h"
#include "res/ControlIdsMain.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// Black on white, Arial 18.
constexpr COLORREF kText = 0x000000;
// COLORREF white, behind black text.
constexpr COLORREF kBack = 0xFFFFFF;
constexpr int kFontHeight = 18;
}  // namespace

CCommProblemDialog::CCommProblemDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kCommProblemTemplate, parent), m_owner(owner) {
  auto* box = new CColorEdit(kText, kBack, kFontHeight, "Arial");
  box->SetCentred(true);
  box->SetMultiLine(true);
  // The template's edit is replaced by the colour box; m_text can be null, which OnInitDialog
  // checks.
  m_text = static_cast<CColorEdit*>(ReplaceControl(kIdcCommProblemText, box));
}

void CCommProblemDialog::OnInitDialog() {
  if (m_text) m_text->SetText(LoadString(kStrVerifyLink));
}

void CCommProblemDialog::OnOK() { Dismiss(); }
void CCommProblemDialog::OnCancel() { Dismiss(); }

void CCommProblemDialog::Dismiss() {
  // Hidden at once so a second press cannot post twice.
  if (isHidden()) return;
  hide();
  // (1, 0) is what the owner receives for any dismissal; nothing tells OK from Cancel.
  m_owner.Post(AppMsg::COMM_PROBLEM, 1, 0);
}
