#pragma once
// Help -> Clock version (template 144): the clock's version and what its configuration word says
// about the hardware. Filled by the clock's answer; OK, Escape or the close box post VERSION
// (1, 0) and the owner deletes it.

#include <cstdint>

#include "dialogs/VersionText.h"
#include "platform/widgets/TemplateDialog.h"

class CMessageTarget;

class CVersionDialog : public CTemplateDialog {
  Q_OBJECT
 public:
  // `owner` (the main window's message target) must outlive the dialog.
  explicit CVersionDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::uint32_t m_word = 0;
  CVersionTexts m_texts;

  void Fill(std::uint8_t major, std::uint8_t minor, std::uint32_t word);
  void ShowFields();

 protected:
  void OnOK() override;
  void OnCancel() override;

 private:
  CMessageTarget& m_owner;
};
