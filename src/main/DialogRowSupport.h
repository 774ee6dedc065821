#pragma once
// What the rows of the dialog table share: the usual factory, the pending command of an OK, and
// the typed reading of a report's record.

#include <memory>

#include "link/MessageFields.h"
#include "link/StatusFields.h"

#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"

// A dialog built with the main window's message target, owned by the main window.
template <class T>
std::unique_ptr<QWidget> Make(CMainDialog& w) {
  return std::make_unique<T>(w.Target(), &w);
}

// Who sees a value answer: everyone (editable only with access), or only users with access.
enum class EShown : bool { kToAll, kWithAccess };

// A value answer (lParam) into a dialog of one value.
template <class D, class V, EShown kShown>
void FillValue(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<D>(d);
  if (!dialog || (kShown == EShown::kWithAccess && !w.AccessGranted())) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(static_cast<V>(r.value));
}

// OK of a dialog of one value: the value to its builder.
template <class D, auto kBuilder>
bool SendValue(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<D>(d);
  if (!dialog) return false;
  (w.Engine()->*kBuilder)(dialog->Value());
  return true;
}

// The command a dialog's OK sends, awaited for three acknowledgement ticks.
constexpr std::uint8_t kAckTicks = 3;
constexpr CPendingCommand AwaitOne(std::uint8_t code) { return {code, 0, 1, kAckTicks}; }
constexpr CPendingCommand AwaitTwo(std::uint8_t code, std::uint8_t code2) {
  return {code, code2, 2, kAckTicks};
}
