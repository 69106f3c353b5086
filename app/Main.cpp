// The game executable: a window when a desktop is there, headless otherwise.
//   dinopet [--data-dir DIR] [--frames N | --seconds S] [--offline] [--age N]
//           [--headless] [--size WxH] [--screenshot FILE] [--play FILE]
// --play runs a script of player steps (see app/ScriptPlayer.h); the run
// ends with the script.
// --screenshot draws offscreen (no display needed) and writes the last frame
// of the run as PNG.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "app/ScriptPlayer.h"
#include "platform/ui/Screen.h"
#include "backend/EmbeddedBackend.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/services/Application.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: dinopet [--data-dir DIR] [--frames N | --seconds S] [--offline] [--age N]\n"
               "               [--headless] [--size WxH] [--screenshot FILE] [--play FILE] [--seed N]\n");
  return 2;
}

// "540x960"; sides from 16 to 8192 pixels.
bool ParseSize(const char* v, int& w, int& h) {
  char* end = nullptr;
  long a = std::strtol(v, &end, 10);
  if (!end || (*end != 'x' && *end != 'X')) return false;
  char* end2 = nullptr;
  long b = std::strtol(end + 1, &end2, 10);
  if (!end2 || *end2 != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  app::GameOptions options;
  long frames = -1;
  int age = 0;
  double seconds = -1;
  bool headless = false;
  int width = 540, height = 960;
  bool sizeGiven = false;
  std::string screenshot;
  std::string playFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--data-dir") {
      const char* v = next();
      if (!v) return Usage();
      options.dataDir = v;
    } else if (a == "--frames") {
      const char* v = next();
      if (!v) return Usage();
      frames = std::strtol(v, nullptr, 10);
    } else if (a == "--seconds") {
      const char* v = next();
      if (!v) return Usage();
      seconds = std::strtod(v, nullptr);
    } else if (a == "--age") {
      const char* v = next();
      if (!v) return Usage();
      age = static_cast<int>(std::strtol(v, nullptr, 10));
    } else if (a == "--offline") {
      options.offline = true;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--size") {
      const char* v = next();
      if (!v || !ParseSize(v, width, height)) return Usage();
      sizeGiven = true;
    } else if (a == "--screenshot") {
      const char* v = next();
      if (!v || !*v) return Usage();
      screenshot = v;
    } else if (a == "--seed") {
      // One random draw for every run of a script: the tour meets the same
      // shop deals each time.
      const char* v = next();
      char* end = nullptr;
      const unsigned long seed = v ? std::strtoul(v, &end, 10) : 0;
      if (!v || !*v || *end != '\0') return Usage();
      engine::Random::InitState(static_cast<uint32_t>(seed));
    } else if (a == "--play") {
      const char* v = next();
      if (!v || !*v) return Usage();
      playFile = v;
    } else {
      return Usage();
    }
  }
  // The script is read and checked whole before the game starts.
  std::vector<app::ScriptStep> script;
  bool scriptShoots = false;
  if (!playFile.empty()) {
    std::ifstream in(playFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "dinopet: cannot read the script %s\n", playFile.c_str());
      return app::kScriptRefused;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto steps = app::ParseScript(text.str(), &why);
    if (!steps) {
      std::fprintf(stderr, "dinopet: %s: %s\n", playFile.c_str(), why.c_str());
      return app::kScriptRefused;
    }
    script = std::move(*steps);
    for (const auto& s : script) scriptShoots = scriptShoots || s.verb == "screenshot";
  }
  // The device clock a script can move forward; the embedded server reads it too.
  auto wallClock = std::make_shared<app::OffsetWallClock>();
  options.wallClock = wallClock;
  // A screenshot needs a run that ends.
  if (!screenshot.empty() && frames < 0 && seconds < 0) frames = 60;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  app::GameApp::Configure(options);
  // Links open in the system's handler only in the real program, never in tests.
  services::Application::SetSystemHandlerEnabled(true);
  if (auto* server = backend::EmbeddedBackend::Server())
    server->SetTimeSource([wallClock] { return engine::ToUnixMs(wallClock->UtcNow()); });
  bool window = screenshot.empty() && !scriptShoots && !headless && display::Display::DesktopPresent();
  if (!screenshot.empty() || scriptShoots || window)
    app::GameApp::OpenDisplay(width, height, window);
  else if (sizeGiven)
    ui::Screen::SetSize(width, height);  // a headless script lays out and taps at the size asked for
  app::GameApp::Boot();
  if (age > 0) app::AddHeadlessPlayer(age);
  const bool playing = !playFile.empty();
  if (playing) app::AddScriptPlayer(std::move(script), wallClock);
  auto& eng = engine::Engine::Get();
  auto start = std::chrono::steady_clock::now();
  long ran = 0;
  while (!g_stop && !eng.hasQuit()) {
    if (playing && app::ScriptFinished()) break;
    if (frames >= 0 && ran >= frames) break;
    if (seconds >= 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
      break;
    auto frameStart = std::chrono::steady_clock::now();
    display::Display::PumpEvents();
    // Closing the window quits the way the player leaving the app does.
    if (display::Display::quitRequested()) break;
    eng.RunFrame();
    ++ran;
    int fps = engine::Time::targetFrameRate();
    if (fps > 0) {
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = std::chrono::steady_clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  int rc = playing ? app::ScriptExitStatus() : 0;
  if (!screenshot.empty() && !display::Display::SaveScreenshot(screenshot)) rc = 1;
  app::GameApp::Stop();
  return rc;
}
