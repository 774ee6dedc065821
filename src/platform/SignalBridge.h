#pragma once
// Termination signals (SIGTERM, SIGINT) delivered as ordinary calls on the user-interface thread.
//
// A signal handler may do almost nothing safely, so it only writes the signal number into a pipe;
// a socket notifier on the thread that built the bridge reads it and runs the callback there, where
// the main window can run its normal closing sequence. One bridge is active at a time; while it
// exists it owns the dispositions of its signals and restores the previous ones when destroyed.

#include <signal.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QSocketNotifier;

class CSignalBridge {
 public:
  using Handler = std::function<void(int signalNumber)>;

  // With no signal numbers given, SIGTERM and SIGINT.
  explicit CSignalBridge(Handler handler, std::initializer_list<int> signalNumbers = {});
  ~CSignalBridge();
  CSignalBridge(const CSignalBridge&) = delete;
  CSignalBridge& operator=(const CSignalBridge&) = delete;

  // False when the pipe could not be made or another bridge is already active: the signals then
  // keep their previous dispositions.
  bool IsActive() const { return m_active; }

 private:
  void Drain();

  Handler m_handler;
  std::vector<int> m_signals;
  std::vector<struct sigaction> m_previous;
  std::unique_ptr<QSocketNotifier> m_notifier;
  int m_readFd = -1;
  bool m_active = false;
};
