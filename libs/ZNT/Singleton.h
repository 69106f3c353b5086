#pragma once
// A process-wide component singleton for code that lives outside any scene.
// Instance finds the registered component, else an active one in the loaded
// scenes, else makes one (from the type's template when it names one, else a
// new object named after the type). Once the registered instance has been
// destroyed the type answers empty for the rest of that engine's life: it is
// only destroyed when the application quits, and nothing may come back after
// that. A new engine (a second game in one process) starts with none.
#include <cstdint>
#include <string>

#include "libs/ZNT/EngineEpoch.h"
#include "libs/ZNT/TemplateAttribute.h"
#include "libs/ZNT/TypeName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/singleton/SingleInstance.h"

namespace ZNT {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* registered = instance_.get()) return registered;
    // Nothing new once the engine quits, nor after the instance was destroyed.
    if (IsAppQuitting() || !engine::Engine::Exists()) return nullptr;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    T* made = Create();
    if (!IsAppQuitting()) instance_ = made;
    return instance_.get();
  }

  // The engine is quitting, or the instance was destroyed in this engine.
  static bool IsAppQuitting() {
    if (engine::Engine::Exists() && engine::Engine::Get().hasQuit()) return true;
    if (isAppQuitting_ && quitEpoch_ != EngineEpoch()) isAppQuitting_ = false;  // that engine is gone
    return isAppQuitting_;
  }

  // The runtime's own hidden objects: out of the hierarchy and saved scenes.
  static T* HiddenInstance() {
    T* t = Instance();
    if (t) t->gameObject().hideFlags = engine::HideFlags::HideAndDontSave;
    return t;
  }

  void Awake() override {
    EngineEpoch();                // this engine's shutdown ends the quit state
    if (IsAppQuitting()) return;  // once gone, a later one does not come back
    singleton::ClaimSingleInstance(instance_, static_cast<T*>(this), singleton::kService);
  }

  void OnDestroy() override {
    if (singleton::ReleaseSingleInstance(instance_, static_cast<const T*>(this))) {
      isAppQuitting_ = true;
      quitEpoch_ = EngineEpoch();
    }
  }

 private:
  static T* Create() {
    if constexpr (HasTemplateAttribute<T>) {
      std::string path(T::Template.ResourcesPath);
      if (engine::Engine::Get().HasTemplate(path)) {
        engine::SceneObject* root = engine::Instantiate(path);
        if (root) {
          if (T* c = root->GetComponentInChildren<T>(true)) return c;
          engine::Destroy(root);
        }
      }
      engine::Log::Error(
          fmt::format("[Singleton] Template '{}' missing or without a {} component", path, SimpleTypeName<T>()));
      // Go on with a plain object, as a type without a template gets.
    }
    engine::SceneObject* object = engine::SceneObject::Create(SimpleTypeName<T>());
    return object->AddComponent<T>();
  }

  static inline engine::Ref<T> instance_;
  static inline bool isAppQuitting_ = false;
  static inline uint64_t quitEpoch_ = 0;
};

}  // namespace ZNT
