#pragma once
// Base of the controllers that belong to one scene: one instance per type
// while the scene lives. A copy destroys its scene object; once the scene (and
// with it the instance) is gone, the next scene's controller registers.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/singleton/SingleInstance.h"

template <class T>
class Controller : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }
  static void SetInstance(T* instance) { instance_ = instance; }
  static inline bool IsInitialized = false;

  virtual void OnAwake() {}
  virtual void Init() {}

  void Awake() override {
    if (!singleton::ClaimSingleInstance(instance_, static_cast<T*>(this), singleton::kSceneController)) {
      isDuplicate_ = true;
      return;
    }
    OnAwake();
  }

  bool isDuplicate() const { return isDuplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool isDuplicate_ = false;
};
