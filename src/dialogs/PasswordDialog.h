#pragma once
// The three password dialogs: Enter password (template 129), Create password (1538) and Modify
// Password (1539). Each only collects the text typed into its masked edit (at most 10
// characters) and shows the prompt of the step the owner sets; every comparison and decision is
// the owner's. OK posts the dialog's message (1, 0) with the text kept in Entry(), Cancel (2, 0).

#include <array>
#include <string>

#include "dialogs/PasswordSteps.h"
#include "platform/AppMessage.h"
#include "platform/widgets/TemplateDialog.h"

class CPasswordDialog : public CTemplateDialog, public CPasswordSteps {
  Q_OBJECT
 public:
  static constexpr int kMaxChars = 10;

  enum class EKind { kEnter, kCreate, kModify };
  CPasswordDialog(EKind kind, CMessageTarget& owner, QWidget* parent = nullptr);

  EKind Kind() const { return m_kind; }

  // CPasswordSteps.
  std::string Entry() const override { return m_entry; }
  std::string FirstEntry() const override { return m_firstEntry; }
  void SetFirstEntry(std::string text) override { m_firstEntry = std::move(text); }
  unsigned Step() const override { return m_step; }
  void SetStep(unsigned n) override;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  struct CKind {
    const CDialogTemplate& tpl;
    const unsigned& message;
    int edit;
    int prompt;                       // 0: no prompt
    std::array<unsigned, 3> prompts;  // string id of each step's prompt, 0: keep the prompt
  };
  static CKind Describe(EKind kind);

  EKind m_kind;
  CKind m_desc;
  CMessageTarget& m_owner;
  std::string m_entry;
  std::string m_firstEntry;
  unsigned m_step = 0;
};
