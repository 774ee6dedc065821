#pragma once
// Manage Profile (template 152), modal: the stored profiles with New, Change and Delete. The
// caller gives the profile it has selected and reads back the one selected here at the end.

#include <string>

#include "platform/widgets/TemplateDialog.h"

class CManageProfileDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  explicit CManageProfileDialog(std::string selectedName, QWidget* parent = nullptr);

  std::string m_selectedName;
  bool m_hasProfiles = false;

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnSelChange(int id) override;

 private:
  // Refills the list and selects the entry equal to m_selectedName.
  void Fill();
  // Runs Edit Profile (this dialog hidden meanwhile); on OK selects the name it saved.
  void Edit(bool isNew, const std::string& name);
  void OnDelete();
};
