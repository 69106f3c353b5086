/*
 * Sends each line to stderr and to the registered sinks, with one mutex guarding the sink table
 * and echo settings. Write copies the sinks under that mutex and calls them after releasing it, so
 * a sink can add or remove sinks without deadlocking. LogCapture is such a sink and keeps its
 * lines under a mutex of its own.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = [] {
    const char* q = std::getenv("PET_LOG_QUIET");
    // Looks at the first character alone, so "10" silences the echo just as "1" does.
    return !(q && q[0] == '1');
  }();
  LogLevel echoLevel = LogLevel::Info;
};
// Built on first call, so logging from another file's static initialiser finds it ready.
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::vector<Sink> sinks;
  bool echo;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The level filters the echo alone: with echoLevel Warning, an Info line skips stderr but
    // still reaches the sinks.
    echo = s.echo && level >= s.echoLevel;
    sinks.reserve(s.sinks.size());
    // The map is ordered by id, so sinks run in the order they were added.
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  if (echo) {
    const char* tag = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%s\n", tag, line.text.c_str());
  }
  for (auto& sink : sinks) sink(line);
}
void SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}
void SetEchoLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().echoLevel = level;
}
int AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}
void RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}
}  // namespace Log

LogCapture::LogCapture() {
  sink_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }
std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}
std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}
// Takes no lock itself, since IndexOf locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view exact) const { return IndexOf(exact) >= 0; }
bool LogCapture::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}
size_t LogCapture::Count(std::string_view exact) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& l : lines_) n += l.text == exact;
  return n;
}
int LogCapture::IndexOf(std::string_view exact) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].text == exact) return static_cast<int>(i);
  return -1;
}
void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
