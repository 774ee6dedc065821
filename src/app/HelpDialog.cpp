#include "app/HelpDialog.h"

#include <QPlainTextEdit>

#include <utility>

#include "res/Templates.h"

namespace {
constexpr int kIdText = 1390;
}

CHelpDialog::CHelpDialog(std::string caption, std::string text, QWidget* parent)
    : CTemplateDialog(kHelpTemplate, parent), m_caption(std::move(caption)), m_text(std::move(text)) {}

void CHelpDialog::OnInitDialog() {
  setWindowTitle(QString::fromStdString(m_caption));
  // Tab stops every 32 dialog units, as in a standard multi-line edit box, so the indented
  // paragraphs keep the layout the help texts were written for.
  if (auto* edit = ControlAs<QPlainTextEdit>(kIdText)) edit->setTabStopDistance(Units().X(32));
  SetControlText(kIdText, m_text);
}
