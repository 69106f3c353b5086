#include "backend/BackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

namespace backend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJson = "application/json";

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Whether `file` still lies inside `folder` once links are resolved.
bool InsideFolder(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(file, ec);
  if (ec) return false;
  auto b = base.begin(), t = target.begin();
  for (; b != base.end(); ++b, ++t)
    if (t == target.end() || *b != *t) return false;
  return t != target.end();
}

void ServeFile(const fs::path& file, httplib::Response& res) {
  if (auto text = ReadWholeFile(file)) {
    res.status = 200;
    res.set_content(*text, kJson);
  } else {
    res.status = 404;
    res.set_content("{\"error\":\"not found\"}", kJson);
  }
}

}  // namespace

std::string HttpDate(int64_t unixMs) {
  std::time_t secs = static_cast<std::time_t>(unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

bool IsSafeRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    std::string_view part = relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

BackendServer::BackendServer(fs::path root) : root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
  // Never share the port with another process (the library's default asks
  // for SO_REUSEPORT): a second game must notice that 3000 is taken.
  server_->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  // One request per connection: an idle kept-alive connection would hold
  // Stop() (and so the game's quit) for the library's keep-alive time-out.
  server_->set_keep_alive_max_count(1);
  AddRoutes();
}

BackendServer::~BackendServer() { Stop(); }

void BackendServer::SetTimeSource(TimeSource source) {
  std::lock_guard l(timeMutex_);
  time_ = std::move(source);
}

int64_t BackendServer::NowMs() const {
  {
    std::lock_guard l(timeMutex_);
    if (time_) return time_();
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BackendServer::AddRoutes() {
  auto time = [this](const httplib::Request&, httplib::Response& res) {
    int64_t now = NowMs();
    res.set_header("date", HttpDate(now));
    res.set_content("{\"time\":" + std::to_string(now) + "}", kJson);
  };
  server_->Get("/system/time", time);
  server_->Post("/system/time", time);

  server_->Get(R"(/configs_global/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    std::string relative = req.matches[1];
    fs::path folder = root_ / "bucket" / "configs_global";
    if (!IsSafeRelativePath(relative) || !InsideFolder(folder, folder / relative)) {
      res.status = 403;
      res.set_content("{\"error\":\"forbidden\"}", kJson);
      return;
    }
    ServeFile(folder / relative, res);
  });

  auto doc = [this](std::string name) {
    return [this, name](const httplib::Request&, httplib::Response& res) { ServeFile(root_ / "docs" / name, res); };
  };
  server_->Get("/ads/settings.json", doc("ads_settings.json"));
  server_->Get("/rater/config.json", doc("rater_config.json"));
  server_->Get("/remote_config.json", doc("remote_config.json"));
}

int BackendServer::Start(std::string host, int port) {
  if (running()) return port_;
  int bound = -1;
  if (port == 0) {
    bound = server_->bind_to_any_port(host);
  } else if (server_->bind_to_port(host, port)) {
    bound = port;
  }
  if (bound <= 0) return -1;
  host_ = std::move(host);
  port_ = bound;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stop() only reaches a server that is already accepting.
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  return port_;
}

void BackendServer::Stop() {
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

bool BackendServer::running() const { return thread_.joinable() && server_->is_running(); }

std::string BackendServer::baseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

}  // namespace backend
