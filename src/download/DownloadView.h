#pragma once
// What the download engine needs of the download dialog: two status lines, two progress bars
// (0..100), the inputs (file name, browse, OK) switched together, and Cancel.

#include <string>

class CDownloadView {
 public:
  virtual ~CDownloadView() = default;
  virtual void SetCodeStatus(const std::string& text) = 0;
  virtual void SetDataStatus(const std::string& text) = 0;
  virtual void SetCodeProgress(int percent) = 0;
  virtual void SetDataProgress(int percent) = 0;
  virtual void EnableInputs(bool on) = 0;
  virtual void DisableCancel() = 0;
};
