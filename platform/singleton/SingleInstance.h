#pragma once
// One registered instance per component type. Every such component claims its
// type's slot when it wakes, and each states what a second copy does, so the
// rule is read at the claim and not rebuilt by hand beside it:
//
//   if (!singleton::ClaimSingleInstance(instance_, this, singleton::kService)) return;
//
// The slot is an engine::Ref, so it reads as empty once the registered
// object is destroyed and the next copy to wake takes it.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace singleton {

// What a copy that wakes while another instance is registered does.
enum class Copy {
  Destroy,   // the first wins; the copy removes its own scene object
  Ignore,    // the first wins; the copy stays, unregistered
  Replaces,  // the later wins: the copy takes the slot
};

// How long the registered instance lives.
enum class Keep {
  Scene,    // with its scene
  Process,  // across single-mode scene loads
};

struct Rule {
  Copy copy;
  Keep keep;
};

// Long-lived services: the first wins and is kept across scene loads.
inline constexpr Rule kService{Copy::Destroy, Keep::Process};
// Controllers of one scene: the first wins while its scene lives.
inline constexpr Rule kSceneController{Copy::Destroy, Keep::Scene};
// Owners whose later copy stands for newer data: the last one to wake wins.
inline constexpr Rule kLastWins{Copy::Replaces, Keep::Process};
// Created once by code; a stray copy is left alone and never answers.
inline constexpr Rule kFirstKeptCopiesIgnored{Copy::Ignore, Keep::Process};

// True when `self` is now the registered instance; false for a copy (whose
// object is being destroyed under Copy::Destroy).
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& instance, T* self, Rule rule) {
  if (instance && instance.get() != self) {
    switch (rule.copy) {
      case Copy::Destroy: engine::Destroy(&self->gameObject()); return false;
      case Copy::Ignore: return false;
      case Copy::Replaces: break;
    }
  }
  instance = self;
  if (rule.keep == Keep::Process) engine::MarkPersistent(&self->gameObject());
  return true;
}

// Empties the slot when `self` is the registered instance (from OnDestroy);
// true then, false for a copy.
template <class T>
bool ReleaseSingleInstance(engine::Ref<T>& instance, const T* self) {
  if (instance.get() != self) return false;
  instance.reset();
  return true;
}

}  // namespace singleton
