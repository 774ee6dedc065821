#pragma once
// The program's prompt service: Qt message boxes, file dialogs and the print dialog, modal to the
// active window.

#include "platform/Prompts.h"

class CQtPrompts final : public CPromptService {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
  std::optional<std::string> OpenFileName(const CFileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const CFileDialogRequest& request) override;
  int PrintDialog(QPrinter& printer) override;
};
