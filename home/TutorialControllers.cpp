#include "home/TutorialControllers.h"

#include "platform/engine/Engine.h"

namespace Tutorial {

void RegisterTutorialTemplates() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterTemplate("TutorialBasic", [](engine::SceneObject& root) { root.AddComponent<BasicTutorialController>(); });
  e.RegisterTemplate("TutorialContent",
                     [](engine::SceneObject& root) { root.AddComponent<ContentTutorialController>(); });
}

bool AnyMainTutorialRunning() {
  return BasicTutorialController::Instance() != nullptr || ContentTutorialController::Instance() != nullptr;
}

}  // namespace Tutorial
