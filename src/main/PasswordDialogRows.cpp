// Password -> Enter, Create and Modify: the dialogs collect the text, the access rules decide.

#include "dialogs/PasswordDialog.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;
using EKind = CPasswordDialog::EKind;

// Each kind gets its own factory so that a table row can point at a plain function. The dialog is
// built for the main window's target and parented to the main window.
template <EKind kind>
std::unique_ptr<QWidget> MakePassword(CMainDialog& w) {
  return std::make_unique<CPasswordDialog>(kind, w.Target(), &w);
}

// This is the send for all three password rows. The dialog's own kind picks the access rule that
// runs; the template slot only says which dialog to close.
template <S slot>
bool RunFlow(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CPasswordDialog>(d);
  // A widget that is not a password dialog is answered with false.
  if (!dialog) return false;
  CAccessControl& access = w.Access();
  // The dialog stays open when the access rule refuses, so the user can try again. True is still
  // returned once a password dialog was found, whatever the rule decided.
  bool close = false;
  switch (dialog->Kind()) {
    case EKind::kEnter: close = access.Enter(dialog->Entry()); break;
    case EKind::kCreate: close = access.Create(*dialog); break;
    case EKind::kModify: close = access.Modify(*dialog); break;
  }
  if (close) w.CloseDialog(slot);
  return true;
}

// Password -> Enter opens Create password instead while no password is defined.
const CDialogDescriptor kPasswordRows[] = {
    {.command = kCmdPasswordEnter, .slot = S::kEnterPassword, .make = MakePassword<EKind::kEnter>,
     .message = &AppMsg::PASSWORD, .ok = EOkAction::kHandle, .send = RunFlow<S::kEnterPassword>,
     .closedOnLinkLoss = true},
    {.slot = S::kCreatePassword, .make = MakePassword<EKind::kCreate>,
     .message = &AppMsg::PASSWORD_ENTER, .ok = EOkAction::kHandle,
     .send = RunFlow<S::kCreatePassword>, .closedOnLinkLoss = true},
    {.command = kCmdPasswordModify, .slot = S::kModifyPassword,
     .make = MakePassword<EKind::kModify>, .message = &AppMsg::PASSWORD_MODIFY,
     .ok = EOkAction::kHandle, .send = RunFlow<S::kModifyPassword>, .closedOnLinkLoss = true},
};
}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CDialogDescriptor> PasswordDialogRows() { return kPasswordRows; }
