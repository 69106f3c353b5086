#pragma once
// Drives the real game headless: a temporary data folder, stepped clocks,
// frames stepped one at a time. RunUntil fails the test instead of hanging.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"

namespace harness {

class GameHarness {
 public:
  struct Options {
    std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
    bool offline = false;
    // Each harness gets its own backend on a free loopback port.
    bool ephemeralBackend = true;
    engine::SystemTimePoint deviceStart = std::chrono::system_clock::now();
    // A stand-in player answers the first launch's age gate with this age;
    // 0 leaves the gate to the test.
    int playerAge = 25;
  };
  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Creates the engine and registers the game (no scene open yet).
  void Configure();
  // Configure (if needed) and open the boot scene.
  void Boot();
  // Quit the game as the player would (quit and disable hooks run).
  void Stop();

  static constexpr double kFrame = 1.0 / 60.0;
  // Each frame advances the frame clock and the device clock by `dt`.
  void Step(int frames = 1, double dt = kFrame);
  void StepSeconds(double seconds, double dt = kFrame);
  // Steps until pred() holds; fails the current test after maxFrames.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 6000, const char* what = "condition");

  // Steps frames with a short real pause after each, until pred() holds: for
  // waits on real I/O (HTTP to the embedded backend). Fails after maxSeconds.
  bool RunUntilReal(const std::function<bool()>& pred, double maxSeconds = 30, const char* what = "condition");

  // The save file's bytes, or none when it is missing.
  std::optional<std::string> ReadSaveFile() const;
  // The JSON text inside the save file's framing, parsed; null when the file
  // is missing or unreadable.
  nlohmann::json ReadSaveJson() const;

  // Taps the centre of the UI object at `path` ("Canvas/Popup/OkButton") and
  // steps one frame so the tap is delivered; false when it is not on screen.
  bool Tap(const std::string& path);

  // Time passing without frames (the app closed or in the background).
  void AdvanceClocks(double seconds);
  void AdvanceDevice(std::chrono::seconds s) { wall_->Advance(s); }

  const std::filesystem::path& dataDir() const { return dataDir_; }
  engine::SteppedFrameClock& frameClock() { return *frame_; }
  engine::SteppedWallClock& wallClock() { return *wall_; }
  engine::Engine& engine() { return engine::Engine::Get(); }
  bool running() const { return configured_; }

 private:
  Options options_;
  std::filesystem::path dataDir_;
  bool ownsDir_ = false;
  bool configured_ = false;
  std::shared_ptr<engine::SteppedFrameClock> frame_;
  std::shared_ptr<engine::SteppedWallClock> wall_;
};

// A fresh temporary folder (removed by the caller).
std::filesystem::path MakeTempDir(const std::string& prefix = "pet-test-");

}  // namespace harness
