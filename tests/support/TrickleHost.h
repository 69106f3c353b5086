#pragma once
// A loopback host that answers every request with a long body, one byte at a
// time with a pause between them: never silent long enough to stall a
// client, never done. Each connection has its own thread; all end with the
// host.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class TrickleHost {
 public:
  explicit TrickleHost(std::chrono::milliseconds gap) : gap_(gap) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 64);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~TrickleHost() {
    stop_ = true;
    acceptor_.join();
    ::close(fd_);
    std::lock_guard lock(mutex_);
    for (auto& t : connections_) t.join();
  }
  TrickleHost(const TrickleHost&) = delete;
  TrickleHost& operator=(const TrickleHost&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  // Connections accepted so far.
  int accepted() const { return accepted_; }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      ++accepted_;
      std::lock_guard lock(mutex_);
      connections_.emplace_back([this, c] { Serve(c); });
    }
  }
  void Serve(int c) {
    // The request head first, so the client is past sending.
    std::string head;
    char buf[1024];
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    const std::string status = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000000\r\n\r\n";
    bool open = ::send(c, status.data(), status.size(), MSG_NOSIGNAL) > 0;
    while (open && !stop_) {
      for (auto slept = std::chrono::milliseconds(0); slept < gap_ && !stop_; slept += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      open = ::send(c, " ", 1, MSG_NOSIGNAL) == 1;
    }
    ::close(c);
  }

  std::chrono::milliseconds gap_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread acceptor_;
  std::mutex mutex_;
  std::vector<std::thread> connections_;
};

}  // namespace testsupport
