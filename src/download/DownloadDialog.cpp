/*
 * Collects the flash image path and shows a download's progress. OK reads the path into
 * m_imagePath and posts DOWNLOAD_FLASH (1, 0) for the owner to act on. The owner then reports
 * through the status and progress setters and turns controls off with EnableInputs and
 * DisableCancel. The status edits and the progress bars are held as pointers, and every access
 * checks them for null.
 */
#include "download/DownloadDialog.h"

#include <QProgressBar>

#include "pages/ColorEdit.h"
#include "platform/AppMessage.h"
#include "platform/Prompts.h"
#include "res/ControlIdsDownload.h"
#include "res/Templates.h"

namespace {
// The status lines: black on light cyan, Arial 14.
constexpr COLORREF kStatusText = 0x000000;
constexpr COLORREF kStatusBack = 0xFFFFC0;
constexpr int kStatusFontHeight = 14;

// Indexed by clock type minus one, for types 1 to 9.
constexpr const char* kClockTypeTexts[] = {"VYA", "VYB", "VYC",     "VYD", "VYF",
                                           "VYE KOTA", "VYE PLN", "VYG", "VYH"};
}  // namespace

CDownloadDialog::CDownloadDialog(CMessageTarget& owner, int clockType, QWidget* parent)
    : CTemplateDialog(kDownloadTemplate, parent), m_owner(owner), m_clockType(clockType) {
  // The template's status edits are swapped for coloured edits; the pointers kept are the ones
  // ReplaceControl returns.
  m_codeStatus = static_cast<CColorEdit*>(
      ReplaceControl(kIdcDownloadCodeStatus,
                     new CColorEdit(kStatusText, kStatusBack, kStatusFontHeight, "Arial")));
  m_dataStatus = static_cast<CColorEdit*>(
      ReplaceControl(kIdcDownloadDataStatus,
                     new CColorEdit(kStatusText, kStatusBack, kStatusFontHeight, "Arial")));
  m_codeProgress = ControlAs<QProgressBar>(kIdcDownloadCodeProgress);
  m_dataProgress = ControlAs<QProgressBar>(kIdcDownloadDataProgress);
}

const char* CDownloadDialog::ClockTypeText(int clockType) {
  // A type outside 1 to 9 shows as the first entry, so 0 gives "VYA".
  return clockType >= 1 && clockType <= 9 ? kClockTypeTexts[clockType - 1] : kClockTypeTexts[0];
}

void CDownloadDialog::OnInitDialog() {
  // The status lines only display.
  EnableControl(kIdcDownloadCodeStatus, false);
  EnableControl(kIdcDownloadDataStatus, false);
  SetControlText(kIdcDownloadClockType, ClockTypeText(m_clockType));
  FocusControl(kIdcDownloadPath);
}

void CDownloadDialog::ShowPath() { SetControlText(kIdcDownloadPath, m_imagePath); }

void CDownloadDialog::OnOK() {
  std::string path;
  // A refused path leaves m_imagePath unchanged and posts nothing.
  if (!GetText(kIdcDownloadPath, kMaxPathChars, &path)) return;
  m_imagePath = path;
  m_owner.Post(AppMsg::DOWNLOAD_FLASH, 1, 0);
}

// Escape and the close box too, but only while Cancel is usable: once loading has begun the
// download runs to its end.
void CDownloadDialog::OnCancel() {
  if (IsControlEnabled(IDCANCEL)) m_owner.Post(AppMsg::DOWNLOAD_FLASH, 2, 0);
}

void CDownloadDialog::OnCommand(int id) {
  if (id == kIdcDownloadBrowse) Browse();
}

void CDownloadDialog::Browse() {
  CFileDialogRequest request;
  request.initialName = "*.bin";
  request.filter = "*.bin";
  request.defaultExt = "bin";
  request.mustExist = false;
  // When no file is chosen, the path stays as it was.
  if (auto path = Prompts().OpenFileName(request)) {
    m_imagePath = *path;
    ShowPath();
  }
}

void CDownloadDialog::SetCodeStatus(const std::string& text) {
  if (m_codeStatus) m_codeStatus->SetText(text);
  // Each status update also rewrites the path edit from m_imagePath, so the edit shows m_imagePath
  // rather than any text typed since.
  ShowPath();
}

void CDownloadDialog::SetDataStatus(const std::string& text) {
  if (m_dataStatus) m_dataStatus->SetText(text);
  ShowPath();
}

void CDownloadDialog::SetCodeProgress(int percent) {
  if (m_codeProgress) m_codeProgress->setValue(percent);
}

void CDownloadDialog::SetDataProgress(int percent) {
  if (m_dataProgress) m_dataProgress->setValue(percent);
}

void CDownloadDialog::EnableInputs(bool on) {
  // Cancel is left out here; only DisableCancel turns it off.
  for (int id : {kIdcDownloadPath, kIdcDownloadBrowse, int{IDOK}}) EnableControl(id, on);
}

void CDownloadDialog::DisableCancel() { EnableControl(IDCANCEL, false); }

std::string CDownloadDialog::CodeStatus() const { return m_codeStatus ? m_codeStatus->Text() : std::string(); }
std::string CDownloadDialog::DataStatus() const { return m_dataStatus ? m_dataStatus->Text() : std::string(); }
// -1 tells a missing progress bar apart from a real value such as 0.
int CDownloadDialog::CodeProgress() const { return m_codeProgress ? m_codeProgress->value() : -1; }
int CDownloadDialog::DataProgress() const { return m_dataProgress ? m_dataProgress->value() : -1; }
