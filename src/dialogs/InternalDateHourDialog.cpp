/*
 * The internal date and hour, using the shared six-edit dialog with stricter ranges than the GPS
 * one: day and month from 1, years 1992 to 2027.
 */
#include "dialogs/InternalDateHourDialog.h"

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
constexpr std::array<CDateHourField, 6> kFields{{
    {kIdcInternalDateDay, 1, 31},
    {kIdcInternalDateMonth, 1, 12},
    {kIdcInternalDateYear, 1992, 2027},
    {kIdcInternalDateHour, 0, 23},
    {kIdcInternalDateMinute, 0, 59},
    {kIdcInternalDateSecond, 0, 59}}};
// The year shown before any Fill, the lowest one OK accepts.
constexpr std::int32_t kDefaultYear = 1992;
}  // namespace

CInternalDateHourDialog::CInternalDateHourDialog(CMessageTarget& owner, QWidget* parent)
    : CDateHourDialog(kInternalDateHourTemplate, kFields, kDefaultYear, owner,
                      AppMsg::INTERNAL_TIME, parent) {}
