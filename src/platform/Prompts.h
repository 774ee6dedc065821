#pragma once
// User prompts: every message box, file dialog and print dialog of the program goes through one
// replaceable service. The program installs the Qt one; tests install CScriptedPrompts so nothing ever blocks
// on a modal box.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Message box styles and answers, with the values the program's texts were written for.
enum : unsigned {
  MB_OK = 0x00,
  MB_OKCANCEL = 0x01,
  MB_YESNO = 0x04,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Only the widget layer knows printers; this layer passes them through.
class QPrinter;

struct CFileDialogRequest {
  std::string initialName;  // e.g. "*.his"
  std::string filter;       // e.g. "*.his"
  std::string defaultExt;   // e.g. "his", added when the user typed none
  bool mustExist = false;   // an open dialog that accepts new names leaves this false
  std::string folder = {};  // where the dialog starts; empty: wherever the toolkit chooses
};

class CPromptService {
 public:
  virtual ~CPromptService() = default;
  // Modal message box; returns IDOK, IDCANCEL, IDYES or IDNO. An empty caption means "Calvoran".
  virtual int MessageBox(const std::string& text, const std::string& caption = {},
                         unsigned style = MB_OK) = 0;
  // Full path chosen, or nothing when the user cancelled.
  virtual std::optional<std::string> OpenFileName(const CFileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileName(const CFileDialogRequest& request) = 0;
  // The system's print dialog on `printer` (its document name already set): the user picks a
  // printer or a file. IDOK when `printer` is set up to print, IDCANCEL when the user cancelled.
  virtual int PrintDialog(QPrinter& printer) = 0;
};

// The service in force. Without an installed one, boxes answer as if dismissed (IDOK / IDNO /
// cancel) and are written to standard error, so nothing ever waits on an invisible window.
CPromptService& Prompts();
// The box of string-table text `textId` under the application's name, through the service in force.
int MessageBoxOf(unsigned textId, unsigned style = MB_OK);
// Installs a service (not owned); null restores the fallback. Returns the previous one.
CPromptService* SetPrompts(CPromptService* service);

// Scripted answers for tests: records every prompt and answers from queues.
class CScriptedPrompts : public CPromptService {
 public:
  struct CShown {
    std::string text;
    std::string caption;
    unsigned style;
  };
  CScriptedPrompts();
  ~CScriptedPrompts() override;  // puts the previous service back

  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override;
  std::optional<std::string> OpenFileName(const CFileDialogRequest& request) override;
  std::optional<std::string> SaveFileName(const CFileDialogRequest& request) override;
  // Counts the dialog and answers with `printAnswer` (IDCANCEL when none is set).
  int PrintDialog(QPrinter& printer) override;

  std::deque<int> answers;                        // next message box answers; default IDOK/IDYES
  std::deque<std::optional<std::string>> paths;   // next file dialog answers; default cancel
  std::vector<CShown> shown;                      // every message box, in order
  std::vector<CFileDialogRequest> fileRequests;   // every file dialog, in order
  // Plays the user in the print dialog: a test sets the printer up (a PDF file, say) and answers.
  std::function<int(QPrinter&)> printAnswer;
  int printDialogs = 0;                           // print dialogs shown

 private:
  CPromptService* m_previous;
};
