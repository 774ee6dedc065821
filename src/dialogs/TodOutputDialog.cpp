#include "dialogs/TodOutputDialog.h"

#include "res/Templates.h"

namespace {
constexpr int kIdTodMessage = 1080;
constexpr int kIdDiagnostic = 1085;
}  // namespace

CTodOutputDialog::CTodOutputDialog(CMessageTarget& owner, QWidget* parent)
    : CTwoChoiceDialog(kTodOutputTemplate, kIdTodMessage, kIdDiagnostic, 1, owner,
                       AppMsg::SOR_TOD, parent) {}
