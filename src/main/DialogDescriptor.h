#pragma once
// One row per modeless dialog of the main window: how it opens, what its OK does, which reports
// fill it, how its command ends and whether it survives a link loss. Adding a dialog is one row
// (in the table of its group) plus the dialog's own class.

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "main/AckWatch.h"
#include "platform/AppMessage.h"

class CMainDialog;
enum class EDialogSlot : std::size_t;

// An answer of the clock as it reaches a dialog: the value itself for value reports, the decoded
// record (host byte order, wire layout) for record reports.
struct CReportView {
  std::uint8_t code = 0;
  LParam value = 0;
  std::span<const std::uint8_t> record;
};

// What the dialog's message does when wParam is 1.
enum class EOkAction : std::uint8_t {
  kCommand,  // `send` calls the builders, then the pending command is set and OK/Cancel disabled
  kHandle,   // `send` does all there is to do (password flows, Setup COM port)
  kClose,    // any wParam closes the dialog (About, Version, Communication problem)
};

using FMakeDialog = std::unique_ptr<QWidget> (*)(CMainDialog& window);
// Returns false when the dialog in the slot is not the one the row expects: nothing happens.
using FSend = bool (*)(CMainDialog& window, QWidget& dialog);
using FFill = void (*)(CMainDialog& window, QWidget& dialog, const CReportView& report);
using FCommandEnd = void (*)(CMainDialog& window, QWidget& dialog);

struct CFillRoute {
  std::uint8_t code = 0;  // report code; 0 = none
  FFill fill = nullptr;
};

struct CDialogDescriptor {
  unsigned command = 0;  // menu item that opens it; 0 = opened by the program itself
  EDialogSlot slot;
  std::array<std::uint8_t, 2> requests{};  // read requests sent on opening, in order; 0 = none
  bool lockInputs = false;                 // inputs and OK wait for the clock's answer
  FMakeDialog make = nullptr;              // null: the item does nothing yet
  const unsigned* message = nullptr;       // application message the dialog posts
  EOkAction ok = EOkAction::kCommand;
  FSend send = nullptr;
  CPendingCommand pending{};
  std::array<CFillRoute, 3> fills{};  // the time reference and leap second take three
  FCommandEnd onCommandEnd = nullptr;  // runs before the dialog closes at its command's end
  bool closedOnLinkLoss = false;
};

// Every row, group after group; the order is the order in which one report fills several dialogs
// and in which a finished command closes them.
class CDialogTable {
 public:
  template <class F>
  static void ForEach(F&& f) {
    for (std::span<const CDialogDescriptor> group : Groups())
      for (const CDialogDescriptor& d : group) f(d);
  }
  static const CDialogDescriptor* ByCommand(unsigned command);
  static const CDialogDescriptor* ByMessage(unsigned message);
  static const CDialogDescriptor* BySlot(EDialogSlot slot);

 private:
  static std::span<const std::span<const CDialogDescriptor>> Groups();
};

// The groups, each defined beside the dialogs it opens.
std::span<const CDialogDescriptor> ShellDialogRows();     // COM port, About, Communication problem
std::span<const CDialogDescriptor> PasswordDialogRows();  // Enter, Create, Modify password
std::span<const CDialogDescriptor> SetupDialogRows();     // TOD output and period, Disciplining, Alarm limits
std::span<const CDialogDescriptor> GpsTimeDialogRows();   // GPS and Time menus, Display -> Format
std::span<const CDialogDescriptor> ServiceDialogRows();   // Clock menu, Network, Version, Load Flash

// The dialog of a slot as the class a row expects, or null when it is something else.
template <class T>
T* DialogAs(QWidget& dialog) {
  return qobject_cast<T*>(&dialog);
}
