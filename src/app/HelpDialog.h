#pragma once
// A window with a caption and a long scrollable text (template 154): the profile help.

#include <string>

#include "platform/widgets/TemplateDialog.h"

class CHelpDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  CHelpDialog(std::string caption, std::string text, QWidget* parent = nullptr);

  std::string m_caption;
  std::string m_text;

 protected:
  void OnInitDialog() override;
};
