#pragma once
// What the start-up and profile dialog tests share: a Qt application for the whole run, a fresh
// registry file and device folder per test, a message target that records, and a driver that
// acts on modal dialogs as they come up.

#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/AppMessage.h"
#include "platform/Prompts.h"
#include "support/TempRegistry.h"

class QDialog;
class QWidget;

// A registry file and a device folder of the test's own; the serial port map starts empty.
class CTestRegistry : public CTempRegistry {
 public:
  std::string Dir() const { return dir; }
  std::string File(const std::string& name) const { return Dir() + "/" + name; }
  std::string RegistryFile() const { return file; }
  // The registry file's bytes ("" when it does not exist).
  std::string RegistryBytes() const { return Text(); }

  // Stores a profile's values as the program writes them (REG_SZ with the NUL).
  void PutProfile(const std::string& name, const std::string& logFile = {},
                  const std::string& target = "VYA", const std::string& comPort = "COM1");
  // One REG_SZ value of a profile, or nothing when the key or the value is missing.
  std::optional<std::string> Value(const std::string& profile, const std::string& value) const;
  bool HasProfile(const std::string& name) const;
};

// Records every message posted or sent to it.
class CRecordingTarget : public CMessageTarget {
 public:
  bool Post(CAppMessage msg) override;
  void Send(CAppMessage msg) override;
  bool IsWindow() const override { return true; }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  struct CSeen {
    unsigned id;
    WParam wParam;
    LParam lParam;
  };
  std::vector<CSeen> seen;
};

// Waits for modal dialogs and acts on them, one step each, in order. A step matches the active
// modal dialog of its type; its action runs from the event loop, so it may open further modal
// dialogs (handled by later steps) and return only when they close. If the steps are not all
// done after `timeoutMs`, or a modal dialog no step expected is still open then, the test fails
// and every modal dialog still open is cancelled, so a failing test never hangs.
class CModalDriver {
 public:
  explicit CModalDriver(int timeoutMs = 10000);
  ~CModalDriver();

  template <class T>
  CModalDriver& Then(std::function<void(T&)> action) {
    m_steps.push_back({[](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
                       [action](QWidget* w) { action(*dynamic_cast<T*>(w)); }});
    return *this;
  }
  bool Done() const { return m_steps.empty() && m_running.empty(); }

 private:
  struct CStep {
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
  };
  void Poll();
  void GiveUp();

  std::deque<CStep> m_steps;
  std::set<QWidget*> m_running;  // dialogs whose action has not returned yet
  QTimer m_poll;
  QTimer m_watchdog;
};

// Lets queued events (posted application messages, deferred deletes) run.
void ProcessEvents();
