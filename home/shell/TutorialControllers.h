#pragma once
// The two main tutorials' controllers, per-scene singletons that exist
// exactly while their tutorial runs in the home. The home only asks whether
// one exists (back keys are ignored meanwhile). Until the tutorials are
// built each ends as soon as it starts, the way a finished tutorial ends:
// the step moves past the last one, so the next home start runs the entry
// popups for a player who is past the tutorials.
#include "foundation/Controller.h"
#include "platform/engine/SceneObject.h"

namespace Tutorial {

// The step value a finished (or skipped) main tutorial leaves behind.
inline constexpr int kMainTutorialFinishedStep = 11;

class BasicTutorialController : public Controller<BasicTutorialController> {
 public:
  void Start() override;
};

class ContentTutorialController : public Controller<ContentTutorialController> {
 public:
  void Start() override;
};

// Registers the templates the asset registry names for them.
void RegisterTutorialTemplates();
// Whether either tutorial runs.
bool AnyMainTutorialRunning();

}  // namespace Tutorial
