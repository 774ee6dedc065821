#pragma once
// The Global status page (template 118): ten boxes showing the health of the clock's main
// functions from the status word of the last status report.

#include <cstdint>

#include "pages/StatusPage.h"

class CGlobalStatusPage : public CStatusPage {
  Q_OBJECT
 public:
  explicit CGlobalStatusPage(QWidget* owner = nullptr);

  // Updates the ten boxes from status word `word` (as decoded: bit 0 already inverted).
  void ShowStatus(std::uint32_t word);
};
