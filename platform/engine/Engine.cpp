#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace engine {

struct RoutineTask {
  uint64_t id = 0;
  Component* owner = nullptr;
  std::string name;
  Routine root;
  std::coroutine_handle<> current;
  RoutineWait wait;
  uint64_t waitPass = 0;  // routine pass in which the wait was set
  bool done = false;
  bool cancelled = false;
  bool failed = false;
  bool running = false;
};

namespace {
Engine* g_engine = nullptr;
uint64_t g_pass = 0;  // increases with every routine pass
}  // namespace

// ---------------------------------------------------------------- routines

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  RoutineTask* t = p.task;
  if (t && !t->failed && p.continuation) {
    t->current = p.continuation;
    return p.continuation;
  }
  if (t) t->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Routine failed: {}", e.what()));
  } catch (...) {
    Log::Error("Routine failed with an unknown exception");
  }
  if (task) task->failed = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
  RoutineTask* t = parent.promise().task;
  child.promise().task = t;
  child.promise().continuation = parent;
  if (t) t->current = child;
  return child;
}

void SetRoutineWait(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait) {
  RoutineTask* t = h.promise().task;
  if (!t) return;
  t->wait = std::move(wait);
  t->waitPass = g_pass;
}

static RoutineWait MakeWait(RoutineWait::Kind k) {
  RoutineWait w;
  w.kind = k;
  w.frame = Time::frameCount();
  return w;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  SetRoutineWait(h, MakeWait(RoutineWait::Kind::NextFrame));
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  SetRoutineWait(h, MakeWait(RoutineWait::Kind::EndOfFrame));
}
void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::ScaledUntil);
  w.until = Time::time() + seconds;
  SetRoutineWait(h, std::move(w));
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::RealUntil);
  w.until = Time::realtimeSinceStartup() + seconds;
  SetRoutineWait(h, std::move(w));
}
bool PredicateWait::await_ready() {
  if (!pred_) return true;
  bool holds = (*pred_)();
  if (holds == when_) {
    delete pred_;
    pred_ = nullptr;
    return true;
  }
  return false;
}
void PredicateWait::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto w = MakeWait(RoutineWait::Kind::Predicate);
  if (when_) {
    w.pred = std::move(*pred_);
  } else {
    auto p = std::move(*pred_);
    w.pred = [p = std::move(p)] { return !p(); };
  }
  delete pred_;
  pred_ = nullptr;
  SetRoutineWait(h, std::move(w));
}
bool RoutineHandle::IsRunning() const {
  return id_ != 0 && Engine::Exists() && Engine::Get().IsRoutineRunning(id_);
}
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  auto w = MakeWait(RoutineWait::Kind::Task);
  w.taskId = id_;
  SetRoutineWait(h, std::move(w));
}

// ---------------------------------------------------------------- time

namespace {
Engine::TimeState& TS() {
  static Engine::TimeState fallback;
  return g_engine ? g_engine->timeState : fallback;
}
}  // namespace
float Time::deltaTime() { return TS().deltaTime; }
float Time::unscaledDeltaTime() { return TS().unscaledDeltaTime; }
float Time::timeScale() { return TS().timeScale; }
void Time::SetTimeScale(float s) { TS().timeScale = s < 0 ? 0 : s; }
double Time::time() { return TS().time; }
double Time::unscaledTime() { return TS().unscaledTime; }
double Time::realtimeSinceStartup() {
  if (!g_engine) return 0.0;
  return g_engine->frameClock().NowSeconds() - g_engine->timeState.startClock;
}
int64_t Time::frameCount() { return TS().frameCount; }
float Time::fixedDeltaTime() { return TS().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) { TS().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::maximumDeltaTime() { return TS().maximumDeltaTime; }
int Time::targetFrameRate() { return TS().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TS().targetFrameRate = fps; }

// ---------------------------------------------------------------- objects

SceneObject::SceneObject(std::string name, SceneObject* parent) : name_(std::move(name)), parent_(parent) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  Engine& e = Engine::Get();
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent));
  SceneObject* o = owned.get();
  if (parent) {
    parent->children_.push_back(o);
    o->scene_ = parent->scene_;
    o->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    o->scene_ = e.currentScene();
  }
  e.Register(o, std::move(owned));
  return o;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  raw->OnAttached();
  Engine::Get().OnComponentAdded(raw);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Get().OnActiveChanged(this);
}

void SceneObject::SetParent(SceneObject* np, bool worldPositionStays) {
  if (np == parent_ || np == this) return;
  if (np && np->IsChildOf(this)) {
    Log::Error(fmt::format("Cannot parent '{}' under its own descendant", name_));
    return;
  }
  glm::vec3 wp = transform_.position();
  glm::quat wr = transform_.rotation();
  glm::vec3 ws = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = np;
  if (np) {
    np->children_.push_back(this);
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
      SceneObject* x = stack.back();
      stack.pop_back();
      x->scene_ = np->scene_;
      for (auto* ch : x->children_) stack.push_back(ch);
    }
  }
  transform_.NotifyHierarchyChanged();
  if (worldPositionStays) {
    transform_.SetPosition(wp);
    transform_.SetRotation(wr);
    glm::vec3 ps = np ? np->transform_.lossyScale() : glm::vec3(1.0f);
    glm::vec3 ls;
    for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0 ? ws[i] / ps[i] : ws[i];
    transform_.SetLocalScale(ls);
  }
  Engine::Get().OnActiveChanged(this);
}

size_t SceneObject::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  if (index > sib.size()) index = sib.size();
  sib.insert(sib.begin() + static_cast<long>(index), this);
}

void SceneObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size());
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* ch : cur->children_)
      if (ch->name_ == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::root() {
  SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

bool SceneObject::IsChildOf(const SceneObject* a) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == a) return true;
  return false;
}

void MarkPersistent(SceneObject* o) {
  if (!o) return;
  std::vector<SceneObject*> stack{o->root()};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->scene_ = SceneObject::kPersistentScene;
    for (auto* ch : x->children()) stack.push_back(ch);
  }
}

// ---------------------------------------------------------------- components

Component::~Component() = default;
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::isDestroying() const { return destroying_ || (owner_ && owner_->isDestroying()); }
void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Engine::Get().OnEnabledChanged(this);
}
RoutineHandle Component::StartRoutine(Routine r) { return Engine::Get().StartRoutine(this, "", std::move(r)); }
RoutineHandle Component::StartRoutine(std::string name, Routine r) {
  return Engine::Get().StartRoutine(this, std::move(name), std::move(r));
}
void Component::StopRoutine(RoutineHandle h) {
  if (h) Engine::Get().StopRoutine(h.id());
}
void Component::StopRoutine(std::string_view name) { Engine::Get().StopRoutines(this, name, false); }
void Component::StopAllRoutines() { Engine::Get().StopRoutines(this, {}, true); }
void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  Engine::Get().AddInvocation({this, std::move(name), Time::time() + delay, -1.0, std::move(fn)});
}
void Component::InvokeRepeating(std::string name, float first, float rate, std::function<void()> fn) {
  if (rate <= 0) {
    Log::Error(fmt::format("InvokeRepeating '{}' needs a rate above 0; invoking once", name));
    Invoke(std::move(name), first, std::move(fn));
    return;
  }
  Engine::Get().AddInvocation({this, std::move(name), Time::time() + first, rate, std::move(fn)});
}
void Component::CancelInvoke(std::string_view name) { Engine::Get().CancelInvocations(this, name, false); }
void Component::CancelInvoke() { Engine::Get().CancelInvocations(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().HasInvocation(this, name, false); }
bool Component::IsInvoking() const { return Engine::Get().HasInvocation(this, {}, true); }

void Destroy(SceneObject* o) {
  if (o) Engine::Get().MarkDestroy(o);
}
void Destroy(Component* c) {
  if (c) Engine::Get().MarkDestroy(c);
}
void DestroyImmediate(SceneObject* o) {
  if (o) Engine::Get().DestroyNow(o);
}
void DestroyImmediate(Component* c) {
  if (c) Engine::Get().DestroyNow(c);
}

// ---------------------------------------------------------------- engine

Engine::Engine(EngineOptions options)
    : frameClock_(options.frameClock ? options.frameClock : std::make_shared<SteadyFrameClock>()),
      wallClock_(options.wallClock ? options.wallClock : std::make_shared<SystemWallClock>()) {
  timeState.startClock = timeState.lastClock = frameClock_->NowSeconds();
  activeScene_ = {"", 0};
}

Engine::~Engine() {
  for (auto& t : tasks_) t->root = Routine();
  tasks_.clear();
  // Freed in no particular order: components must not walk their neighbours.
  for (auto& o : objects_) o->destroying_ = true;
  objects_.clear();
}

Engine& Engine::Create(EngineOptions options) {
  if (g_engine) throw std::logic_error("Engine already exists");
  g_engine = new Engine(std::move(options));
  return *g_engine;
}

void Engine::Shutdown() {
  if (!g_engine) return;
  g_engine->Quit();
  delete g_engine;
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("No engine");
  return *g_engine;
}
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::SetFrameClock(std::shared_ptr<FrameClock> c) {
  double before = Time::realtimeSinceStartup();
  frameClock_ = std::move(c);
  double now = frameClock_->NowSeconds();
  timeState.startClock = now - before;
  timeState.lastClock = now;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(fn)});
  return id;
}
void Engine::RemoveFrameHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}
void Engine::RunHooks(FramePhase phase) {
  std::vector<Hook> snapshot;
  for (auto& h : hooks_)
    if (h.phase == phase) snapshot.push_back(h);
  for (auto& h : snapshot) {
    bool present = std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
    if (present) h.fn();
  }
}

void Engine::Register(SceneObject* o, std::unique_ptr<SceneObject> owned) {
  o->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
}

void Engine::OnComponentAdded(Component* c) {
  c->updateIndex_ = components_.size();
  components_.push_back(c);
  if (c->owner_->destroying_) c->destroying_ = true;
  if (buildDepth_ > 0)
    wakeQueue_.push_back(c);
  else
    WakeComponent(c);
}

void Engine::WakeComponent(Component* c) {
  if (c->awoken_ || c->destroying_ || !c->owner_->activeInHierarchy_ || c->owner_->destroying_) return;
  Ref<Component> ref(c);
  c->awoken_ = true;
  c->Awake();
  if (!ref || c->isDestroying()) return;
  if (c->enabled_ && c->owner_->activeInHierarchy_ && !c->running_) {
    c->running_ = true;
    c->OnEnable();
    if (ref && !c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  }
}

void Engine::BeginBuild() { ++buildDepth_; }
void Engine::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Ref<Component>> queue;
  queue.reserve(wakeQueue_.size());
  for (Component* c : wakeQueue_) queue.emplace_back(c);
  wakeQueue_.clear();
  for (auto& r : queue)
    if (Component* c = r.get()) WakeComponent(c);
}

void Engine::OnEnabledChanged(Component* c) {
  if (!c->awoken_) return;
  bool want = c->enabled_ && c->owner_->activeInHierarchy_ && !c->isDestroying();
  if (want == c->running_) return;
  c->running_ = want;
  if (want) {
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  } else {
    c->OnDisable();
  }
}

void Engine::OnActiveChanged(SceneObject* o) {
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{o};
  bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
  // Recompute the flags first so hooks see the final state of the tree.
  std::function<void(SceneObject*, bool)> propagate = [&](SceneObject* x, bool pa) {
    bool now = pa && x->activeSelf_;
    if (now == x->activeInHierarchy_) return;
    x->activeInHierarchy_ = now;
    changed.push_back(x);
    for (auto* ch : x->children_) propagate(ch, now);
  };
  propagate(o, parentActive);
  std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
  for (auto& r : refs) {
    SceneObject* x = r.get();
    if (!x) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : x->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c) continue;
      if (x->activeInHierarchy_) {
        if (!c->awoken_) {
          if (buildDepth_ == 0) WakeComponent(c);
        } else {
          OnEnabledChanged(c);
        }
      } else {
        OnEnabledChanged(c);
        if (Component* still = cr.get()) StopRoutines(still, {}, true);
      }
    }
  }
}

void Engine::MarkDestroy(SceneObject* o) {
  if (o->destroying_) return;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    x->destroying_ = true;
    for (auto& c : x->components_) c->destroying_ = true;
    for (auto* ch : x->children_) stack.push_back(ch);
  }
  destroyQueue_.push_back(o);
}

void Engine::MarkDestroy(Component* c) {
  if (c->destroying_) return;
  c->destroying_ = true;
  componentDestroyQueue_.push_back(c);
}

void Engine::DestroyNow(SceneObject* o) { DestroyTree(o); }

void Engine::DestroyNow(Component* c) {
  Ref<Component> ref(c);
  c->destroying_ = true;
  if (c->running_) {
    c->running_ = false;
    c->OnDisable();
  }
  if (!ref) return;
  if (c->awoken_) c->OnDestroy();
  if (!ref) return;
  StopRoutines(c, {}, true);
  CancelInvocations(c, {}, true);
  if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) {
    components_[c->updateIndex_] = nullptr;
    componentsDirty_ = true;
  }
  std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
  std::replace(wakeQueue_.begin(), wakeQueue_.end(), c, static_cast<Component*>(nullptr));
  auto& list = c->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);  // frees the component
      break;
    }
}

void Engine::DestroyTree(SceneObject* o) {
  if (!o) return;
  // Collect the subtree, parents before children.
  std::vector<SceneObject*> tree;
  std::vector<SceneObject*> stack{o};
  while (!stack.empty()) {
    SceneObject* x = stack.back();
    stack.pop_back();
    tree.push_back(x);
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
      c->OnDisable();
    }
  });
  eachComponent([&](Component* c) {
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  });
  eachComponent([&](Component* c) {
    StopRoutines(c, {}, true);
    CancelInvocations(c, {}, true);
    if (c->updateIndex_ < components_.size() && components_[c->updateIndex_] == c) {
      components_[c->updateIndex_] = nullptr;
      componentsDirty_ = true;
    }
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    std::replace(wakeQueue_.begin(), wakeQueue_.end(), c, static_cast<Component*>(nullptr));
  });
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
    if (idx >= objects_.size() || objects_[idx].get() != x) continue;
    std::unique_ptr<SceneObject> owned = std::move(objects_[idx]);
    if (idx != objects_.size() - 1) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->registryIndex_ = idx;
    }
    objects_.pop_back();
    owned.reset();
  }
}

void Engine::RunDestroys() {
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    std::vector<Ref<Component>> comps(componentDestroyQueue_.begin(), componentDestroyQueue_.end());
    componentDestroyQueue_.clear();
    std::vector<Ref<SceneObject>> objs(destroyQueue_.begin(), destroyQueue_.end());
    destroyQueue_.clear();
    for (auto& c : comps)
      if (Component* p = c.get()) DestroyNow(p);
    for (auto& o : objs)
      if (SceneObject* p = o.get()) DestroyTree(p);
  }
}

void Engine::CompactComponents() {
  if (!componentsDirty_) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[w] = components_[r];
    components_[w]->updateIndex_ = w;
    ++w;
  }
  components_.resize(w);
  componentsDirty_ = false;
}

// ---- routines

RoutineHandle Engine::StartRoutine(Component* owner, std::string name, Routine r) {
  if (!r.valid()) return {};
  if (owner && (!owner->owner_->activeInHierarchy_ || owner->isDestroying())) {
    Log::Warning(fmt::format("Routine '{}' not started: object '{}' is inactive", name, owner->name()));
    return {};
  }
  auto t = std::make_unique<RoutineTask>();
  t->id = nextTaskId_++;
  t->owner = owner;
  t->name = std::move(name);
  t->root = std::move(r);
  t->root.handle().promise().task = t.get();
  t->current = t->root.handle();
  RoutineTask* raw = t.get();
  taskById_[raw->id] = raw;
  tasks_.push_back(std::move(t));
  RoutineHandle h(raw->id);
  ResumeTask(raw);
  return h;
}

void Engine::ResumeTask(RoutineTask* t) {
  t->running = true;
  t->wait = RoutineWait{};
  t->current.resume();
  t->running = false;
  if (t->done || t->failed || t->cancelled) {
    t->done = true;
    taskById_.erase(t->id);
  }
}

void Engine::StopRoutine(uint64_t id) {
  auto it = taskById_.find(id);
  if (it == taskById_.end()) return;
  it->second->cancelled = true;
  it->second->owner = nullptr;
  taskById_.erase(it);
}

void Engine::StopRoutines(Component* owner, std::string_view name, bool all) {
  for (auto& t : tasks_) {
    if (t->owner != owner || t->done || t->cancelled) continue;
    if (!all && t->name != name) continue;
    t->cancelled = true;
    t->owner = nullptr;
    taskById_.erase(t->id);
  }
}

bool Engine::IsRoutineRunning(uint64_t id) const { return taskById_.count(id) != 0; }

void Engine::RunRoutines(bool endOfFrame) {
  uint64_t pass = ++g_pass;
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineTask* t = tasks_[i].get();
    if (t->done || t->cancelled || t->running || t->waitPass == pass) continue;
    const RoutineWait& w = t->wait;
    bool go = false;
    if (endOfFrame) {
      go = w.kind == RoutineWait::Kind::EndOfFrame;
    } else {
      int64_t frame = timeState.frameCount;
      switch (w.kind) {
        case RoutineWait::Kind::None: go = false; break;
        case RoutineWait::Kind::NextFrame: go = frame > w.frame; break;
        case RoutineWait::Kind::ScaledUntil: go = frame > w.frame && timeState.time >= w.until; break;
        case RoutineWait::Kind::RealUntil: go = frame > w.frame && Time::realtimeSinceStartup() >= w.until; break;
        case RoutineWait::Kind::Predicate: go = w.pred && w.pred(); break;
        case RoutineWait::Kind::Task: go = !IsRoutineRunning(w.taskId); break;
        case RoutineWait::Kind::EndOfFrame: go = false; break;
      }
    }
    if (go && !t->cancelled) ResumeTask(t);
  }
}

void Engine::ReapTasks() {
  auto keep = std::stable_partition(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
    return !(t->done || t->cancelled) || t->running;
  });
  std::vector<std::unique_ptr<RoutineTask>> dead;
  for (auto it = keep; it != tasks_.end(); ++it) dead.push_back(std::move(*it));
  tasks_.erase(keep, tasks_.end());
  for (auto& t : dead) taskById_.erase(t->id);
  dead.clear();  // destroys coroutine frames (and their locals) now
}

// ---- invocations

void Engine::AddInvocation(Invocation inv) {
  if (!inv.owner || inv.owner->isDestroying()) return;
  auto p = std::make_shared<Invocation>(std::move(inv));
  invocationsByOwner_[p->owner].push_back(p);
  invocations_.push_back(std::move(p));
}
void Engine::CancelInvocations(const Component* owner, std::string_view name, bool all) {
  auto it = invocationsByOwner_.find(owner);
  if (it == invocationsByOwner_.end()) return;
  auto& list = it->second;
  for (auto& i : list)
    if (all || i->name == name) i->cancelled = true;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& i) { return i->cancelled; }), list.end());
  if (list.empty()) invocationsByOwner_.erase(it);
}
bool Engine::HasInvocation(const Component* owner, std::string_view name, bool all) const {
  auto it = invocationsByOwner_.find(owner);
  if (it == invocationsByOwner_.end()) return false;
  for (auto& i : it->second)
    if (!i->cancelled && (all || i->name == name)) return true;
  return false;
}
void Engine::RunInvocations() {
  size_t n = invocations_.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    Invocation& inv = *invocations_[i];
    if (inv.cancelled) {
      anyDone = true;
      continue;
    }
    if (timeState.time < inv.due) continue;
    std::function<void()> fn = inv.fn;
    if (inv.rate < 0) {
      inv.cancelled = true;
      anyDone = true;
    } else {
      inv.due += inv.rate;
    }
    fn();
  }
  if (!anyDone) return;
  std::vector<const Component*> owners;
  for (auto& i : invocations_)
    if (i->cancelled) owners.push_back(i->owner);
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                    [](const auto& i) { return i->cancelled; }),
                     invocations_.end());
  for (const Component* o : owners) {
    auto it = invocationsByOwner_.find(o);
    if (it == invocationsByOwner_.end()) continue;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& i) { return i->cancelled; }), list.end());
    if (list.empty()) invocationsByOwner_.erase(it);
  }
}

// ---- scenes and templates

void Engine::RegisterScene(std::string name, SceneBuilder b) { scenes_[std::move(name)] = std::move(b); }
bool Engine::HasScene(std::string_view name) const { return scenes_.count(std::string(name)) != 0; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
  if (!HasScene(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::move(name);
  op->requestFrame_ = timeState.frameCount;
  pendingLoads_.push_back(op);
  return op;
}

void Engine::LoadSceneImmediate(std::string name) {
  if (!HasScene(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
    return;
  }
  SwitchScene(name);
}

void Engine::RunSceneActivation() {
  for (auto it = pendingLoads_.begin(); it != pendingLoads_.end(); ++it) {
    auto op = *it;
    if (op->requestFrame_ >= timeState.frameCount || !op->allowSceneActivation) continue;
    pendingLoads_.erase(it);
    SwitchScene(op->scene_);
    op->done_ = true;
    return;  // one scene switch per frame
  }
}

void Engine::SwitchScene(const std::string& name) {
  std::vector<Ref<SceneObject>> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->isPersistent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (SceneObject* o = r.get()) DestroyTree(o);
  activeScene_ = {name, nextSceneHandle_++};
  SceneBuilder builder = scenes_[name];
  BeginBuild();
  builder();
  EndBuild();
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder b) { templates_[std::move(name)] = std::move(b); }
bool Engine::HasTemplate(std::string_view name) const { return templates_.count(std::string(name)) != 0; }

SceneObject* Engine::Instantiate(std::string_view templateName, SceneObject* parent) {
  auto it = templates_.find(std::string(templateName));
  if (it == templates_.end()) {
    Log::Error(fmt::format("Template '{}' is not registered", templateName));
    return nullptr;
  }
  TemplateBuilder b = it->second;
  BeginBuild();
  SceneObject* root = SceneObject::Create(std::string(templateName), parent);
  Ref<SceneObject> ref(root);
  b(*root);
  EndBuild();
  return ref.get();
}

SceneObject* Engine::FindObject(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (!o->activeInHierarchy_ || o->destroying_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->parent_) continue;
    SceneObject* found = o->Find(path.substr(slash + 1));
    if (found && found->activeInHierarchy_) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->parent_) out.push_back(o.get());
  return out;
}

// ---- application events

void Engine::SetApplicationPaused(bool paused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_ && !c->isDestroying()) c->OnApplicationPause(paused);
  onApplicationPause.Raise(paused);
}

void Engine::SetApplicationFocus(bool focused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_ && !c->isDestroying()) c->OnApplicationFocus(focused);
  onApplicationFocus.Raise(focused);
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_) c->OnApplicationQuit();
  pendingLoads_.clear();
  for (int guard = 0; guard < 16 && !objects_.empty(); ++guard) {
    std::vector<Ref<SceneObject>> roots;
    for (auto& o : objects_)
      if (!o->parent_) roots.emplace_back(o.get());
    for (auto& r : roots)
      if (SceneObject* o = r.get()) DestroyTree(o);
  }
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  CompactComponents();
  onShutdown.Raise();
  ReapTasks();
}

// ---- the frame

void Engine::RunStarts() {
  std::vector<Ref<Component>> queue;
  queue.reserve(startQueue_.size());
  for (Component* c : startQueue_)
    if (c) queue.emplace_back(c);
  startQueue_.clear();
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->running_ || c->isDestroying()) continue;
    c->started_ = true;
    c->Start();
  }
}

void Engine::RunFrame() {
  if (quit_) return;
  inFrame_ = true;
  auto& ts = timeState;
  double now = frameClock_->NowSeconds();
  double dt = now - ts.lastClock;
  if (dt < 0) dt = 0;
  ts.lastClock = now;
  ts.frameCount++;
  ts.unscaledDeltaTime = static_cast<float>(dt);
  ts.unscaledTime = now - ts.startClock;
  ts.deltaTime = static_cast<float>(std::min<double>(dt, ts.maximumDeltaTime) * ts.timeScale);
  ts.time += ts.deltaTime;

  RunHooks(FramePhase::FrameStart);
  RunStarts();

  ts.fixedAccumulator += ts.deltaTime;
  while (ts.fixedAccumulator >= ts.fixedDeltaTime) {
    ts.fixedAccumulator -= ts.fixedDeltaTime;
    for (size_t i = 0; i < components_.size(); ++i)
      if (Component* c = components_[i]; c && c->running_ && c->started_ && !c->destroying_) c->FixedUpdate();
    RunHooks(FramePhase::Physics);
  }

  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_ && c->started_ && !c->destroying_) c->Update();

  RunInvocations();
  RunRoutines(false);
  RunHooks(FramePhase::Tween);

  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->running_ && c->started_ && !c->destroying_) c->LateUpdate();

  RunRoutines(true);
  RunDestroys();
  RunSceneActivation();
  RunHooks(FramePhase::FrameEnd);
  CompactComponents();
  ReapTasks();
  inFrame_ = false;
}

}  // namespace engine
