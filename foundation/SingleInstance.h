#pragma once
// First instance wins: the services and controllers register themselves
// when they wake, and a later copy (one placed in another scene) removes its
// own object before any of its set-up runs.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace foundation {

// False for a duplicate, whose object is now being destroyed.
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& instance, T* self, bool persistent) {
  if (instance && instance.get() != self) {
    engine::Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  if (persistent) engine::MarkPersistent(&self->gameObject());
  return true;
}

}  // namespace foundation
