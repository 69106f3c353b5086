#pragma once
// Base of every long-lived service: one instance per type for the whole
// process. The first instance to wake wins and is kept across scene loads; a
// later copy destroys its whole scene object before its OnAwake could run.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/singleton/SingleInstance.h"

template <class T>
class Manager : public engine::Component {
 public:
  // The registered instance, or none (also once its object was destroyed).
  static T* Instance() { return instance_.get(); }

  bool IsInitialized = false;
  bool DebugMode = true;
  bool CanLog() const { return DebugMode; }

  virtual void OnAwake() {}
  virtual void Init() {}
  virtual engine::Routine InitRoutine() { co_await engine::NextFrame{}; }
  virtual std::string LogTag() const { return "[Manager] "; }

  void Log(std::string_view message) const {
    if (CanLog()) engine::Log::Info(LogTag() + std::string(message));
  }
  void LogWarning(std::string_view message) const {
    if (CanLog()) engine::Log::Warning(LogTag() + std::string(message));
  }
  void LogError(std::string_view message) const {
    if (CanLog()) engine::Log::Error(LogTag() + std::string(message));
  }

  void Awake() override {
    if (!singleton::ClaimSingleInstance(instance_, static_cast<T*>(this), singleton::kService)) {
      isDuplicate_ = true;
      return;
    }
    OnAwake();
  }

  // A copy that removes itself runs none of the service's own code.
  bool isDuplicate() const { return isDuplicate_; }

 private:
  static inline engine::Ref<T> instance_;
  bool isDuplicate_ = false;
};
