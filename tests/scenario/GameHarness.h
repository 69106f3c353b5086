#pragma once
// Drives the real game headless: a temporary data folder, stepped clocks,
// frames stepped one at a time. RunUntil fails the test instead of hanging.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Reach.h"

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
    // The main tutorial finished and every minigame's first-play tutorial
    // seen, stored before the boot: the home starts without a tutorial and
    // each minigame run starts at once, as for a player past them.
    bool tutorialsBehind = false;
  };
  // The options of a player past the tutorials (see tutorialsBehind).
  static Options TutorialsBehind() {
    Options o;
    o.tutorialsBehind = true;
    return o;
  }
  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Creates the engine and registers the game (no scene open yet).
  void Configure();
  // Configure (if needed) and open the boot scene.
  void Boot();
  // Boots (the next Boot) with the tutorials behind the player.
  void PutTutorialsBehind() { options_.tutorialsBehind = true; }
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
  // How many analytics events of this name the game has written so far (the
  // quoted name in analytics.jsonl).
  size_t AnalyticsEventCount(const std::string& name) const;

  // A finger's actions, by the rule of platform/ui/Reach.h. Each waits,
  // stepping frames, until the finger can reach the object, acts at its
  // visible centre and steps the frames that deliver it; after maxFrames it
  // fails the test with the reason ("covered by PATH", "off screen", ...)
  // and returns false. Paths as in platform/ui/UiFind.h.
  static constexpr int kReachFrames = 600;
  bool Tap(const std::string& path, int maxFrames = kReachFrames);
  bool Tap(engine::SceneObject* object, int maxFrames = kReachFrames);
  // Presses on the object, moves by `delta` screen pixels over `seconds` and
  // lifts; the press must land on the object or inside it.
  bool Drag(const std::string& path, glm::vec2 delta, double seconds = 0.3);
  bool Drag(engine::SceneObject* object, glm::vec2 delta, double seconds = 0.3);
  // Drags the object onto `onto`, whose drop receiver must be the one there.
  bool Drop(const std::string& path, const std::string& onto, double seconds = 0.3);
  // Focuses the text field with a tap, types `text` and ends the edit.
  bool Type(const std::string& path, const std::string& text);
  // A tap at a screen point (pixels, origin bottom left) with no check.
  void TapAt(glm::vec2 screen);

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
  bool WaitToReach(const std::function<ui::Reach()>& reach, const std::string& what, int maxFrames, ui::Reach& out);
  void Stroke(glm::vec2 from, glm::vec2 to, double seconds);
  bool ownsDir_ = false;
  bool configured_ = false;
  std::shared_ptr<engine::SteppedFrameClock> frame_;
  std::shared_ptr<engine::SteppedWallClock> wall_;
};

// A fresh temporary folder (removed by the caller).
std::filesystem::path MakeTempDir(const std::string& prefix = "pet-test-");

}  // namespace harness
