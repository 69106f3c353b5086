#pragma once
// Process set-up shared by the executable and the scenario tests: the engine
// with its clocks, every registered scene and template, and the platform
// services the game talks to.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Clock.h"

namespace app {

struct GameOptions {
  std::string dataDir;     // empty: the user's XDG data folder
  std::string contentDir;  // empty: content/ of the source tree
  bool offline = false;
  // Tests: the embedded backend on an ephemeral port instead of port 3000.
  bool ephemeralBackend = false;
  std::shared_ptr<engine::FrameClock> frameClock;
  std::shared_ptr<engine::WallClock> wallClock;
};

class GameApp {
 public:
  // Creates the engine and registers everything; does not open a scene.
  static void Configure(const GameOptions& options);
  // Opens the boot scene.
  static void Boot();
  // Quits (quit and disable hooks run) and frees the engine.
  static void Stop();
  static const GameOptions& options();
  // Run at the end of every Configure, after the game is registered: the
  // developer program installs its panels here. The player's program sets
  // nothing, so none of them exists in it.
  static void SetDeveloperInstall(std::function<void()> install);

  // Draws the game: a desktop window, or (window false) an offscreen picture
  // for screenshots. Pictures come from content/pictures. Call after
  // Configure; Stop closes it. False (logged) when SDL cannot draw: the game
  // runs on headless.
  static bool OpenDisplay(int width, int height, bool window);
};

// The first scene of the game.
inline constexpr const char* kBootScene = "Boot";

}  // namespace app
