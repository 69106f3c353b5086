#pragma once
// A bare HTTP/1.1 client over a loopback socket for tests that must send
// exactly what they write: targets with "..", odd headers, half requests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace testsupport {

struct RawReply {
  bool ok = false;  // a whole reply arrived
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

// A connected loopback socket, or -1.
inline int ConnectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Waits up to `timeout` for readable data (or the peer's close). Returns the
// bytes read, 0 on close, -1 on error or time-out.
inline ssize_t ReadSome(int fd, std::string& into, std::chrono::milliseconds timeout) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return -1;
  char buf[16384];
  ssize_t n = ::recv(fd, buf, sizeof buf, 0);
  if (n > 0) into.append(buf, static_cast<size_t>(n));
  return n;
}

// Whether the server closes the connection within `timeout`.
inline bool ClosedByPeer(int fd, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  std::string ignored;
  while (std::chrono::steady_clock::now() < until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return true;
  }
  return false;
}

// Reads one reply whose body has a Content-Length (or runs to the close).
inline RawReply ReadReply(int fd, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  RawReply r;
  std::string data;
  auto until = std::chrono::steady_clock::now() + timeout;
  auto left = [&] {
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
  };
  size_t headerEnd;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= until || ReadSome(fd, data, left()) <= 0) return r;
  }
  std::string_view head(data.data(), headerEnd);
  size_t lineEnd = head.find("\r\n");
  std::string_view statusLine = head.substr(0, lineEnd);
  if (statusLine.size() < 12) return r;
  r.status = std::atoi(std::string(statusLine.substr(9, 3)).c_str());
  while (lineEnd != std::string_view::npos) {
    size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    std::string_view line =
        head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    r.headers[name] = std::string(value);
  }
  std::string body = data.substr(headerEnd + 4);
  auto length = r.headers.find("content-length");
  if (r.status / 100 == 1 || r.status == 204 || r.status == 304) {
    body.clear();  // no body; what follows belongs to the next reply (lost here)
  } else if (length != r.headers.end()) {
    size_t want = std::stoul(length->second);
    while (body.size() < want) {
      if (std::chrono::steady_clock::now() >= until || ReadSome(fd, body, left()) <= 0) return r;
    }
    body.resize(want);
  } else {
    while (ReadSome(fd, body, left()) > 0) {
    }
  }
  r.body = std::move(body);
  r.ok = true;
  return r;
}

// One request on a fresh connection; `extraHeaders` are whole lines, each
// ending in "\r\n".
inline RawReply RawGet(int port, std::string_view target, std::string_view extraHeaders = "") {
  int fd = ConnectLoopback(port);
  if (fd < 0) return {};
  std::string request = "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                        std::string(extraHeaders) + "\r\n";
  RawReply r;
  if (SendAll(fd, request)) r = ReadReply(fd);
  ::close(fd);
  return r;
}

}  // namespace testsupport
