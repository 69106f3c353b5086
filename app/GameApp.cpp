#include "app/GameApp.h"

#include "app/GameScenes.h"
#include "platform/engine/Engine.h"

namespace app {
namespace {
GameOptions g_options;
}

const GameOptions& GameApp::options() { return g_options; }

void GameApp::Configure(const GameOptions& options) {
  g_options = options;
  if (g_options.contentDir.empty()) g_options.contentDir = std::string(PET_SOURCE_DIR) + "/content";
  engine::EngineOptions eo;
  eo.frameClock = options.frameClock;
  eo.wallClock = options.wallClock;
  engine::Engine::Create(eo);
  RegisterGameScenes();
}

void GameApp::Boot() { engine::Engine::Get().LoadSceneImmediate(kBootScene); }

void GameApp::Stop() { engine::Engine::Shutdown(); }

}  // namespace app
