#pragma once
// The component engine.
//
// Frame order (Engine::RunFrame), the one place it is written down:
//   1. clocks: frame count, unscaled delta from the frame clock, scaled delta
//      (capped at maximumDeltaTime, times timeScale), scaled and real time
//   2. FrameStart hooks: input and pointer events, network pumping
//   3. Start of components that are enabled and have not started
//   4. fixed steps (FixedUpdate, then Physics hooks) for the scaled time due
//   5. Update
//   6. due delayed invocations (Invoke, InvokeRepeating)
//   7. routines (resumed when their wait is over)
//   8. Tween hooks
//   9. LateUpdate
//  10. end-of-frame routines
//  11. deferred destroys (OnDisable, then OnDestroy)
//  12. scene activation of finished asynchronous loads
//  13. FrameEnd hooks (preference commit and other per-frame flushes)
//
// Lifecycle: a component wakes (Awake, then OnEnable when enabled) when added
// to an active object, or, inside a scene or template build, when the build
// ends, so every object of a scene has woken before any of them starts. Start
// runs before the component's first Update, in phase 3 of a later frame.
// Deactivating an object calls OnDisable and stops its routines.
// FixedUpdate, Update and LateUpdate reach only the components whose type
// overrides them (FrameHooksOf, at AddComponent), so idle components cost a
// frame nothing, and a component that paused them (SetFrameHooksPaused) is
// passed without being read; each still runs in creation order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace detail {
struct EngineCore;
}

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.9f; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend struct detail::EngineCore;
  friend class Engine;
  std::string scene_;
  int64_t requestFrame_ = 0;
  bool done_ = false;
};

struct Scene {
  std::string name;
  int handle = 0;
};

enum class FramePhase { FrameStart, Physics, Tween, FrameEnd };

struct EngineOptions {
  std::shared_ptr<FrameClock> frameClock;  // default: steady clock
  std::shared_ptr<WallClock> wallClock;    // default: system clock
};

class Engine {
 public:
  // One engine per process at a time.
  static Engine& Create(EngineOptions options = {});
  static void Shutdown();  // quits (hooks run) and frees everything
  static Engine& Get();
  static bool Exists();

  // Process-wide state that must start clean with every engine (a second game
  // in one process) subscribes here once, from a namespace-scope initialiser:
  // created hooks run at the end of Create, destroyed hooks once Shutdown has
  // freed everything; each kind in the order it subscribed.
  static void OnCreated(std::function<void()> fn);
  static void OnDestroyed(std::function<void()> fn);

  // --- frames ---
  void RunFrame();
  int AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(int id);

  FrameClock& frameClock();
  WallClock& wallClock();
  void SetFrameClock(std::shared_ptr<FrameClock> c);
  void SetWallClock(std::shared_ptr<WallClock> c);

  // --- application events ---
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  // OnApplicationQuit, then every object destroyed, then onShutdown.
  void Quit();
  bool hasQuit() const;
  Event<bool> onApplicationPause;  // after the components' hooks
  Event<bool> onApplicationFocus;
  Event<> onShutdown;  // after quit destroyed the objects

  // --- scenes ---
  using SceneBuilder = std::function<void()>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Single mode: done at the end of a later frame; nullptr for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
  // Single mode, now (used to open the first scene).
  void LoadSceneImmediate(std::string name);
  const Scene& activeScene() const;

  // --- templates ---
  using TemplateBuilder = std::function<void(SceneObject& root)>;
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  // Names of the templates registered directly in a folder ("Blocks" lists
  // "Blocks/Item", not "Blocks/Big/Item"), sorted.
  std::vector<std::string> TemplateNames(std::string_view folder) const;
  // The root is named after the template; nullptr (logged) when unknown.
  SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr);

  // Objects created between BeginBuild and EndBuild wake together at EndBuild.
  void BeginBuild();
  void EndBuild();

  // --- queries ---
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitComponents(includeInactive, [&](Component* c) {
      found = dynamic_cast<T*>(c);
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitComponents(includeInactive, [&](Component* c) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
      return true;
    });
    return out;
  }
  // Active object by name, or by path "root/child".
  SceneObject* FindObject(std::string_view nameOrPath) const;
  std::vector<SceneObject*> RootObjects() const;
  size_t objectCount() const;
  // Handle of the active scene (what new root objects join).
  int currentScene() const { return activeScene().handle; }

  ~Engine();

 private:
  friend struct detail::EngineCore;
  explicit Engine(EngineOptions options);
  // Live components in creation order (active ones only unless
  // includeInactive) until fn returns false.
  void VisitComponents(bool includeInactive, const std::function<bool(Component*)>& fn) const;

  std::unique_ptr<detail::EngineCore> core_;
};

// Shorthands for game code.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
inline SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr) {
  return Engine::Get().Instantiate(templateName, parent);
}

}  // namespace engine
