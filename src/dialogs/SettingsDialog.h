#pragma once
// What every settings dialog shares: it opens read-only with OK disabled, the clock's answer
// fills it, it is enabled when the user has access, OK checks the fields and posts the dialog's
// application message (1, 0), Cancel posts (cancel value, 0). While its command is pending the
// owner disables OK and Cancel; Escape and the close box then do nothing either. The owner
// closes (deletes) the dialog; a dialog never ends itself.
//
// Each derived dialog holds only its fields, controls and conversions.

#include "platform/AppMessage.h"
#include "platform/widgets/TemplateDialog.h"

class CSettingsDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // `owner` (the main window's message target) must outlive the dialog; `message` is the id of
  // the application message it posts, `cancelParam` the wParam of its Cancel (2, or 0 for some).
  CSettingsDialog(const CDialogTemplate& tpl, CMessageTarget& owner, const unsigned& message,
                  WParam cancelParam = 2, QWidget* parent = nullptr);

  // Every input (all controls but labels, OK and Cancel) on or off.
  virtual void EnableInputs(bool on);
  // The clock's answer arrived and the user may change it: inputs and OK on, focus in the first.
  void EnableForEdit();
  // Shows the fields in the controls.
  virtual void ShowFields() = 0;

 protected:
  // Reads the controls into the fields; false when a field was refused (its message is shown).
  virtual bool ReadFields() = 0;

  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  CMessageTarget& m_owner;
  const unsigned& m_message;
  WParam m_cancelParam;
};
