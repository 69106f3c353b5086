#pragma once
// One log sink for the whole process. The exact text of many lines is part of
// the game's behaviour, so tests capture lines through LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

// Whether lines are echoed to stderr (on by default; PET_LOG_QUIET=1 turns it off).
void SetEcho(bool echo);
// Lowest level echoed to stderr.
void SetEchoLevel(LogLevel level);

using Sink = std::function<void(const LogLine&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

// Collects every line written while it lives. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view exact) const;
  bool ContainsSubstring(std::string_view part) const;
  size_t Count(std::string_view exact) const;
  // Index of the first line equal to `exact`, or -1.
  int IndexOf(std::string_view exact) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int sink_ = -1;
};

}  // namespace engine
