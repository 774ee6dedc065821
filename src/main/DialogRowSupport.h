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

// The command a dialog's OK sends, awaited for three acknowledgement ticks.
constexpr std::uint8_t kAckTicks = 3;
constexpr CPendingCommand AwaitOne(std::uint8_t code) { return {code, 0, 1, kAckTicks}; }
constexpr CPendingCommand AwaitTwo(std::uint8_t code, std::uint8_t code2) {
  return {code, code2, 2, kAckTicks};
}
