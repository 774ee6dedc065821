#pragma once
// Edit Profile (template 153), modal, for New and Change: profile name, a free serial port, the
// log file, the clock name and the clock type. While it is open every free port is held by its
// profile, so no other program takes the port being chosen. OK saves the profile (line settings
// always the clock type's defaults) and only then ends the dialog.

#include <memory>
#include <string>

#include "app/Profile.h"
#include "platform/QtMessageTarget.h"
#include "platform/widgets/TemplateDialog.h"

class CComPortDialog;

class CEditProfileDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // isNew 1: New (name empty); 0: Change the profile `name`.
  CEditProfileDialog(int isNew, std::string name, QWidget* parent = nullptr);
  ~CEditProfileDialog() override;

  // The open Setup COM port dialog, or null.
  CComPortDialog* ComPortDialog() const { return m_comDialog; }

  CProfile m_profile;
  int m_isNew;
  std::string m_name;  // read back by the caller after OK
  std::string m_port;
  std::string m_logFile;
  std::string m_clockName;
  int m_baudRate = 9600;
  int m_parity = 1;
  int m_dataBits = 8;
  int m_stopBits = 0;
  std::string m_targetText;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;

 private:
  void FillPorts();
  void ChooseLogFile();
  void ShowLogFile();
  void OpenComPortDialog();
  void OnMessage(CAppMessage& msg);
  // The clock type's line: 19200/8/none/1 for "VYE_KOTA", else 9600/8/odd/1; into the fields and
  // the profile.
  void ApplyTargetDefaults();
  void CloseComPortDialog();

  CComPortDialog* m_comDialog = nullptr;  // child window, deleted with this dialog at the latest
  std::unique_ptr<CQtMessageTarget> m_target;  // receives CONFIG_COMM from Setup COM port
};
