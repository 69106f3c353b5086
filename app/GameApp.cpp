/*
 * Brings the process up and takes it down around one engine. Configure keeps a copy of the
 * options, creates the engine, then installs storage, networking, the backend, the platform
 * services and the game on top. Boot loads the first scene, and OpenDisplay reads the stored
 * content folder, so both come after Configure. Stop shuts the engine down, and a destroy hook
 * registered here clears the shared registries.
 */
#include "app/GameApp.h"

#include <utility>

#include "app/GameScenes.h"
#include "app/GameServices.h"
#include "backend/EmbeddedBackend.h"
#include "platform/audio/AudioOutput.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/net/Connectivity.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace app {
namespace {
GameOptions g_options;
std::function<void()> g_developerInstall;

// The platform's process-wide registries go with the engine however it ends
// (after the quit and disable hooks have saved through them), so the next
// game in this process starts clean.
[[maybe_unused]] const bool g_registriesFollowTheEngine = [] {
  // Registered once by a static initialiser, so repeated Configure calls do not stack up further
  // copies of the hook.
  engine::Engine::OnDestroyed([] {
    physics::UninstallPhysics();
    ui::UninstallUi();
    net::HttpClient::Uninstall();
    backend::EmbeddedBackend::Stop();
    storage::PreferenceStore::Close();
    storage::Resources::ClearCache();
    services::ResetAll();
  });
  return true;
}();
}  // namespace

const GameOptions& GameApp::options() { return g_options; }

void GameApp::Configure(const GameOptions& options) {
  g_options = options;
  if (g_options.contentDir.empty()) g_options.contentDir = std::string(PET_SOURCE_DIR) + "/content";
  engine::EngineOptions eo;
  eo.frameClock = options.frameClock;
  eo.wallClock = options.wallClock;
  engine::Engine::Create(eo);

  if (!g_options.dataDir.empty()) storage::DataFolder::Set(g_options.dataDir);
  storage::Resources::SetRoot(g_options.contentDir);
  storage::PreferenceStore::Open();
  storage::InstallPreferenceStore();

  net::Connectivity::SetOnline(!g_options.offline);
  net::HttpClient::Install();
  services::InstallMainThreadQueue();
  auto& endpoints = net::Endpoints::Current();
  // A reference to the process-wide endpoints is overwritten in place, and the backend is then
  // handed that same object.
  endpoints = net::Endpoints::FromEnvironment();
  if (g_options.ephemeralBackend)
    backend::EmbeddedBackend::StartEphemeral(endpoints);
  else
    backend::EmbeddedBackend::StartIfLocal(endpoints);

  ui::InstallUi();
  physics::InstallPhysics();
  tween::InstallTweens();
  InstallGameServices();
  RegisterGameScenes();
  // An empty std::function would throw when called, hence the test. The stored function is kept
  // for later Configure calls too.
  if (g_developerInstall) g_developerInstall();
}

void GameApp::SetDeveloperInstall(std::function<void()> install) { g_developerInstall = std::move(install); }

void GameApp::Boot() { engine::Engine::Get().LoadSceneImmediate(kBootScene); }

bool GameApp::OpenDisplay(int width, int height, bool window) {
  display::DisplayOptions o;
  o.width = width;
  o.height = height;
  o.window = window;
  o.picturesDir = g_options.contentDir + "/pictures";
  // Failure returns before sound is opened, so a run without a display gets no audio output
  // either.
  if (!display::Display::Open(o)) return false;
  // Sound belongs to a player at the window; screenshots and tests stay silent.
  if (window) audio::OpenOutput();
  return true;
}

void GameApp::Stop() {
  // Without an engine there are no hooks to run, but audio and display are still closed.
  if (!engine::Engine::Exists()) {
    audio::CloseOutput();
    display::Display::Close();
    return;
  }
  // Quit first: the quit and disable hooks still save through the services.
  engine::Engine::Shutdown();
  audio::CloseOutput();
  display::Display::Close();
}

}  // namespace app
