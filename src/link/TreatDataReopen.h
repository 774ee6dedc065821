#pragma once
// The link's port coming back by itself, and what the user reads when a port cannot be opened.

#include <string>

#include "link/TreatData.h"

// While it lives, the tick thread does not reopen the port, and a reopening under way has ended.
// User-interface thread.
class CTreatData::CPortChangeHold {
 public:
  explicit CPortChangeHold(CTreatData& engine);
  ~CPortChangeHold();
  CPortChangeHold(const CPortChangeHold&) = delete;
  CPortChangeHold& operator=(const CPortChangeHold&) = delete;

 private:
  CTreatData& m_engine;
};

// "Calvoran could not open port COM3", then a line that says why in the user's terms: the device
// and the group to belong to when permission is denied, the busy device when another program
// holds it. `error` is the errno value of the failed open. User-interface thread.
std::string PortOpenFailureText(const std::string& portName, int error);
