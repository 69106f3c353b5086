/*
 * Freezes the game while the connection is down and releases it when the connection returns. Init
 * makes one persistent object whose Awake subscribes to connection changes; these go through
 * StateChanged into the Apply routine, which does the work. The frozen_ flag pairs each freeze
 * with one release, so repeated reports of the same state change nothing.
 */
#include "minigames/framework/NetworkStateManager.h"

#include "foundation/StartupHooks.h"
#include "foundation/tables/TSV.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "minigames/framework/PopupNoInternet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

void NetworkStateManager::Init() {
  if (_instance) return;
  engine::SceneObject* object = engine::SceneObject::Create("NetworkStateManager");
  engine::MarkPersistent(object);
  NetworkStateManager* manager = object->AddComponent<NetworkStateManager>();
  _instance = manager;
  // Feeds in the state at start-up, so a game started offline freezes without waiting for a
  // change.
  manager->StateChanged(ZNT::Networking::NetworkState::IsConnected());
}

bool NetworkStateManager::IsConnected() { return ZNT::Networking::NetworkState::IsConnected(); }

void NetworkStateManager::Awake() {
  engine::Ref<NetworkStateManager> self = this;
  // Changes arrive on the main thread (the bridge hands them over).
  handlerId_ = ZNT::Networking::NetworkState::AddStateChanged([self](bool connected) {
    if (self) self->StateChanged(connected);
  });
}

void NetworkStateManager::OnDestroy() { ZNT::Networking::NetworkState::RemoveStateChanged(handlerId_); }

void NetworkStateManager::StateChanged(bool connected) {
  // Offline and online again within one frame leaves just the second Apply, which finds frozen_
  // false and shows no notice.
  StopAllRoutines();
  StartRoutine(Apply(connected));
}

engine::Routine NetworkStateManager::Apply(bool connected) {
  co_await engine::EndOfFrame{};
  if (!connected && !frozen_) {
    std::string name = TSV::Data().templates.internetPopup;
    if (name.empty()) name = UI::Popups::PopupNoInternet::kTemplateName;
    engine::SceneObject* notice = engine::Instantiate(name);
    // It stays up across scene loads until the connection is back.
    if (notice) engine::MarkPersistent(notice);
    window = notice;
    // Read before the 0 is written: a game slowed to 0.5 comes back at 0.5. The frozen_ test keeps
    // a second offline report from storing the 0.
    lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    frozen_ = true;
  } else if (connected && frozen_) {
    engine::Time::SetTimeScale(lastTimeScale);
    if (window) engine::Destroy(window.get());
    window.reset();
    frozen_ = false;
  }
}

namespace minigames {

void InstallNetworkState() {
  UI::Popups::PopupNoInternet::RegisterTemplate();
  auto& hooks = foundation::Startup();
  hooks.networkStateInit = [] { NetworkStateManager::Init(); };
  hooks.isConnected = [] { return NetworkStateManager::IsConnected(); };
}

}  // namespace minigames
