#pragma once
// Download characteristics (template 1541), modeless: the clock type, the image to load with a
// browse button, and the code and data status lines with their progress bars. OK posts
// DOWNLOAD_FLASH (1, 0) to the owner once the file name has been read; Cancel (and Escape, and
// the close box) post DOWNLOAD_FLASH (2, 0). It never closes itself: the owner ends the download
// and destroys it.

#include <string>

#include "download/DownloadView.h"
#include "platform/widgets/TemplateDialog.h"

class CColorEdit;
class CMessageTarget;
class QProgressBar;

class CDownloadDialog : public CTemplateDialog, public CDownloadView {
  Q_OBJECT
 public:
  static constexpr int kMaxPathChars = 256;

  // `owner` receives DOWNLOAD_FLASH and must outlive the dialog.
  CDownloadDialog(CMessageTarget& owner, int clockType, QWidget* parent = nullptr);

  // Text shown beside "Clock :" for a clock type.
  static const char* ClockTypeText(int clockType);

  // CDownloadView.
  void SetCodeStatus(const std::string& text) override;
  void SetDataStatus(const std::string& text) override;
  void SetCodeProgress(int percent) override;
  void SetDataProgress(int percent) override;
  void EnableInputs(bool on) override;
  void DisableCancel() override;

  const std::string& ImagePath() const { return m_imagePath; }
  std::string CodeStatus() const;
  std::string DataStatus() const;
  int CodeProgress() const;
  int DataProgress() const;

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;

 private:
  void Browse();
  void ShowPath();

  CMessageTarget& m_owner;
  CColorEdit* m_codeStatus = nullptr;
  CColorEdit* m_dataStatus = nullptr;
  QProgressBar* m_dataProgress = nullptr;
  QProgressBar* m_codeProgress = nullptr;
  std::string m_imagePath;
  int m_clockType;
};
