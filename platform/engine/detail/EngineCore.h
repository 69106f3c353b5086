#pragma once
// Engine-internal: the state behind Engine and the operations SceneObject,
// Component, Time and routines reach it through. Only the engine's own files
// include this; game code goes through Engine, SceneObject and Component.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/ScratchStack.h"
#include "platform/engine/detail/Scheduler.h"

namespace engine::detail {

struct TimeState {
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
  double time = 0, unscaledTime = 0, startClock = 0, lastClock = 0, fixedAccumulator = 0;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
};

struct EngineCore {
  // The core of the engine that exists, or nullptr.
  static EngineCore* Current();
  // Throws "No engine" like Engine::Get.
  static EngineCore& Get();

  std::shared_ptr<FrameClock> frameClock;
  std::shared_ptr<WallClock> wallClock;
  TimeState time;
  Scheduler scheduler;

  // --- lifecycle (Engine.cpp) ---
  void Register(SceneObject* o, std::unique_ptr<SceneObject> owned);
  void OnComponentAdded(Component* c);
  void WakeComponent(Component* c);
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void QueueStart(Component* c);
  void OnEnabledChanged(Component* c);
  static void PropagateActive(SceneObject* x, bool parentActive, std::vector<SceneObject*>& changed);
  ScratchStack<std::vector<SceneObject*>> activeChangedScratch;
  ScratchStack<std::vector<Ref<SceneObject>>> activeRefsScratch;
  ScratchStack<std::vector<Ref<Component>>> activeComponentsScratch;
  void OnActiveChanged(SceneObject* o);
  void RunStarts();
  // Calls the hook of every running, started component whose type overrides
  // it, in creation order.
  void RunHook(FrameHook hook, void (Component::*fn)());

  // --- destroying (Engine.cpp) ---
  void MarkDestroy(SceneObject* o);
  void MarkDestroy(Component* c);
  void DestroyNow(Component* c);
  void DestroyTree(SceneObject* o);
  // The component leaves every list, queue and timer of the engine.
  void Unregister(Component* c);
  void RunDestroys();
  void CompactComponents();

  // --- scenes and templates (Scenes.cpp) ---
  void RunSceneActivation();
  void SwitchScene(const std::string& name);

  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<Component*> components;  // creation order; null = removed
  // Per frame hook, the components overriding it; same order and rule.
  // Each entry says next to the pointer whether the component may be due
  // (running and started), so a frame passes the disabled and the inactive
  // without reading them: the list stays in creation order, and a frame at
  // 60 a second finds few of those objects still in the caches.
  struct HookEntry {
    Component* c;
    bool live;
  };
  static constexpr size_t kFrameHooks = 3;
  std::vector<HookEntry> hookLists[kFrameHooks];
  // After running_ or started_ changed: the component's entries follow.
  void SyncHookEntries(Component* c);
  bool componentsDirty = false;
  std::vector<Component*> startQueue;
  std::vector<Component*> wakeQueue;
  int buildDepth = 0;
  std::vector<SceneObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;

  // Each phase's hooks in the order they were added. A hook removed while
  // hooks run keeps its entry (and its callable, which may be the one
  // running) with id 0 until the outermost run ends, so a frame walks each
  // list by index without a copy.
  struct Hook {
    int id;  // 0: removed
    std::shared_ptr<std::function<void()>> fn;
  };
  static constexpr size_t kPhases = 4;
  std::vector<Hook> phaseHooks[kPhases];
  int hooksRunning = 0;
  bool hooksRemoved = false;
  int nextHookId = 1;
  void SweepRemovedHooks();
  void RunHooks(FramePhase phase);

  std::unordered_map<std::string, Engine::SceneBuilder> scenes;
  std::unordered_map<std::string, Engine::TemplateBuilder> templates;
  std::vector<std::shared_ptr<AsyncOperation>> pendingLoads;
  Scene activeScene;
  int nextSceneHandle = 1;
  bool quit = false;
  bool inFrame = false;
};

}  // namespace engine::detail
