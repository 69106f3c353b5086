#include "app/GameScenes.h"

#include "foundation/boot/BootScene.h"
#include "platform/engine/Engine.h"

namespace app {

void RegisterGameScenes() {
  foundation::RegisterBootScene();
  // Last: each stands in only for a scene no subsystem has registered.
  foundation::RegisterPlaceholderScenes();
}

}  // namespace app
