#pragma once
// The whole game booted headless for a benchmark, on stepped clocks that
// advance one 60 Hz frame per Step().
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "tests/support/TutorialsBehind.h"

namespace benchsupport {

// A fresh data folder for one run, so each launch starts from its own files.
inline std::filesystem::path TempDir(const std::string& prefix = "pet-bench") {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

// A data folder removed with its owner.
struct OwnedDir {
  std::filesystem::path path;
  explicit OwnedDir(const std::string& prefix) : path(TempDir(prefix)) {}
  ~OwnedDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline bool InMainMenu() { return engine::Engine::Get().activeScene().name == "MainMenu"; }

struct SteppedGame {
  std::shared_ptr<engine::SteppedFrameClock> frame = std::make_shared<engine::SteppedFrameClock>();
  std::shared_ptr<engine::SteppedWallClock> wall =
      std::make_shared<engine::SteppedWallClock>(std::chrono::system_clock::now());

  // With a display, the offscreen picture is opened at the screenshots' size.
  // tutorialsBehind: a player who finished the main and every minigame
  // tutorial, as the minigame benchmarks need (a first launch's tutorial
  // keeps the arcade closed).
  explicit SteppedGame(const std::filesystem::path& dir, bool withDisplay = false, bool tutorialsBehind = false) {
    app::GameOptions o;
    o.dataDir = dir.string();
    o.ephemeralBackend = true;
    o.frameClock = frame;
    o.wallClock = wall;
    app::GameApp::Configure(o);
    if (tutorialsBehind) testsupport::StoreTutorialsBehind();
    if (withDisplay) app::GameApp::OpenDisplay(540, 960, false);
    app::GameApp::Boot();
  }
  ~SteppedGame() { app::GameApp::Stop(); }
  SteppedGame(const SteppedGame&) = delete;
  SteppedGame& operator=(const SteppedGame&) = delete;

  void Step() {
    frame->Advance(1.0 / 60);
    wall->Advance(std::chrono::duration<double>(1.0 / 60));
    engine::Engine::Get().RunFrame();
  }
  // Steps with a short real pause, for start-up work that waits on the
  // embedded backend.
  template <class P>
  bool RunUntil(P pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (pred()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool RunToMainMenu() { return RunUntil(InMainMenu); }
};

}  // namespace benchsupport
