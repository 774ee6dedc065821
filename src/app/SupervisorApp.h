#pragma once
// The application object: owns the program's life. At start it opens the profiles' base key,
// asks for a profile in the Profile Box and runs the main window modally with a copy of it; when
// the main window closes it takes the profile back. ExitInstance saves it (nothing when no
// profile was started) and closes the base key. There is no command line.

#include "app/Profile.h"
#include "platform/Registry.h"

class CSupervisorApp {
 public:
  CSupervisorApp();
  ~CSupervisorApp();
  CSupervisorApp(const CSupervisorApp&) = delete;
  CSupervisorApp& operator=(const CSupervisorApp&) = delete;

  // The one running instance, or null.
  static CSupervisorApp* Instance();

  // Profile Box, then the main window for the chosen profile. Returns false: the program ends
  // once this sequence is over.
  bool InitInstance();
  // Saves the profile and closes the base key; returns the program's exit code.
  int ExitInstance();
  // Shows the help file's default topic; the arguments are not used.
  void WinHelp(unsigned long data, unsigned command);

  CProfile m_profile;
  HKEY m_baseKey = nullptr;
};
