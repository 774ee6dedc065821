#pragma once
// Who may change the clock: the password in force, whether the user has proved it, and the two
// service codes that each unlock one service dialog. Applies the access rules to the menu items
// through the owner's callbacks. User-interface thread only; nothing here is ever stored but the
// password, which goes back to the profile when the main window closes.

#include <functional>
#include <string>

#include "dialogs/PasswordSteps.h"

class CAccessControl {
 public:
  // `enableItem` grays (false) or enables a menu item; `linkDown` tells whether the clock is silent.
  CAccessControl(std::function<void(unsigned id, bool on)> enableItem,
                 std::function<bool()> linkDown);

  const std::string& ActivePassword() const { return m_activePassword; }
  void SetActivePassword(std::string password) { m_activePassword = std::move(password); }
  // No password defined: Password -> Enter creates one.
  bool NoPassword() const { return m_activePassword.empty(); }

  bool AccessGranted() const { return m_accessGranted; }
  void SetAccessGranted(bool on) { m_accessGranted = on; }

  // Gates the service item of `codeId` (kStrKalmanCode or kStrCharacteristicsCode): enabled
  // exactly when `text` is the code, the user has access and the code's flag is set; `update`
  // first sets the flag from `text`.
  // True when the item ended enabled.
  bool CheckServiceCode(const std::string& text, unsigned codeId, bool update);
  // Every access-dependent menu state, again.
  void ApplyAccessMenus();

  // The three password flows and Clear. Each flow returns true when the posting dialog must close.
  bool Enter(const std::string& entry);
  bool Create(CPasswordSteps& dialog);
  bool Modify(CPasswordSteps& dialog);
  void Clear();

 private:
  std::function<void(unsigned, bool)> m_enableItem;
  std::function<bool()> m_linkDown;

  std::string m_activePassword;
  bool m_accessGranted = false;
  bool m_charactCodeOk = false;
  bool m_kalmanCodeOk = false;
};
