#pragma once
// The Profile Box (template 150): the first window of the program. It lists the stored profiles
// (sorted, the first one selected), leads to profile management and to the profile help, and
// starts a profile only when its log file can be opened with no sharing, so a profile whose log
// file another running instance holds cannot be started twice.

#include <string>

#include "platform/widgets/TemplateDialog.h"

class CColorEdit;

class CProfileChoiceDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  explicit CProfileChoiceDialog(QWidget* parent = nullptr);

  // The three texts of the profile help joined, "Calvoran" in place of %1.
  static std::string ProfileHelpText();

  CColorEdit* m_title = nullptr;
  std::string m_selectedName;  // read by the caller after "Start Calvoran"
  int m_profileCount = 0;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;
  void OnSelChange(int id) override;

 private:
  // Refills the list from the registry; returns the number of profiles found.
  int FillList();
  void OnManage();
  void OnHelp();
  // Opens (creating it if missing, never truncating) and at once closes the profile's log file.
  static bool LogFileOpens(const std::string& profileName);
};
