// The Clock menu (reboot and the two service dialogs), Setup -> Network and Help -> Clock version.

#include "link/TreatData.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

bool SendReboot(CMainDialog& w, QWidget&) {
  w.Engine()->ReinitClock();
  return true;
}

// The dialog classes of these rows come with the service dialogs; until then their items open
// nothing, but their messages, pending commands and link-loss rules are in force.
const CDialogDescriptor kServiceRows[] = {
    {.command = kCmdReboot, .slot = S::kClockReboot, .message = &AppMsg::CLOCK_REINIT,
     .send = SendReboot, .pending = {16, 0, 1, 3}},
    {.command = kCmdClockCharacteristics, .slot = S::kClockCharacteristics, .requests = {70},
     .lockInputs = true, .message = &AppMsg::CLOCK_CHARACT, .pending = {6, 0, 1, 3}},
    {.command = kCmdKalman, .slot = S::kKalman, .requests = {89}, .lockInputs = true,
     .message = &AppMsg::KALMAN_PARAM, .pending = {25, 0, 1, 3}},
    {.command = kCmdNetwork, .slot = S::kNetwork, .requests = {87}, .lockInputs = true,
     .message = &AppMsg::NETW_CONFIG, .pending = {23, 0, 1, 3}},
    {.command = kCmdClockVersion, .slot = S::kVersion, .requests = {67},
     .message = &AppMsg::VERSION, .ok = EOkAction::kClose, .closedOnLinkLoss = true},
};
}  // namespace

std::span<const CDialogDescriptor> ServiceDialogRows() { return kServiceRows; }
