#include "dialogs/DiscipliningDialog.h"

#include "res/Templates.h"

namespace {
constexpr int kIdForcedKeeping = 1083;
constexpr int kIdAuthorised = 1084;
}  // namespace

CDiscipliningDialog::CDiscipliningDialog(CMessageTarget& owner, QWidget* parent)
    : CTwoChoiceDialog(kDiscipliningTemplate, kIdForcedKeeping, kIdAuthorised, 1, owner,
                       AppMsg::DISCIPLI, parent) {}
