#pragma once
// What the tutorial scenarios read off the screen and the disk as they walk
// a tutorial's steps.
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/support/StoredPreference.h"
#include "tutorial/TutorialToolkit.h"

namespace scenario {

// An object's path under one of the screen paths the tutorial tests name.
inline std::string At(const char* base, const std::string& rest) { return std::string(base) + rest; }

inline bool Active(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  return o && o->activeInHierarchy();
}

inline bool Interactable(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  auto* button = o ? o->GetComponent<ui::Button>() : nullptr;
  return button && button->interactable;
}

// The tutorial lifted the control above its blend for the finger.
inline bool Lifted(const std::string& path) {
  engine::SceneObject* o = ui::FindByPath(path);
  return o && o->GetComponent<Tutorial::PointerHitTester>() != nullptr;
}

// The tutorial step the preference store holds on disk now.
inline std::optional<std::string> StepOnDisk() {
  return testsupport::StoredPreference(storage::PreferenceStore::DatabasePath(), "main_tutorial_step");
}

}  // namespace scenario
