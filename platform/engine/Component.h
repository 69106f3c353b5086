#pragma once
// Base of everything attached to a scene object. The engine calls the hooks;
// see Engine.h for the frame order.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

namespace detail {
struct EngineCore;
}

class SceneObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return running_; }
  bool isDestroying() const;
  // See SetFrameHooksPaused.
  bool frameHooksPaused() const { return hooksPaused_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines run until they end, are stopped, or their object is destroyed or
  // deactivated. They run at once up to their first wait.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  // Delayed invocations by name, in scaled time. They die with the object.
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float firstSeconds, float rateSeconds, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 protected:
  // Right after the component joins its object, before it wakes (also inside
  // scene builds, where waking waits): for bookkeeping that must hold from
  // the first call on, such as a platform layer's own lists. Game code uses
  // Awake.
  virtual void OnAttached() {}

  // A component with nothing to do for a while leaves the FixedUpdate,
  // Update and LateUpdate calls (a frame then passes it without reading it)
  // and comes back when it has work again: resumed, it is called from the
  // next place its lists reach, this frame when that place is still ahead.
  // Nothing else of its lifecycle changes.
  void SetFrameHooksPaused(bool paused);

 private:
  friend class Engine;
  friend struct detail::EngineCore;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool running_ = false;  // awake, enabled and active in hierarchy
  bool destroying_ = false;
  bool hooksPaused_ = false;
  size_t updateIndex_ = 0;
  unsigned frameHooks_ = 0;           // FrameHook bits the type overrides
  size_t phaseIndex_[3] = {0, 0, 0};  // place in each per-hook list
  // Places in the start and wake queues, so a component destroyed before it
  // starts leaves them without a search.
  size_t startIndex_ = 0;
  size_t wakeIndex_ = 0;
};

// The per-frame hooks, each with its own list of the components whose type
// overrides it, so a component that only draws or holds state costs a frame
// nothing.
enum class FrameHook : unsigned { FixedUpdate = 0, Update = 1, LateUpdate = 2 };

// The hooks T overrides, found at compile time: &T::Update names
// Component's own member exactly when no class between them declares one.
template <class T>
constexpr unsigned FrameHooksOf() {
  unsigned bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    bits |= 1u << unsigned(FrameHook::FixedUpdate);
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= 1u << unsigned(FrameHook::Update);
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    bits |= 1u << unsigned(FrameHook::LateUpdate);
  return bits;
}

// Deferred to the end of the frame: hooks go on until then, Refs stay set.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Now: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
