#pragma once
// The two main tutorials' controllers, per-scene singletons that exist
// exactly while their tutorial runs in the home. The home only asks whether
// one exists (back keys are ignored meanwhile). Until the tutorials are
// built each ends as soon as it starts, so the home is never held up.
#include "foundation/Controller.h"
#include "platform/engine/SceneObject.h"

namespace Tutorial {

class BasicTutorialController : public Controller<BasicTutorialController> {
 public:
  void Start() override { engine::Destroy(&gameObject()); }
};

class ContentTutorialController : public Controller<ContentTutorialController> {
 public:
  void Start() override { engine::Destroy(&gameObject()); }
};

// Registers the templates the asset registry names for them.
void RegisterTutorialTemplates();
// Whether either tutorial runs.
bool AnyMainTutorialRunning();

}  // namespace Tutorial
