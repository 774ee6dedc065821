#include "main/AccessControl.h"

#include <string_view>

#include "platform/Prompts.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"

namespace {
// The second typing of a new password: a mismatch starts the dialog over.
bool Confirmed(CPasswordSteps& dialog) {
  if (dialog.Entry() == dialog.FirstEntry()) return true;
  MessageBoxOf(kStrWrongConfirmation);
  dialog.SetFirstEntry("");
  dialog.SetStep(0);
  return false;
}
}  // namespace

CAccessControl::CAccessControl(std::function<void(unsigned, bool)> enableItem,
                               std::function<bool()> linkDown)
    : m_enableItem(std::move(enableItem)), m_linkDown(std::move(linkDown)) {}

bool CAccessControl::CheckServiceCode(const std::string& text, unsigned codeId, bool update) {
  const std::string_view code = LoadString(codeId);
  const bool kalman = codeId == kStrKalmanCode;
  bool& flag = kalman ? m_kalmanCodeOk : m_charactCodeOk;
  // A code missing from the string table must not match an empty text.
  const bool matches = !code.empty() && text == code;
  if (update) flag = matches;
  const bool on = matches && m_accessGranted && flag;
  m_enableItem(kalman ? kCmdKalman : kCmdClockCharacteristics, on);
  return on;
}

// With access, enable; without, gray. Reboot and Format also need the link: while it is down
// they stay as the link handling left them.
void CAccessControl::ApplyAccessMenus() {
  for (unsigned id : {kCmdSaveArchive, kCmdClearAlarms, kCmdLoadFlash, kCmdPasswordModify,
                      kCmdPasswordClear})
    m_enableItem(id, m_accessGranted);
  if (!m_linkDown()) {
    m_enableItem(kCmdFormat, m_accessGranted);
    m_enableItem(kCmdReboot, m_accessGranted);
  }
  m_enableItem(kCmdPasswordEnter, !m_accessGranted);
  CheckServiceCode(std::string(LoadString(kStrKalmanCode)), kStrKalmanCode, false);
  CheckServiceCode(std::string(LoadString(kStrCharacteristicsCode)), kStrCharacteristicsCode,
                   false);
}

// The password or either service code grants access; each code also unlocks its own item, and
// the flags are recomputed from every text tried.
bool CAccessControl::Enter(const std::string& entry) {
  m_accessGranted = true;  // the codes' items are enabled only with access
  const bool kalman = CheckServiceCode(entry, kStrKalmanCode, true);
  const bool charact = CheckServiceCode(entry, kStrCharacteristicsCode, true);
  if (entry == m_activePassword || kalman || charact) {
    ApplyAccessMenus();
    return true;
  }
  m_accessGranted = false;
  MessageBoxOf(kStrWrongPassword);
  return false;
}

bool CAccessControl::Create(CPasswordSteps& dialog) {
  switch (dialog.Step()) {
    case 0:
      dialog.SetFirstEntry(dialog.Entry());
      dialog.SetStep(1);
      return false;
    case 1:
      if (!Confirmed(dialog)) return false;
      m_activePassword = dialog.FirstEntry();
      m_accessGranted = true;
      ApplyAccessMenus();
      return true;
    default:
      return false;
  }
}

bool CAccessControl::Modify(CPasswordSteps& dialog) {
  switch (dialog.Step()) {
    case 0:
      if (dialog.Entry() != m_activePassword) {
        MessageBoxOf(kStrWrongPassword);  // the step and the text stay
        return false;
      }
      dialog.SetStep(1);
      return false;
    case 1:
      if (dialog.Entry() == m_activePassword) {
        MessageBoxOf(kStrPasswordsMustDiffer);
        dialog.SetStep(1);
        return false;
      }
      dialog.SetFirstEntry(dialog.Entry());
      dialog.SetStep(2);
      return false;
    case 2:
      if (!Confirmed(dialog)) return false;
      m_activePassword = dialog.FirstEntry();
      CheckServiceCode(m_activePassword, kStrKalmanCode, true);
      CheckServiceCode(m_activePassword, kStrCharacteristicsCode, true);
      return true;
    default:
      return false;
  }
}

void CAccessControl::Clear() {
  m_accessGranted = false;
  ApplyAccessMenus();
}
