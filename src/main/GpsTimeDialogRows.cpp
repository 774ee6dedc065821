// The GPS and Time menus and Display -> Format. The order of the rows is the order in which one
// report fills several of them (the GPS configuration: mode, position, time reference, leap
// second; the internal date: internal date and hour, leap second).

#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

// The dialog classes of these rows come with the GPS and time settings; until then their items
// open nothing, but their messages, pending commands and link-loss rules are in force.
const CDialogDescriptor kGpsTimeRows[] = {
    {.command = kCmdGpsMode, .slot = S::kGpsMode, .requests = {74}, .lockInputs = true,
     .message = &AppMsg::GPS_MODE, .pending = {10, 0, 1, 3}, .closedOnLinkLoss = true},
    {.command = kCmdGpsPosition, .slot = S::kAntennaPosition, .requests = {74},
     .lockInputs = true, .message = &AppMsg::GPS_POS, .pending = {10, 0, 1, 3},
     .closedOnLinkLoss = true},
    {.command = kCmdGpsDateHour, .slot = S::kGpsDateHour, .requests = {68}, .lockInputs = true,
     .message = &AppMsg::GPS_TIME, .pending = {4, 0, 1, 3}, .closedOnLinkLoss = true},
    {.command = kCmdAntennaDelay, .slot = S::kAntennaDelay, .requests = {72}, .lockInputs = true,
     .message = &AppMsg::GPS_ANT_DELAY_COR, .pending = {8, 0, 1, 3}, .closedOnLinkLoss = true},
    {.command = kCmdTimeReference, .slot = S::kTimeReference, .requests = {74, 71},
     .lockInputs = true, .message = &AppMsg::TIME_REF, .pending = {7, 10, 2, 3},
     .closedOnLinkLoss = true},
    {.command = kCmdInternalDateHour, .slot = S::kInternalDateHour, .requests = {81},
     .lockInputs = true, .message = &AppMsg::INTERNAL_TIME, .pending = {17, 0, 1, 3},
     .closedOnLinkLoss = true},
    {.command = kCmdLeapSecond, .slot = S::kLeapSecond, .requests = {73}, .lockInputs = true,
     .message = &AppMsg::LEAP_SEC, .pending = {9, 0, 1, 3}, .closedOnLinkLoss = true},
    {.command = kCmdFormat, .slot = S::kDateFormat, .requests = {77},
     .message = &AppMsg::TIME_FORMAT, .pending = {13, 0, 1, 3}, .closedOnLinkLoss = true},
};
}  // namespace

std::span<const CDialogDescriptor> GpsTimeDialogRows() { return kGpsTimeRows; }
