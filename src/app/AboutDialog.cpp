#include "app/AboutDialog.h"

#include "platform/AppMessage.h"
#include "res/Templates.h"

CAboutDialog::CAboutDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kAboutTemplate, parent), m_owner(owner) {}

void CAboutDialog::OnOK() { Dismiss(); }

void CAboutDialog::OnCancel() { Dismiss(); }

void CAboutDialog::Dismiss() {
  // Hidden at once so a second press cannot post twice; the owner deletes the box.
  hide();
  m_owner.Post(AppMsg::ABOUT_BOX, 0, 0);
}
