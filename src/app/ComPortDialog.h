#pragma once
// Setup COM port (template 115), modeless: shows a port name and the line parameters in five
// disabled lists. OK posts CONFIG_COMM (1, 0) to the owner with the parameters read back from the
// lists; Cancel posts CONFIG_COMM (2, 0). It never closes itself: the owner reads the parameters
// (on 1) and destroys it.
//
// Line parameters use the profile's encodings: parity 0 none / 1 odd / 2 even, data bits as the
// flags 1, 2, 4, 8 (5..8 bits), stop bits 0 one / 1 one and a half / 2 two.

#include <string>

#include "platform/widgets/TemplateDialog.h"

class CMessageTarget;

class CComPortDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // `owner` receives CONFIG_COMM and must outlive the dialog. Set the fields below, then Create()
  // or ShowModeless().
  explicit CComPortDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  // The selected port entry's text, "" when none is selected.
  std::string SelectedPort() const;
  // The main window shows the dialog with OK disabled.
  void EnableOK(bool on);

  CMessageTarget& m_owner;
  std::string m_port;
  int m_baudRate = 9600;
  int m_parity = 1;
  int m_dataBits = 8;
  int m_stopBits = 0;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
};
