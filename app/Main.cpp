// The game executable, headless: boots the boot scene and runs frames.
//   dinopet [--data-dir DIR] [--frames N | --seconds S] [--offline] [--age N]
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "app/HeadlessPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

int Usage() {
  std::fprintf(stderr, "usage: dinopet [--data-dir DIR] [--frames N | --seconds S] [--offline] [--age N]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  app::GameOptions options;
  long frames = -1;
  int age = 0;
  double seconds = -1;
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
    } else {
      return Usage();
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  app::GameApp::Configure(options);
  // Links open in the system's handler only in the real program, never in tests.
  services::Application::SetSystemHandlerEnabled(true);
  app::GameApp::Boot();
  if (age > 0) app::AddHeadlessPlayer(age);
  auto& eng = engine::Engine::Get();
  auto start = std::chrono::steady_clock::now();
  long ran = 0;
  while (!g_stop && !eng.hasQuit()) {
    if (frames >= 0 && ran >= frames) break;
    if (seconds >= 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
      break;
    auto frameStart = std::chrono::steady_clock::now();
    eng.RunFrame();
    ++ran;
    int fps = engine::Time::targetFrameRate();
    if (fps > 0) {
      auto budget = std::chrono::duration<double>(1.0 / fps);
      auto spent = std::chrono::steady_clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  app::GameApp::Stop();
  return 0;
}
