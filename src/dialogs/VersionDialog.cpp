/*
 * Shows the clock's version. Fill decodes the answer into m_texts and writes each text to its
 * control. OK, Escape and the close box hide the dialog and post VERSION (1, 0) once.
 */
#include "dialogs/VersionDialog.h"

#include "platform/AppMessage.h"
#include "res/ControlIdsService.h"
#include "res/Templates.h"

CVersionDialog::CVersionDialog(CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(kVersionTemplate, parent), m_owner(owner) {}

void CVersionDialog::Fill(std::uint8_t major, std::uint8_t minor, std::uint32_t word) {
  DecodeVersion(major, minor, word, m_texts);
  m_word = word;
  ShowFields();
}

void CVersionDialog::ShowFields() {
  // Pairs each control id with the text it shows; the pointers into m_texts are used only within
  // this call.
  const std::pair<int, const std::string*> fields[] = {
      {kIdcVersionMajor, &m_texts.major},
      {kIdcVersionMinor, &m_texts.minor},
      {kIdcVersionSerialNumber, &m_texts.serialNumber},
      {kIdcVersionFrequency, &m_texts.frequency},
      {kIdcVersionOscillator, &m_texts.oscillator},
      {kIdcVersionDcInput, &m_texts.dcInput},
      {kIdcVersionBiasT, &m_texts.biasT},
      {kIdcVersionDisciplining, &m_texts.disciplining},
      {kIdcVersionRelay, &m_texts.relay},
      {kIdcVersionInput, &m_texts.input},
      {kIdcVersionOutput, &m_texts.output},
      {kIdcVersionDisplay, &m_texts.display},
  };
  for (const auto& [id, text] : fields) SetControlText(id, *text);
}

// Hidden at once so a second press cannot post twice.
void CVersionDialog::OnOK() {
  if (isHidden()) return;
  hide();
  m_owner.Post(AppMsg::VERSION, 1, 0);
}

// Escape and the close box take the same path, so the isHidden guard covers them too.
void CVersionDialog::OnCancel() { OnOK(); }
