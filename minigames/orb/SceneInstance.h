#pragma once
// The one-per-scene components of a minigame: each registers as `Instance`
// when created (the last one created wins) and reads as missing once its
// object is gone, so nothing of one run's scene reaches the next.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Minigame_Orb {

template <class T>
class SceneInstance : public engine::Component {
 public:
  static T* Instance() { return instance_.get(); }
  void Awake() override {
    instance_ = static_cast<T*>(this);
    OnAwake();
  }
  virtual void OnAwake() {}

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Minigame_Orb
