#include "platform/SignalBridge.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace {
// The write end the handler uses; -1 while no bridge is active.
std::atomic<int> g_writeFd{-1};

extern "C" void OnTerminationSignal(int signalNumber) {
  const int saved = errno;
  const int fd = g_writeFd.load();
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a pending wake-up; losing this byte loses nothing.
    [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}
}  // namespace

CSignalBridge::CSignalBridge(Handler handler, std::initializer_list<int> signalNumbers)
    : m_handler(std::move(handler)), m_signals(signalNumbers) {
  if (m_signals.empty()) m_signals = {SIGTERM, SIGINT};
  int fds[2];
  if (g_writeFd.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_readFd = fds[0];
  g_writeFd.store(fds[1]);
  m_notifier = std::make_unique<QSocketNotifier>(m_readFd, QSocketNotifier::Read);
  QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { Drain(); });

  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  m_previous.resize(m_signals.size());
  for (std::size_t i = 0; i < m_signals.size(); ++i) sigaction(m_signals[i], &action, &m_previous[i]);
  m_active = true;
}

CSignalBridge::~CSignalBridge() {
  if (!m_active) return;
  for (std::size_t i = 0; i < m_signals.size(); ++i) sigaction(m_signals[i], &m_previous[i], nullptr);
  m_notifier.reset();
  const int writeFd = g_writeFd.exchange(-1);
  ::close(writeFd);
  ::close(m_readFd);
}

void CSignalBridge::Drain() {
  // One read, then the callbacks from locals only: a callback may end the bridge's owner.
  unsigned char buffer[64];
  const ssize_t n = ::read(m_readFd, buffer, sizeof buffer);
  if (n <= 0) return;  // EAGAIN or EINTR: the notifier fires again while bytes remain
  const Handler handler = m_handler;
  for (ssize_t i = 0; i < n; ++i) {
    if (handler) handler(buffer[i]);
  }
}
