/*
 * Supplies the shared helpers for the app tests. A global gtest environment makes one QApplication
 * for the whole run. Registry helpers write and read profile values under kProfileBaseKey. A
 * message target records every message. A modal driver polls every 5 ms for the active modal
 * widget and runs the front step when that widget matches its type. A watchdog timer fails the
 * test and rejects any modal dialogs left open, so a stuck test ends.
 */
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <cstring>

#include "app/ProfileList.h"
#include "platform/Registry.h"
#include "platform/SerialPortMap.h"

namespace {
// One QApplication for the whole test program, offscreen unless the caller chose a platform.
class CQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A platform set by the caller is kept; otherwise windows are made offscreen, so no display is
    // needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are static to outlive it.
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    m_app = new QApplication(argc, argv);
    // Without this, closing a test's last window could make the application quit during a later
    // event loop.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    delete m_app;
    m_app = nullptr;
  }

 private:
  QApplication* m_app = nullptr;
};

// Registering from a static initializer sets up the environment before any test runs; gtest takes
// ownership of the object.
[[maybe_unused]] const auto* const g_qt =
    ::testing::AddGlobalTestEnvironment(new CQtEnvironment);

std::string KeyPath(const std::string& profile) {
  return std::string(kProfileBaseKey) + "\\" + profile;
}
}  // namespace


void CTestRegistry::PutProfile(const std::string& name, const std::string& logFile,
                               const std::string& target, const std::string& comPort) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, KeyPath(name), &key), ERROR_SUCCESS);
  auto put = [key](const char* value, const std::string& text) {
    // The size counts the terminating NUL, matching how the program stores REG_SZ values.
    EXPECT_EQ(RegSetValueEx(key, value, REG_SZ, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                            static_cast<std::uint32_t>(text.size() + 1)),
              ERROR_SUCCESS);
  };
  put("ComPort", comPort);
  put("LogFile", logFile);
  put("Password", "");
  put("ClockName", name + " clock");
  put("TargetName", target);
  RegCloseKey(key);
}

std::optional<std::string> CTestRegistry::Value(const std::string& profile,
                                                const std::string& value) const {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, KeyPath(profile), KEY_READ, &key) != ERROR_SUCCESS)
    return std::nullopt;
  std::uint8_t data[512];
  std::uint32_t size = sizeof data;
  std::uint32_t type = 0;
  const long rc = RegQueryValueEx(key, value, &type, data, &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(data);
  // strnlen stops at the stored NUL or at `size`, so the returned text never includes the
  // terminator.
  return std::string(text, strnlen(text, size));
}

bool CTestRegistry::HasProfile(const std::string& name) const {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, KeyPath(name), KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool CRecordingTarget::Post(CAppMessage msg) {
  seen.push_back({msg.id, msg.wParam, msg.lParam});
  return true;
}

void CRecordingTarget::Send(CAppMessage msg) { seen.push_back({msg.id, msg.wParam, msg.lParam}); }

CModalDriver::CModalDriver(int timeoutMs) {
  QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
  m_poll.start(5);
  m_watchdog.setSingleShot(true);
  QObject::connect(&m_watchdog, &QTimer::timeout, [this] { GiveUp(); });
  m_watchdog.start(timeoutMs);
}

CModalDriver::~CModalDriver() {
  m_poll.stop();
  m_watchdog.stop();
  EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " modal dialog step(s) never ran";
}

void CModalDriver::Poll() {
  if (m_steps.empty()) return;
  QWidget* w = QApplication::activeModalWidget();
  // Steps run strictly in order: nothing happens while no step is left, no modal widget is
  // visible, that dialog's action is still running, or the front step's type does not match.
  if (!w || !w->isVisible() || m_running.count(w) || !m_steps.front().matches(w)) return;
  CStep step = std::move(m_steps.front());
  m_steps.pop_front();
  m_running.insert(w);
  // The guard skips the action if the dialog is deleted before the zero-delay timer fires.
  QPointer<QWidget> guard(w);
  // Run outside this timer's slot: the action may block in a nested modal loop.
  QTimer::singleShot(0, [this, guard, w, act = std::move(step.act)] {
    if (guard) act(guard);
    // `w` serves only as a key here, so removing it is fine even when the dialog is already gone.
    m_running.erase(w);
  });
}

void CModalDriver::GiveUp() {
  // The timeout counts as a failure only when steps remain or a modal dialog is still open.
  if (m_steps.empty() && !QApplication::activeModalWidget()) return;
  ADD_FAILURE() << "modal dialog driver timed out with " << m_steps.size()
                << " step(s) left, or a modal dialog nobody expected";
  m_steps.clear();
  // Cancel whatever is still modal, innermost first, until none is left.
  auto* closer = new QTimer;
  QObject::connect(closer, &QTimer::timeout, [closer] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      d->reject();
    else
      closer->deleteLater();
  });
  closer->start(10);
}

void ProcessEvents() {
  // Five rounds: events posted while one round runs, such as a message that closes a dialog, get
  // handled in a later round.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}
