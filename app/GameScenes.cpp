#include "app/GameScenes.h"

#include "platform/engine/Engine.h"

namespace app {
namespace {
// Stands in for the start-up until the foundation's loader lands: it opens
// the home scene on its first frame.
class BootLoader : public engine::Component {
 public:
  void Start() override {
    engine::Log::Info("[Loader] Start");
    engine::Engine::Get().LoadSceneAsync("MainMenu");
  }
};
}  // namespace

void RegisterGameScenes() {
  auto& e = engine::Engine::Get();
  e.RegisterScene("Boot", [] { engine::SceneObject::Create("Loader")->AddComponent<BootLoader>(); });
  e.RegisterScene("MainMenu", [] { engine::SceneObject::Create("MainMenu"); });
}

}  // namespace app
