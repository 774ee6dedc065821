/*
 * Reads control lines from standard input and from clients of a Unix stream socket, passes each
 * line to the handler, and writes the answer back to where the line came from. The caller adds
 * descriptors with Prepare(), runs poll(), then calls Handle() with the index of the first one.
 * Handle walks the results in the order Prepare pushed them: stdin, then the listener, then the
 * clients. A client is closed at end of stream or on a read error.
 */
#include "ControlChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The socket file is unlinked only if Listen succeeded.
CControlChannel::~CControlChannel() {
  for (const CClient& c : m_clients) ::close(c.fd);
  if (m_listener >= 0) {
    ::close(m_listener);
    ::unlink(m_socketPath.c_str());
  }
}

// Standard input stays blocking (it may be the user's terminal, shared with the shell): it is
// read only when poll() says it is readable, once per round.
void CControlChannel::UseStdin() { m_stdin = true; }

bool CControlChannel::Listen(const std::string& path, std::string& error) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating NUL must both fit in sun_path, hence >=. An existing socket file
  // is removed so bind can reuse the name; any other kind of file is refused.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    error = path + ": not a usable socket path";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = path + ": exists and is not a socket";
      return false;
    }
    ::unlink(path.c_str());
  }
  // Non-blocking, so the accept4 loop and client reads stop at EAGAIN instead of waiting.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 8) != 0) {
    error = path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  m_listener = fd;
  m_socketPath = path;
  return true;
}

void CControlChannel::Prepare(std::vector<pollfd>& fds) {
  if (m_stdin) fds.push_back({STDIN_FILENO, POLLIN, 0});
  if (m_listener >= 0) fds.push_back({m_listener, POLLIN, 0});
  for (const CClient& c : m_clients) fds.push_back({c.fd, POLLIN, 0});
  // Handle reads results only for these clients, because ones accepted later have no poll entry.
  m_prepared = m_clients.size();
}

// Loops over partial writes and retries on EINTR. On EAGAIN it waits up to 1000 ms for room; on
// any other error the rest of the answer is dropped.
void CControlChannel::Reply(int fd, const std::string& text) {
  std::string out = text + "\n";
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) return;  // a client that does not read loses its answer
    } else {
      return;
    }
  }
}

bool CControlChannel::Drain(int fd, std::string& pending, int replyFd) {
  char buffer[1024];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  // Returns false at end of stream, or on a read error other than EAGAIN; a partial line stays in
  // pending for the next read.
  if (n == 0) return false;
  if (n < 0) return errno == EAGAIN;
  pending.append(buffer, static_cast<std::size_t>(n));
  // "a\r\nb" runs "a" and keeps "b" pending.
  for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
    std::string line = pending.substr(0, eol);
    pending.erase(0, eol + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Reply(replyFd, m_handler(line));
  }
  if (pending.size() > 4096) pending.clear();  // no command is that long
  return true;
}

void CControlChannel::Handle(const std::vector<pollfd>& fds, std::size_t first) {
  std::size_t i = first;
  // POLLHUP and POLLERR also count as ready, so a closed peer gets read and its zero-length read
  // ends it.
  const auto ready = [&](std::size_t at) { return at < fds.size() && (fds[at].revents & (POLLIN | POLLHUP | POLLERR)); };
  if (m_stdin) {
    if (ready(i) && !Drain(STDIN_FILENO, m_stdinPending, STDOUT_FILENO)) m_stdin = false;  // end of input: keep running
    ++i;
  }
  if (m_listener >= 0) {
    if (ready(i)) {
      // Takes every pending connection until accept4 fails.
      for (int fd; (fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        m_clients.push_back({fd, {}});
      }
    }
    ++i;
  }
  // Clients accepted just now were not in this poll round.
  std::vector<CClient> kept;
  for (std::size_t c = 0; c < m_clients.size(); ++c) {
    CClient& client = m_clients[c];
    // Client c's poll entry sits at i + c, matching the order Prepare pushed them.
    if (c < m_prepared && ready(i + c) && !Drain(client.fd, client.pending, client.fd)) {
      ::close(client.fd);
      continue;
    }
    kept.push_back(std::move(client));
  }
  m_clients = std::move(kept);
}
