/*
 * Keeps the prompt service in force in an atomic pointer. The fallback writes each box to stderr,
 * answers it as dismissed and cancels every dialog. CScriptedPrompts installs itself on
 * construction and restores the service it displaced on destruction, so nested instances must be
 * destroyed in the reverse order of their creation.
 */
#include "platform/Prompts.h"

#include "res/StringTable.h"

#include <atomic>
#include <cstdio>

namespace {
class CFallbackPrompts final : public CPromptService {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Calvoran" : caption.c_str(), text.c_str());
    // The low nibble holds the button style and the icons sit at 0x10 and above. MB_YESNO |
    // MB_ICONQUESTION (0x24) therefore still gives IDNO.
    return (style & 0x0F) == MB_YESNO ? IDNO : ((style & 0x0F) == MB_OKCANCEL ? IDCANCEL : IDOK);
  }
  std::optional<std::string> OpenFileName(const CFileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileName(const CFileDialogRequest&) override { return {}; }
  int PrintDialog(QPrinter&) override { return IDCANCEL; }
};

CFallbackPrompts g_fallback;
std::atomic<CPromptService*> g_current{nullptr};
}  // namespace

CPromptService& Prompts() {
  CPromptService* p = g_current.load();
  return p ? *p : g_fallback;
}

int MessageBoxOf(unsigned textId, unsigned style) {
  return Prompts().MessageBox(std::string(LoadString(textId)), {}, style);
}

CPromptService* SetPrompts(CPromptService* service) { return g_current.exchange(service); }

CScriptedPrompts::CScriptedPrompts() : m_previous(SetPrompts(this)) {}

CScriptedPrompts::~CScriptedPrompts() { SetPrompts(m_previous); }

int CScriptedPrompts::MessageBox(const std::string& text, const std::string& caption,
                                 unsigned style) {
  shown.push_back({text, caption, style});
  // Answers are used front first. Once the queue is empty, yes/no boxes get IDYES and every other
  // box gets IDOK, OK/Cancel included.
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  return (style & 0x0F) == MB_YESNO ? IDYES : IDOK;
}

std::optional<std::string> CScriptedPrompts::OpenFileName(const CFileDialogRequest& request) {
  fileRequests.push_back(request);
  if (paths.empty()) return {};
  auto p = paths.front();
  paths.pop_front();
  return p;
}

std::optional<std::string> CScriptedPrompts::SaveFileName(const CFileDialogRequest& request) {
  // Save dialogs share the open dialog's request log and path queue, so a test scripts both in
  // call order from one deque.
  return OpenFileName(request);
}

int CScriptedPrompts::PrintDialog(QPrinter& printer) {
  ++printDialogs;
  return printAnswer ? printAnswer(printer) : IDCANCEL;
}
