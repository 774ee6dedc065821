#include "dialogs/VersionDialog.h"

#include "platform/AppMessage.h"
#include "res/Templates.h"

CVersionDialog::CVersionDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kVersionTemplate, parent), m_owner(owner) {}

void CVersionDialog::Fill(std::uint8_t major, std::uint8_t minor, std::uint32_t word) {
  DecodeVersion(major, minor, word, m_texts);
  m_word = word;
  ShowFields();
}

void CVersionDialog::ShowFields() {
  const std::pair<int, const std::string*> fields[] = {
      {1128, &m_texts.major},        {1129, &m_texts.minor},       {1116, &m_texts.serialNumber},
      {1117, &m_texts.frequency},    {1118, &m_texts.oscillator},  {1119, &m_texts.dcInput},
      {1120, &m_texts.biasT},        {1121, &m_texts.disciplining}, {1122, &m_texts.relay},
      {1123, &m_texts.input},        {1124, &m_texts.output},      {1127, &m_texts.display},
  };
  for (const auto& [id, text] : fields) SetControlText(id, *text);
}

// Hidden at once so a second press cannot post twice.
void CVersionDialog::OnOK() {
  if (isHidden()) return;
  hide();
  m_owner.Post(AppMsg::VERSION, 1, 0);
}

void CVersionDialog::OnCancel() { OnOK(); }
