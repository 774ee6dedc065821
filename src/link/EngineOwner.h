#pragma once
// What the protocol engine needs of the main window, without knowing any widget.

#include <string>

#include "platform/AppMessage.h"

// Line settings in the profile's encodings: parity 0 none / 1 odd / 2 even, data bits as the
// flags 1, 2, 4, 8 (5..8 bits), stop bits 0 one / 1 one and a half / 2 two.
struct CLineSettings {
  std::string port = "COM1";
  int baudRate = 9600;
  int parity = 1;
  int dataBits = 8;
  int stopBits = 0;
};

class CEngineOwner {
 public:
  virtual ~CEngineOwner() = default;
  // Where every result goes (the main window's handle).
  virtual CMessageTarget& Target() = 0;
  // Read by the tick thread: frames are dropped once closing has begun; the time text honours
  // the Display menu's Date and Hour.
  virtual bool IsClosing() const = 0;
  virtual bool ShowDate() const = 0;
  virtual bool ShowHour() const = 0;
  // User-interface thread only: the active profile's line, and storing a newly chosen port.
  virtual CLineSettings LineSettings() const = 0;
  virtual void StorePortName(const std::string& port) = 0;
};
