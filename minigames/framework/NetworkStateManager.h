#pragma once
// The connectivity watchdog: while the device is offline the no-internet
// notice covers the screen and game time stands still; when the connection
// returns the notice goes and the time scale in force before comes back.
// Changes are applied at the end of the frame; a newer change cancels one
// still waiting.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class NetworkStateManager : public engine::Component {
 public:
  // The first call creates the persistent object and applies the current
  // state; later calls do nothing.
  static void Init();
  // Asked of the network-state bridge on every read.
  static bool IsConnected();
  static NetworkStateManager* Instance() { return _instance.get(); }

  void StateChanged(bool connected);

  engine::Ref<engine::SceneObject> window;
  float lastTimeScale = 1.0f;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Apply(bool connected);
  static inline engine::Ref<NetworkStateManager> _instance;
  int handlerId_ = 0;
  // The freeze is ours while this is set, even if the notice was lost.
  bool frozen_ = false;
};

namespace minigames {
// Registers the notice's template and fills the start-up's network slots.
// Call once after engine::Engine::Create and ZNT::Install.
void InstallNetworkState();
}  // namespace minigames
