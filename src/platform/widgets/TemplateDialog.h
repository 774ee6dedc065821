#pragma once
// A dialog built from a template, with its controls reached by id. Button 1 runs OnOK, button 2,
// Escape and the close box run OnCancel; by default they end the dialog with IDOK / IDCANCEL.
// Modeless: Create() (runs OnInitDialog once), then show(). Modal: DoModal().
//
// Texts cross this interface as UTF-8 std::string. Validated reads (GetInt, GetDouble, GetText)
// show the standard message through Prompts(), give the field the focus and return false.

#include <QDialog>

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/DialogBuilder.h"
#include "platform/widgets/DialogUnits.h"
#include "res/DialogTemplate.h"

class CTemplateDialog : public QDialog {
  Q_OBJECT
 public:
  // `tpl` must outlive the dialog (templates are static data).
  explicit CTemplateDialog(const CDialogTemplate& tpl, QWidget* parent = nullptr);
  // The same with another font than the template's (the sizes follow the font).
  CTemplateDialog(const CDialogTemplate& tpl, const QFont& font, QWidget* parent = nullptr);
  ~CTemplateDialog() override;

  const CDialogTemplate& Template() const { return m_template; }
  const CDialogUnits& Units() const { return m_units; }

  // Moves every control down and makes the window taller by `pixels`, leaving a band at the top
  // for a menu bar or tool bar.
  void ReserveTop(int pixels);
  int ReservedTop() const { return m_reservedTop; }

  // Runs OnInitDialog the first time; the window stays as it is.
  void Create();
  bool IsCreated() const { return m_created; }
  // Create, show and raise (a modeless dialog).
  void ShowModeless();
  // Create, then run modally; returns the code given to EndDialog (IDOK, IDCANCEL ...).
  int DoModal();
  void EndDialog(int result);

  // Controls by id. Control() is null for an id the template does not have.
  QWidget* Control(int id) const;
  template <class T>
  T* ControlAs(int id) const {
    return qobject_cast<T*>(Control(id));
  }
  const CControlTemplate* ControlTemplate(int id) const;
  // Puts `replacement` in the place of control `id` (geometry, enabled, visible, tab order) and
  // deletes the old widget. Returns `replacement`, or null (and deletes it) if there is no `id`.
  QWidget* ReplaceControl(int id, QWidget* replacement);

  void EnableControl(int id, bool on);
  bool IsControlEnabled(int id) const;
  void ShowControl(int id, bool on);
  // Edits, labels, buttons, group titles; for a combo or list, the selected entry.
  void SetControlText(int id, std::string_view text);
  std::string ControlText(int id) const;
  // Check boxes and radios; unchecking the checked radio of a group leaves none checked.
  void CheckControl(int id, bool on);
  bool IsChecked(int id) const;
  // Longest text the user can type into an edit.
  void LimitText(int id, int maxChars);
  void FocusControl(int id);

  // Lists and combos.
  int AddString(int id, std::string_view text);
  void ResetContent(int id);
  int GetCount(int id) const;
  std::string GetItemText(int id, int index) const;
  int GetCurSel(int id) const;
  void SetCurSel(int id, int index);  // -1 clears the selection
  // Selects the entry equal to `text` (exact, case-sensitive); -1 and no selection when none.
  int SelectEntry(int id, std::string_view text);

  // Spin controls.
  void SetSpinRange(int id, int min, int max);
  void SetSpinBuddy(int spinId, int editId);

  // Validated reads.
  // Tells the user why the field's value is refused, puts the focus back in it; always false.
  bool Refuse(int id, const std::string& message);
  bool GetInt(int id, long long min, long long max, long long* out);
  template <std::integral T>
  bool GetInt(int id, long long min, long long max, T* out) {
    long long v = 0;
    if (!GetInt(id, min, max, &v)) return false;
    *out = static_cast<T>(v);
    return true;
  }
  bool GetDouble(int id, double* out);
  bool GetText(int id, int maxChars, std::string* out);

 signals:
  // A button other than 1 and 2, a check box or a radio was clicked.
  void Command(int id);
  // The user picked another entry of a list or combo.
  void SelectionChanged(int id);

 protected:
  virtual void OnInitDialog() {}
  virtual void OnOK() { EndDialog(1); }
  virtual void OnCancel() { EndDialog(2); }
  virtual void OnCommand(int id) {}
  virtual void OnSelChange(int id) {}

  void accept() override;
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  struct CEntry {
    const CControlTemplate* tpl;
    QWidget* widget;
  };
  void Build(const QFont& font);
  void Wire(const CEntry& entry);
  const CEntry* Find(int id) const;

  const CDialogTemplate& m_template;
  CDialogUnits m_units;
  std::vector<CEntry> m_controls;  // template order
  bool m_created = false;
  int m_reservedTop = 0;
};
