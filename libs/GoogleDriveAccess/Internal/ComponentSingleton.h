#pragma once
// The library's own singleton base. Unlike the game's managers it finds its
// instance by a fixed object name ("." and the type's name), so a tool can
// place one in a scene by hand; otherwise it makes that object itself, kept
// across scene loads and out of saved scenes. Once an instance has been
// destroyed the type answers empty for the rest of that engine's life: it
// only goes at quit, and nothing may come back after that.
#include <string>

#include "libs/ZNT/EngineEpoch.h"
#include "libs/ZNT/TypeName.h"
#include "platform/engine/Engine.h"

namespace ZNT::GoogleDriveAccess::Internal {

template <class T>
class ComponentSingleton : public engine::Component {
 public:
  // T::Init runs once, right after a new instance is made.
  static T* Instance() {
    // One that is being destroyed still answers until it is gone: a second
    // must not appear beside it in the same frame.
    if (T* live = instance.get()) return live;
    if (!engine::Engine::Exists() || IsQuitting()) return nullptr;
    EngineEpoch();  // this engine's shutdown ends the quit state it may set
    const std::string objectName = "." + SimpleTypeName<T>();
    if (engine::SceneObject* placed = engine::Engine::Get().FindObject(objectName)) {
      if (T* found = placed->GetComponent<T>()) {
        instance = found;
        return found;
      }
    }
    engine::SceneObject* object = engine::SceneObject::Create(objectName);
    object->hideFlags = engine::HideFlags::DontSave;
    engine::MarkPersistent(object);
    T* made = object->AddComponent<T>();
    instance = made;
    made->Init();
    return instance.get();
  }

  static bool HasInstance() { return instance.get() != nullptr; }

  void SetParent(engine::SceneObject* parent) { gameObject().SetParent(parent); }

  static std::string GetTag() { return "[" + SimpleTypeName<T>() + "] "; }

  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
    applicationIsQuitting = true;
    quitEpoch = EngineEpoch();
  }

 protected:
  static bool IsQuitting() {
    if (engine::Engine::Exists() && engine::Engine::Get().hasQuit()) return true;
    // A new engine (a second game in one process) starts afresh.
    if (applicationIsQuitting && quitEpoch != EngineEpoch()) applicationIsQuitting = false;
    return applicationIsQuitting;
  }

  static inline engine::Ref<T> instance;
  static inline bool applicationIsQuitting = false;

 private:
  static inline uint64_t quitEpoch = 0;
};

}  // namespace ZNT::GoogleDriveAccess::Internal
