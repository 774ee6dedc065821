#include "dialogs/InternalDateHourDialog.h"

#include "res/Templates.h"

namespace {
constexpr std::array<CDateHourField, 6> kFields{{
    {1100, 1, 31}, {1101, 1, 12}, {1102, 1992, 2027}, {1097, 0, 23}, {1098, 0, 59}, {1099, 0, 59}}};
constexpr std::int32_t kDefaultYear = 1992;
}  // namespace

CInternalDateHourDialog::CInternalDateHourDialog(CMessageTarget& owner, QWidget* parent)
    : CDateHourDialog(kInternalDateHourTemplate, kFields, kDefaultYear, owner,
                      AppMsg::INTERNAL_TIME, parent) {}
