#include "app/HelpDialog.h"

#include <QPlainTextEdit>

#include <utility>

#include "res/ControlIdsProfile.h"
#include "res/Templates.h"

CHelpDialog::CHelpDialog(std::string caption, std::string text, QWidget* parent)
    : CTemplateDialog(kHelpTemplate, parent), m_caption(std::move(caption)), m_text(std::move(text)) {}

void CHelpDialog::OnInitDialog() {
  setWindowTitle(QString::fromStdString(m_caption));
  // Tab stops every 32 dialog units, as in a standard multi-line edit box, so the indented
  // paragraphs keep the layout the help texts were written for.
  if (auto* edit = ControlAs<QPlainTextEdit>(kIdcHelpText)) edit->setTabStopDistance(Units().X(32));
  SetControlText(kIdcHelpText, m_text);
}
