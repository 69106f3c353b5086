/*
 * Ends each main tutorial as soon as its controller starts, and supplies the templates that create
 * the controllers and the check for a live one.
 */
#include "home/shell/TutorialControllers.h"

#include "foundation/PlayerSettings.h"
#include "platform/engine/Engine.h"

namespace Tutorial {
namespace {

// Stores and saves the finished step, then destroys the controller's whole object, after which
// Instance() no longer finds it.
void EndAsFinished(engine::SceneObject& object) {
  PlayerSettings::MainTutorialStep(kMainTutorialFinishedStep);
  PlayerSettings::Save();
  engine::Destroy(&object);
}

}  // namespace

// A duplicate leaves the saved step alone.
void BasicTutorialController::Start() {
  if (!isDuplicate()) EndAsFinished(gameObject());
}

void ContentTutorialController::Start() {
  if (!isDuplicate()) EndAsFinished(gameObject());
}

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
