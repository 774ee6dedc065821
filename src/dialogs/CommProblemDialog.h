#pragma once
// The Communication problem box (template 1540): opened by the main window when the clock stops
// answering, "Clock not responding, please verify link" in a centred box. However it is dismissed
// (OK, Escape, close box) it hides and posts COMM_PROBLEM (1, 0); the owner deletes it, so a
// later link loss always finds its slot empty again.

#include "platform/widgets/TemplateDialog.h"

class CColorEdit;
class CMessageTarget;

class CCommProblemDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // `owner` (the main window's message target) must outlive the box.
  explicit CCommProblemDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  CColorEdit* TextBox() const { return m_text; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Dismiss();

  CMessageTarget& m_owner;
  CColorEdit* m_text = nullptr;
};
