// The director: the engine's lifecycle (waking, enabling, destroying) and the
// frame. Timers belong to the scheduler, scenes to Scenes.cpp.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/detail/EngineCore.h"

namespace engine {

using detail::EngineCore;

namespace {
Engine* g_engine = nullptr;

// Built on first use: subscribers register during static initialisation.
struct LifetimeHooks {
  std::vector<std::function<void()>> created, destroyed;
};
LifetimeHooks& Lifetime() {
  static LifetimeHooks hooks;
  return hooks;
}
void RunAll(const std::vector<std::function<void()>>& fns) {
  for (size_t i = 0; i < fns.size(); ++i) fns[i]();
}
}  // namespace

// Subscribing while an engine already exists does not call fn for that engine; it first runs at
// the next Create.
void Engine::OnCreated(std::function<void()> fn) { Lifetime().created.push_back(std::move(fn)); }
void Engine::OnDestroyed(std::function<void()> fn) { Lifetime().destroyed.push_back(std::move(fn)); }

// Gives null without an engine, for callers that can do without one; Get throws instead.
EngineCore* EngineCore::Current() { return g_engine ? g_engine->core_.get() : nullptr; }
EngineCore& EngineCore::Get() { return *Engine::Get().core_; }

// ---------------------------------------------------------------- engine

Engine::Engine(EngineOptions options) : core_(std::make_unique<EngineCore>()) {
  core_->frameClock = options.frameClock ? options.frameClock : std::make_shared<SteadyFrameClock>();
  core_->wallClock = options.wallClock ? options.wallClock : std::make_shared<SystemWallClock>();
  // Both marks take the same reading, so the first frame's delta counts from construction: built
  // at 100.0 and first run at 100.5, it gets 0.5.
  core_->time.startClock = core_->time.lastClock = core_->frameClock->NowSeconds();
  core_->activeScene = {"", 0};
}

// Quit has normally emptied the registry by now; what is left is freed here without OnDisable or
// OnDestroy. The objects are cleared in the body because core_ and g_engine are both still set
// then, so a destructor that asks for the core finds it.
Engine::~Engine() {
  core_->scheduler.ClearRoutines();
  // Freed in no particular order: components must not walk their neighbours.
  for (auto& o : core_->objects) o->destroying_ = true;
  core_->objects.clear();
}

// g_engine is set only after the constructor returns, so the constructor must use core_ directly.
// The created hooks run after that and may call Engine::Get.
Engine& Engine::Create(EngineOptions options) {
  if (g_engine) throw std::logic_error("Engine already exists");
  g_engine = new Engine(std::move(options));
  RunAll(Lifetime().created);
  return *g_engine;
}

// The order matters: Quit runs component hooks that may need Engine::Get, so the pointer is
// cleared only after the delete. The destroyed hooks then see Exists() as false and may not use
// the engine.
void Engine::Shutdown() {
  if (!g_engine) return;
  g_engine->Quit();
  delete g_engine;
  g_engine = nullptr;
  RunAll(Lifetime().destroyed);
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("No engine");
  return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }
bool Engine::hasQuit() const { return core_->quit; }

FrameClock& Engine::frameClock() { return *core_->frameClock; }
WallClock& Engine::wallClock() { return *core_->wallClock; }
void Engine::SetWallClock(std::shared_ptr<WallClock> c) { core_->wallClock = std::move(c); }
// Keeps real time continuous across the switch. With 12 seconds elapsed and a new clock reading
// 500, startClock becomes 488, so the next frame's real time goes on from 12. Setting lastClock to
// 500 keeps the jump between the two clocks out of the next delta.
void Engine::SetFrameClock(std::shared_ptr<FrameClock> c) {
  double before = Time::realtimeSinceStartup();
  core_->frameClock = std::move(c);
  double now = core_->frameClock->NowSeconds();
  core_->time.startClock = now - before;
  core_->time.lastClock = now;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  int id = core_->nextHookId++;
  // The callable lives behind a shared pointer so that its address stays the same when a running
  // hook adds another and the vector reallocates.
  core_->phaseHooks[static_cast<size_t>(phase)].push_back(
      {id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}
// An id of 0 marks a removed entry, so it can't name a hook. The entry is erased at once only when
// no hooks are running; otherwise erasing would shift the entries under RunHooks' index, and the
// sweep waits for the outermost run to finish.
void Engine::RemoveFrameHook(int id) {
  if (id <= 0) return;
  EngineCore& s = *core_;
  for (auto& list : s.phaseHooks)
    for (auto& h : list)
      if (h.id == id) {
        h.id = 0;
        s.hooksRemoved = true;
        if (s.hooksRunning == 0) s.SweepRemovedHooks();
        return;
      }
}
void EngineCore::SweepRemovedHooks() {
  hooksRemoved = false;
  for (auto& list : phaseHooks) std::erase_if(list, [](const Hook& h) { return h.id == 0; });
}
void EngineCore::RunHooks(FramePhase phase) {
  auto& list = phaseHooks[static_cast<size_t>(phase)];
  // Hooks added meanwhile wait for the next run; removed ones are passed.
  const size_t n = list.size();
  // Counts nested runs and lowers the count in its destructor, so a hook that throws can't leave
  // the count raised and block later sweeps.
  struct Running {
    EngineCore& s;
    explicit Running(EngineCore& core) : s(core) { ++s.hooksRunning; }
    ~Running() {
      if (--s.hooksRunning == 0 && s.hooksRemoved) s.SweepRemovedHooks();
    }
  } running(*this);
  for (size_t i = 0; i < n; ++i) {
    if (list[i].id == 0) continue;
    // The callable stays where it is while the list grows or marks it removed.
    std::function<void()>* fn = list[i].fn.get();
    (*fn)();
  }
}

void Engine::BeginBuild() { core_->BeginBuild(); }
void Engine::EndBuild() { core_->EndBuild(); }

// Walks the list with iterators, so fn must not add components: a push_back could invalidate them.
// Null slots are ones Unregister emptied and CompactComponents has not closed yet.
void Engine::VisitComponents(bool includeInactive, const std::function<bool(Component*)>& fn) const {
  for (Component* c : core_->components)
    if (c && !c->destroying_ && (includeInactive || c->owner_->activeInHierarchy()))
      if (!fn(c)) return;
}

// ---------------------------------------------------------------- lifecycle

void EngineCore::Register(SceneObject* o, std::unique_ptr<SceneObject> owned) {
  // The stored index lets DestroyTree find the owning slot without a search; whoever moves an
  // entry of objects must update it.
  o->registryIndex_ = objects.size();
  objects.push_back(std::move(owned));
}

// Records the component's place in each list it joins, which Unregister later uses to clear the
// slots. One added to an object already being destroyed takes over that mark, so WakeComponent
// passes it by.
void EngineCore::OnComponentAdded(Component* c) {
  c->updateIndex_ = components.size();
  components.push_back(c);
  for (size_t h = 0; h < kFrameHooks; ++h)
    if (c->frameHooks_ & (1u << h)) {
      c->phaseIndex_[h] = hookLists[h].size();
      hookLists[h].push_back({c, false});  // due once it has started
    }
  if (c->owner_->destroying_) c->destroying_ = true;
  if (buildDepth > 0) {
    c->wakeIndex_ = wakeQueue.size();
    wakeQueue.push_back(c);
  } else
    WakeComponent(c);
}

// Awake and OnEnable may destroy the component, so the Ref is checked after each. awoken_ is set
// before Awake so that SetEnabled works inside it. If Awake switches itself off and on again,
// OnEnabledChanged has already set running_ and called OnEnable, and the running_ test here
// prevents a second call.
void EngineCore::WakeComponent(Component* c) {
  if (c->awoken_ || c->destroying_ || !c->owner_->activeInHierarchy_ || c->owner_->destroying_) return;
  Ref<Component> ref(c);
  c->awoken_ = true;
  c->Awake();
  if (!ref || c->isDestroying()) return;
  if (c->enabled_ && c->owner_->activeInHierarchy_ && !c->running_) {
    c->running_ = true;
    c->OnEnable();
    if (ref && !c->started_ && !c->startQueued_) QueueStart(c);
  }
}

void EngineCore::QueueStart(Component* c) {
  c->startQueued_ = true;
  c->startIndex_ = startQueue.size();
  startQueue.push_back(c);
}

// Only the outermost EndBuild wakes anything: with a depth of 2 the first call just lowers it to
// 1. The queue is copied to Refs and cleared first, because an Awake may open a build of its own
// that fills wakeQueue again, or destroy components still waiting here.
void EngineCore::EndBuild() {
  if (buildDepth == 0) return;
  if (--buildDepth > 0) return;
  std::vector<Ref<Component>> queue;
  queue.reserve(wakeQueue.size());
  for (Component* c : wakeQueue) queue.emplace_back(c);
  wakeQueue.clear();
  for (auto& r : queue)
    if (Component* c = r.get()) WakeComponent(c);
}

// Compares the wanted state with running_, so OnEnable and OnDisable come only on a real change.
// Before Awake nothing happens, as WakeComponent reads enabled_ itself. Routines are not stopped
// here: disabling a component leaves them running, while deactivating its object stops them.
void EngineCore::OnEnabledChanged(Component* c) {
  if (!c->awoken_) return;
  bool want = c->enabled_ && c->owner_->activeInHierarchy_ && !c->isDestroying();
  if (want == c->running_) return;
  c->running_ = want;
  SyncHookEntries(c);
  if (want) {
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) QueueStart(c);
  } else {
    c->OnDisable();
  }
}

// Recomputes the flags of a subtree, recording (in tree order) each object
// whose flag changed.
void EngineCore::PropagateActive(SceneObject* x, bool parentActive, std::vector<SceneObject*>& changed) {
  bool now = parentActive && x->activeSelf_;
  // A child's flag depends only on its own activeSelf_ and its parent's flag, so an unchanged
  // object means an unchanged subtree. Switching on a child of an inactive parent therefore
  // records nothing.
  if (now == x->activeInHierarchy_) return;
  x->activeInHierarchy_ = now;
  changed.push_back(x);
  for (auto* ch : x->children_) PropagateActive(ch, now, changed);
}

void EngineCore::OnActiveChanged(SceneObject* o) {
  // Enable and disable calls may switch other objects, so each nesting level
  // has its own lists; reused, they let pooled objects toggle every frame
  // without allocating.
  auto changedLease = activeChangedScratch.Take();
  std::vector<SceneObject*>& changed = changedLease.get();
  bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
  // Recompute the flags first so hooks see the final state of the tree.
  PropagateActive(o, parentActive, changed);
  auto refsLease = activeRefsScratch.Take();
  std::vector<Ref<SceneObject>>& refs = refsLease.get();
  // Hooks called below may destroy objects or change component lists, so both levels walk copies
  // made of Refs and skip those that have become null.
  refs.assign(changed.begin(), changed.end());
  for (auto& r : refs) {
    SceneObject* x = r.get();
    if (!x) continue;
    auto compsLease = activeComponentsScratch.Take();
    std::vector<Ref<Component>>& comps = compsLease.get();
    for (auto& c : x->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c) continue;
      // Reads the flag as it is now, not as it was recorded, since an earlier hook in this loop
      // may have switched the object again.
      if (x->activeInHierarchy_) {
        if (!c->awoken_) {
          if (buildDepth == 0) WakeComponent(c);
        } else {
          OnEnabledChanged(c);
        }
      } else {
        OnEnabledChanged(c);
        // Comes after OnDisable, so routines started inside that hook are stopped too.
        if (Component* still = cr.get()) scheduler.StopRoutines(still, {}, true);
      }
    }
  }
}

// ---------------------------------------------------------------- destroying

void EngineCore::MarkDestroy(SceneObject* o) {
  // Marks the whole subtree but queues only its top, since DestroyTree collects the rest. The mark
  // alone makes RunHook pass these components for the rest of the frame; OnDisable and OnDestroy
  // wait for RunDestroys. An object already marked is not queued twice.
  if (o->destroying_) return;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->destroying_ = true;
    for (auto& c : x->components_) c->destroying_ = true;
    for (auto* ch : x->children_) stack.push_back(ch);
  }
  destroyQueue.push_back(o);
}

void EngineCore::MarkDestroy(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;
  componentDestroyQueue.push_back(c);
}

// Copies the conditions for frame calls into the list entries, so RunHook can pass an idle
// component without reading it. Call it after changing started_ or hooksPaused_, or running_ on a
// started component. destroying_ is not part of it, which is why RunHook tests that separately.
void EngineCore::SyncHookEntries(Component* c) {
  const bool live = c->running_ && c->started_ && !c->hooksPaused_;
  for (size_t h = 0; h < kFrameHooks; ++h)
    if (c->frameHooks_ & (1u << h)) {
      auto& list = hookLists[h];
      if (size_t i = c->phaseIndex_[h]; i < list.size() && list[i].c == c) list[i].live = live;
    }
}

// Slots are set to null, not erased, because this can run from inside a hook while RunHook or
// EachRunning walks the same list by index. CompactComponents closes the gaps later.
void EngineCore::Unregister(Component* c) {
  scheduler.Forget(c);
  auto drop = [&](std::vector<Component*>& list, size_t index) {
    if (index < list.size() && list[index] == c) {
      list[index] = nullptr;
      componentsDirty = true;
    }
  };
  drop(components, c->updateIndex_);
  for (size_t h = 0; h < kFrameHooks; ++h)
    if (c->frameHooks_ & (1u << h)) {
      auto& list = hookLists[h];
      if (size_t i = c->phaseIndex_[h]; i < list.size() && list[i].c == c) {
        list[i] = {nullptr, false};
        componentsDirty = true;
      }
    }
  // The stored place may belong to an earlier round of the queue; the slot
  // is only ours when it still holds us.
  drop(startQueue, c->startIndex_);
  drop(wakeQueue, c->wakeIndex_);
}

// running_ is cleared before OnDisable so that a nested destroy does not call it again. Each hook
// may free the component, hence the Ref checks. A component that never woke gets no OnDestroy.
void EngineCore::DestroyNow(Component* c) {
  Ref<Component> ref(c);
  c->destroying_ = true;
  if (c->running_) {
    c->running_ = false;
    SyncHookEntries(c);
    c->OnDisable();
  }
  if (!ref) return;
  if (c->awoken_) c->OnDestroy();
  if (!ref) return;
  Unregister(c);
  SceneObject* owner = c->owner_;
  auto& list = owner->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      owner->ComponentsChanged();
      list.erase(it);  // frees the component
      break;
    }
}

// Works in passes over the whole subtree: OnDisable, then OnDestroy, then unregistering, then
// freeing. Unless a hook destroys something itself, the other objects of the tree still exist
// while hooks run.
void EngineCore::DestroyTree(SceneObject* o) {
  if (!o) return;
  // Collect the subtree, parents before children.
  std::vector<SceneObject*> tree;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    tree.push_back(x);
    // Pushed in reverse so the stack yields children in order: for children A and B, B goes in
    // first and A comes out first.
    for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it) stack.push_back(*it);
  }
  for (auto* x : tree) {
    x->destroying_ = true;
    for (auto& c : x->components_) c->destroying_ = true;
  }
  std::vector<Ref<SceneObject>> refs(tree.begin(), tree.end());
  auto eachComponent = [&](auto&& fn) {
    for (auto& r : refs) {
      SceneObject* x = r.get();
      if (!x) continue;
      std::vector<Ref<Component>> comps;
      for (auto& c : x->components_) comps.emplace_back(c.get());
      for (auto& cr : comps)
        if (Component* c = cr.get()) fn(c);
    }
  };
  eachComponent([&](Component* c) {
    if (c->running_) {
      c->running_ = false;
      SyncHookEntries(c);
      c->OnDisable();
    }
  });
  eachComponent([&](Component* c) {
    if (c->awoken_) {
      // Cleared before the call, so a nested DestroyTree over the same component does not run
      // OnDestroy twice.
      c->awoken_ = false;
      c->OnDestroy();
    }
  });
  eachComponent([&](Component* c) { Unregister(c); });
  // The front entry is `o` itself. Only its link to a parent outside the subtree needs cutting.
  if (SceneObject* top = refs.front().get()) {
    if (top->parent_) {
      auto& sib = top->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), top), sib.end());
      top->parent_ = nullptr;
    }
  }
  // Free children first so no object outlives its parent pointer.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    SceneObject* x = it->get();
    if (!x) continue;
    size_t idx = x->registryIndex_;
    if (idx >= objects.size() || objects[idx].get() != x) continue;
    // Removes by moving the last entry into the gap: taking B out of [A, B, C, D] gives [A, D, C],
    // with D's index now 1. The registry therefore does not keep creation order. The object is
    // freed last, when the registry is consistent again for any destructor that reads it.
    std::unique_ptr<SceneObject> owned = std::move(objects[idx]);
    if (idx != objects.size() - 1) {
      objects[idx] = std::move(objects.back());
      objects[idx]->registryIndex_ = idx;
    }
    objects.pop_back();
    owned.reset();
  }
}

// OnDisable and OnDestroy may mark more for destruction. Each round takes the queues as they stand
// and empties them, so new marks fall to the next round. After 64 rounds the rest waits for the
// next frame, which keeps hooks that always queue more from hanging this one.
void EngineCore::RunDestroys() {
  for (int guard = 0; guard < 64 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++guard) {
    std::vector<Ref<Component>> comps(componentDestroyQueue.begin(), componentDestroyQueue.end());
    componentDestroyQueue.clear();
    std::vector<Ref<SceneObject>> objs(destroyQueue.begin(), destroyQueue.end());
    destroyQueue.clear();
    for (auto& c : comps)
      if (Component* p = c.get()) DestroyNow(p);
    for (auto& o : objs)
      if (SceneObject* p = o.get()) DestroyTree(p);
  }
}

// Closes the gaps and rewrites the stored places: [A, null, C] becomes [A, C] and C's index goes
// from 2 to 1. It moves entries, so a walk by index in progress would skip some; RunFrame calls it
// after its hook passes.
void EngineCore::CompactComponents() {
  if (!componentsDirty) return;
  // Stable, so every list keeps creation order.
  auto compact = [](std::vector<Component*>& list, auto&& index) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[w] = list[r];
      index(list[w]) = w;
      ++w;
    }
    list.resize(w);
  };
  compact(components, [](Component* c) -> size_t& { return c->updateIndex_; });
  for (size_t h = 0; h < kFrameHooks; ++h) {
    auto& list = hookLists[h];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r].c) continue;
      list[w] = list[r];
      list[w].c->phaseIndex_[h] = w;
      ++w;
    }
    list.resize(w);
  }
  componentsDirty = false;
}

// ---------------------------------------------------------------- application events

namespace {
// Every running component's hook, in creation order; components added by a
// hook are not called this time.
template <class Fn>
void EachRunning(std::vector<Component*>& components, Fn&& fn) {
  size_t n = components.size();
  // The second bound matters because the list can shrink during the walk: a hook that calls Quit
  // compacts it.
  for (size_t i = 0; i < n && i < components.size(); ++i)
    if (Component* c = components[i]; c && c->isActiveAndEnabled()) fn(c);
}
}  // namespace

void Engine::SetApplicationPaused(bool paused) {
  EachRunning(core_->components, [&](Component* c) {
    if (!c->isDestroying()) c->OnApplicationPause(paused);
  });
  onApplicationPause.Raise(paused);
}

void Engine::SetApplicationFocus(bool focused) {
  EachRunning(core_->components, [&](Component* c) {
    if (!c->isDestroying()) c->OnApplicationFocus(focused);
  });
  onApplicationFocus.Raise(focused);
}

// quit is set first, so a hook that calls Quit again returns at once and later frames do nothing.
// OnApplicationQuit also reaches components marked for destruction that are still running, unlike
// the pause and focus hooks.
void Engine::Quit() {
  EngineCore& s = *core_;
  if (s.quit) return;
  s.quit = true;
  EachRunning(s.components, [](Component* c) { c->OnApplicationQuit(); });
  s.pendingLoads.clear();
  // Only roots are collected, as DestroyTree takes their children along. Objects created by an
  // OnDestroy are picked up in the next round, for up to 16 rounds.
  for (int guard = 0; guard < 16 && !s.objects.empty(); ++guard) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& o : s.objects)
      if (!o->parent_) roots.emplace_back(o.get());
    for (auto& r : roots)
      if (SceneObject* o = r.get()) s.DestroyTree(o);
  }
  s.destroyQueue.clear();
  s.componentDestroyQueue.clear();
  s.CompactComponents();
  onShutdown.Raise();
  s.scheduler.ReapTasks();
}

// ---------------------------------------------------------------- the frame

void EngineCore::RunStarts() {
  std::vector<Ref<Component>> queue;
  queue.reserve(startQueue.size());
  for (Component* c : startQueue)
    if (c) queue.emplace_back(c);
  // Emptied before any Start runs, so components that a Start adds or enables queue for the next
  // frame.
  startQueue.clear();
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared even when the component is skipped. One disabled before its Start leaves the queue
    // here, and OnEnabledChanged queues it again once it is enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->running_ || c->isDestroying()) continue;
    c->started_ = true;
    SyncHookEntries(c);
    c->Start();
  }
}

void EngineCore::RunHook(FrameHook hook, void (Component::*fn)()) {
  // By index: a hook may add components (they have not started, so they wait
  // for a later frame) or destroy some (their slot turns null).
  auto& list = hookLists[static_cast<size_t>(hook)];
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].live) continue;
    if (Component* c = list[i].c; c && c->running_ && c->started_ && !c->destroying_) (c->*fn)();
  }
}

void Engine::RunFrame() {
  EngineCore& s = *core_;
  if (s.quit) return;
  s.inFrame = true;
  auto& ts = s.time;
  double now = s.frameClock->NowSeconds();
  double dt = now - ts.lastClock;
  // A clock that steps backwards gives a delta of 0, so scaled time is not turned back.
  if (dt < 0) dt = 0;
  ts.lastClock = now;
  ts.frameCount++;
  ts.unscaledDeltaTime = static_cast<float>(dt);
  ts.unscaledTime = now - ts.startClock;
  // Only the scaled delta is capped: 2 seconds away with a cap of 0.1 and a scale of 0.5 gives
  // 0.05, while unscaledDeltaTime stays 2. The cap also bounds the number of fixed steps below.
  ts.deltaTime = static_cast<float>(std::min<double>(dt, ts.maximumDeltaTime) * ts.timeScale);
  ts.time += ts.deltaTime;

  s.RunHooks(FramePhase::FrameStart);
  s.RunStarts();

  ts.fixedAccumulator += ts.deltaTime;
  // Runs as many whole steps as are due and carries the rest over: 0.05 due with a step of 0.02
  // runs two steps and keeps 0.01. At a time scale of 0 nothing is added, so fixed steps stop
  // while Update goes on.
  while (ts.fixedAccumulator >= ts.fixedDeltaTime) {
    ts.fixedAccumulator -= ts.fixedDeltaTime;
    s.RunHook(FrameHook::FixedUpdate, &Component::FixedUpdate);
    s.RunHooks(FramePhase::Physics);
  }

  s.RunHook(FrameHook::Update, &Component::Update);
  // Takes scaled time, the same base Component::Invoke uses for its due times.
  s.scheduler.RunInvocations(ts.time);
  s.scheduler.RunRoutines(false, ts);
  s.RunHooks(FramePhase::Tween);
  s.RunHook(FrameHook::LateUpdate, &Component::LateUpdate);

  s.scheduler.RunRoutines(true, ts);
  s.RunDestroys();
  s.RunSceneActivation();
  s.RunHooks(FramePhase::FrameEnd);
  s.CompactComponents();
  s.scheduler.ReapTasks();
  s.inFrame = false;
}

}  // namespace engine
