// The application messages the main window receives: every one is routed here, on the
// user-interface thread, in the order it was posted.

#include "app/ComPortDialog.h"
#include "link/TreatData.h"
#include "main/MainDialog.h"
#include "platform/widgets/TemplateDialog.h"

namespace {
// A settings dialog's message: wParam 1 sends its command, anything else closes the dialog.
// `send` is null for dialogs that are not part of the program yet: their OK sends nothing.
struct CCommandRoute {
  const unsigned* message;
  EDialogSlot slot;
  CMainDialog::CPending pending;
  void (*send)(CTreatData& engine);
};

void SendReboot(CTreatData& engine) { engine.ReinitClock(); }

using S = EDialogSlot;
const CCommandRoute kCommandRoutes[] = {
    {&AppMsg::CLOCK_REINIT, S::kClockReboot, {16, 0, 1, 3}, SendReboot},
    {&AppMsg::GPS_MODE, S::kGpsMode, {10, 0, 1, 3}, nullptr},
    {&AppMsg::GPS_POS, S::kAntennaPosition, {10, 0, 1, 3}, nullptr},
    {&AppMsg::GPS_TIME, S::kGpsDateHour, {4, 0, 1, 3}, nullptr},
    {&AppMsg::GPS_ANT_DELAY_COR, S::kAntennaDelay, {8, 0, 1, 3}, nullptr},
    {&AppMsg::TIME_REF, S::kTimeReference, {7, 10, 2, 3}, nullptr},
    {&AppMsg::INTERNAL_TIME, S::kInternalDateHour, {17, 0, 1, 3}, nullptr},
    {&AppMsg::LEAP_SEC, S::kLeapSecond, {9, 0, 1, 3}, nullptr},
    {&AppMsg::TIME_FORMAT, S::kDateFormat, {13, 0, 1, 3}, nullptr},
    {&AppMsg::SOR_TOD, S::kTodOutput, {1, 0, 1, 3}, nullptr},
    {&AppMsg::CONFIG_PERIOD_EMI, S::kTodPeriod, {2, 0, 1, 3}, nullptr},
    {&AppMsg::DISCIPLI, S::kDisciplining, {15, 0, 1, 3}, nullptr},
    {&AppMsg::LIMITS_ALARM, S::kAlarmLimits, {14, 0, 1, 3}, nullptr},
    {&AppMsg::CLOCK_CHARACT, S::kClockCharacteristics, {6, 0, 1, 3}, nullptr},
    {&AppMsg::NETW_CONFIG, S::kNetwork, {23, 0, 1, 3}, nullptr},
    {&AppMsg::KALMAN_PARAM, S::kKalman, {25, 0, 1, 3}, nullptr},
    // The password dialogs' OK is handled by the access rules, not by a command.
    {&AppMsg::PASSWORD, S::kEnterPassword, {}, nullptr},
    {&AppMsg::PASSWORD_ENTER, S::kCreatePassword, {}, nullptr},
    {&AppMsg::PASSWORD_MODIFY, S::kModifyPassword, {}, nullptr},
};

// Messages whose only effect is closing the dialog that posted them.
struct CCloseRoute {
  const unsigned* message;
  EDialogSlot slot;
};
const CCloseRoute kCloseRoutes[] = {
    {&AppMsg::ABOUT_BOX, S::kAbout},
    {&AppMsg::VERSION, S::kVersion},
    {&AppMsg::COMM_PROBLEM, S::kCommProblem},
};
}  // namespace

void CMainDialog::OnAppMessage(CAppMessage& msg) {
  // Once closing has begun, nothing more reaches the log or the screen; payloads are freed
  // with their messages.
  if (m_closing.load()) return;
  const unsigned id = msg.id;
  if (id == AppMsg::UPDATE_MEMBERS) return OnUpdateMembers(msg);
  if (id == AppMsg::TOD_DISPLAY) return OnTodDisplay(msg);
  if (id == AppMsg::INTERPRET_ACK_FLAGS) return OnAckTick();
  if (id == AppMsg::LINK_ERROR) return OnLinkLost();
  if (id == AppMsg::PUT_LED_DC_ON) return OnLinkRestored();
  if (id == AppMsg::CONFIG_COMM) return OnConfigComm(msg.wParam);
  if (id == AppMsg::DOWNLOAD_FLASH) return OnDownloadFlash(msg);
  for (const CCloseRoute& route : kCloseRoutes) {
    if (id == *route.message) return CloseDialog(route.slot);
  }
  OnCommandMessage(msg);
}

bool CMainDialog::OnCommandMessage(CAppMessage& msg) {
  for (const CCommandRoute& route : kCommandRoutes) {
    if (msg.id != *route.message) continue;
    if (msg.wParam != 1) {
      CloseDialog(route.slot);
      return true;
    }
    // A command needs its dialog: a late OK from a dialog already closed sends nothing.
    auto* dialog = qobject_cast<CTemplateDialog*>(Dialog(route.slot));
    if (!route.send || !dialog || !m_treatData) return true;
    route.send(*m_treatData);
    SetPending(route.pending.code, route.pending.code2, route.pending.acks, route.pending.ticks);
    dialog->EnableControl(1, false);
    dialog->EnableControl(2, false);
    return true;
  }
  return false;
}

// Setup COM port: OK reopens the line on the chosen port and leaves the dialog open.
void CMainDialog::OnConfigComm(WParam w) {
  if (w != 1) {
    CloseDialog(EDialogSlot::kComPort);
    return;
  }
  auto* dialog = qobject_cast<CComPortDialog*>(Dialog(EDialogSlot::kComPort));
  if (!dialog || !m_treatData) return;
  const std::string port = dialog->SelectedPort();
  if (!port.empty()) RunBusy([this, &port] { m_treatData->Reconnect(port); });
}

void CMainDialog::SetPending(std::uint8_t code, std::uint8_t code2, std::uint8_t acks,
                             std::uint8_t ticks) {
  m_awaitedCode = code;
  m_awaitedCode2 = code2;
  m_acksExpected = acks;
  m_ackTicksLeft = ticks;
}
