#pragma once
// The About box (template 122), modeless. Whichever way it goes away (OK, Escape, close box) it
// posts ABOUT_BOX (0, 0) to its owner, which re-enables itself and deletes the box.

#include "platform/widgets/TemplateDialog.h"

class CMessageTarget;

class CAboutDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // `owner` (the main window's message target) must outlive the box.
  explicit CAboutDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  CMessageTarget& m_owner;

 protected:
  void OnOK() override;
  void OnCancel() override;

 private:
  void Dismiss();
};
