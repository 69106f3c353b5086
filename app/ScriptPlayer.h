#pragma once
// `--play FILE`: a stand-in player that drives the real game from a text
// script, one step a line, for acceptance runs without C++. Each step waits
// until it can act; a wait that runs out ends the run. Exit statuses:
// 0 the script ended, 2 the script was refused before the start, 3 a failed
// expectation, 4 a time-out.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"

namespace app {

// The device clock of the executable: the system clock plus an offset the
// script moves forward. The embedded server reads the same clock, so the
// device and the time endpoint agree after a jump.
class OffsetWallClock : public engine::WallClock {
 public:
  engine::SystemTimePoint UtcNow() override;
  std::chrono::minutes LocalOffset() override { return system_.LocalOffset(); }
  void Advance(std::chrono::milliseconds d);

 private:
  engine::SystemWallClock system_;
  std::atomic<int64_t> offsetMs_{0};
};

struct ScriptStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

// Reads and checks the whole script; on a refusal returns none and puts
// "line N: why" in *error.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string* error);

// Puts the player in the running game; `clock` is the device clock the game
// was configured with.
void AddScriptPlayer(std::vector<ScriptStep> steps, std::shared_ptr<OffsetWallClock> clock);
// Whether the script has ended (run out, failed or timed out) and the status
// the program should end with.
bool ScriptFinished();
int ScriptExitStatus();

inline constexpr int kScriptRefused = 2;
inline constexpr int kExpectFailed = 3;
inline constexpr int kStepTimedOut = 4;

}  // namespace app
