#pragma once
// Where control commands come from: standard input and, when asked, a Unix stream socket that any
// number of clients may connect to. Lines are cut at LF (a CR before it is dropped); each line's
// answer goes back on the channel it came from.

#include <poll.h>

#include <functional>
#include <string>
#include <vector>

class CControlChannel {
 public:
  using Handler = std::function<std::string(const std::string& line)>;

  explicit CControlChannel(Handler handler) : m_handler(std::move(handler)) {}
  ~CControlChannel();  // closes the clients and removes the socket file
  CControlChannel(const CControlChannel&) = delete;
  CControlChannel& operator=(const CControlChannel&) = delete;

  void UseStdin();
  // Listens at `path` (a stale socket file there is replaced); false with `error` set.
  bool Listen(const std::string& path, std::string& error);

  // Adds the descriptors to watch; Handle() then takes the poll results from index `first` on.
  void Prepare(std::vector<pollfd>& fds);
  void Handle(const std::vector<pollfd>& fds, std::size_t first);

 private:
  struct CClient {
    int fd;
    std::string pending;
  };
  // One read of what waits on fd; runs every complete line; false at end of stream.
  bool Drain(int fd, std::string& pending, int replyFd);
  void Reply(int fd, const std::string& text);

  Handler m_handler;
  bool m_stdin = false;
  std::string m_stdinPending;
  int m_listener = -1;
  std::string m_socketPath;
  std::vector<CClient> m_clients;
  std::size_t m_prepared = 0;  // clients watched in the last Prepare()
};
