#include "platform/physics/Physics.h"

#include "platform/engine/ScratchStack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/ScratchStack.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/World.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"

namespace physics {

bool Physics::queriesHitTriggers = true;
bool Physics2D::queriesHitTriggers = true;
bool Physics2D::queriesStartInColliders = true;

namespace {
using detail::ColliderBase;
using detail::WorldShape;

void SetsChanged();

struct LayerMatrix {
  std::array<uint32_t, 32> ignored{};
  static bool Valid(int l) { return l >= 0 && l < 32; }
  void Set(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    SetsChanged();
    if (ignore) {
      ignored[a] |= 1u << b;
      ignored[b] |= 1u << a;
    } else {
      ignored[a] &= ~(1u << b);
      ignored[b] &= ~(1u << a);
    }
  }
  bool Ignored(int a, int b) const { return Valid(a) && Valid(b) && (ignored[a] >> b) & 1u; }
};
LayerMatrix g_matrix3d, g_matrix2d;

// Which handler kinds some component of one side's object implements
// (running or not), as of the object's components version: a contact that
// nobody on either side could hear costs a step no search of components.
struct Listeners {
  uint64_t version = 0;  // 0: not looked yet
  bool collision = false;
  bool trigger = false;
};

struct PairState {
  engine::Ref<ColliderBase> a, b;
  bool trigger = false;
  bool entered = false;  // enter events were sent
  uint64_t seen = 0;
  // The shapes the last overlap test found touching: while both stay as
  // they were, so does the answer.
  WorldShape shapeA, shapeB;
  Listeners listenA, listenB;
};
using PairKey = std::pair<ColliderBase*, ColliderBase*>;

struct World {
  std::vector<ColliderBase*> colliders;
  std::map<PairKey, PairState> pairs;
  uint64_t step = 0;
  // Moves on whenever a collider joins, leaves, switches on or off, or the
  // layer matrices change: with every shape as it was and no contact that
  // anyone hears, a step would change nothing, and is passed.
  uint64_t setVersion = 1;
  uint64_t steppedVersion = 0;
  engine::Engine* installedOn = nullptr;
  int hookId = 0;
};
World& W() {
  static World w;
  return w;
}
void SetsChanged() { ++W().setVersion; }

PairKey KeyOf(ColliderBase* x, ColliderBase* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

bool Live(const ColliderBase* c) { return c && c->isActiveAndEnabled(); }

// A handler hears events while it runs on an active object that is not going
// away (an object being deactivated or destroyed is told nothing).
bool Hears(const engine::Component* c) {
  return c->isActiveAndEnabled() && !c->isDestroying() && c->gameObject().activeInHierarchy();
}

// Calls fn on every listening component of `self`'s object implementing H.
template <class H, class Fn>
void SendTo(ColliderBase* self, Fn&& fn) {
  thread_local engine::ScratchStack<std::vector<engine::Ref<engine::Component>>> scratch;
  auto lease = scratch.Take();
  auto& targets = lease.get();
  for (auto& c : self->gameObject().components())
    if (Hears(c.get()) && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (engine::Component* c = t.get(); c && Hears(c)) fn(*dynamic_cast<H*>(c));
}

// Whether any listening component of `self`'s object implements H: a contact
// point nobody hears is not worth working out, and most stay there.
template <class H>
bool AnyHears(ColliderBase* self) {
  for (auto& c : self->gameObject().components())
    if (Hears(c.get()) && dynamic_cast<H*>(c.get())) return true;
  return false;
}

enum class Phase { Enter, Stay, Exit };

ContactPoint ContactOf(ColliderBase* self, ColliderBase* other) {
  WorldShape mine = self->worldShape(), theirs = other->worldShape();
  ContactPoint cp;
  cp.point = detail::ClosestPointOnShape(theirs, mine.center);
  glm::vec3 n = mine.center - cp.point;
  float len = glm::length(n);
  cp.normal = len > 1e-6f ? n / len : glm::vec3(0, 1, 0);
  return cp;
}

// A collision record whose contact list keeps its capacity between events.
template <class C>
struct CollisionScratch {
  C col;
  void clear() { col.contacts.clear(); }
};

bool SameShape(const WorldShape& x, const WorldShape& y) {
  return x.kind == y.kind && x.center == y.center && x.axes == y.axes && x.half == y.half && x.a == y.a && x.b == y.b &&
         x.radius == y.radius;
}

// Whether some component of `self`'s object could hear this kind of event;
// `cache` (when given) keeps the answer until a component joins or leaves.
bool MayHear(bool trigger, ColliderBase* self, Listeners* cache) {
  if (!cache) return true;
  const engine::SceneObject& o = self->gameObject();
  if (cache->version != o.componentsVersion()) {
    cache->version = o.componentsVersion();
    cache->collision = cache->trigger = false;
    const bool flat = self->is2D();
    for (auto& c : o.components()) {
      engine::Component* p = c.get();
      cache->collision = cache->collision || (flat ? dynamic_cast<ICollisionHandler2D*>(p) != nullptr
                                                   : dynamic_cast<ICollisionHandler*>(p) != nullptr);
      cache->trigger = cache->trigger || (flat ? dynamic_cast<ITriggerHandler2D*>(p) != nullptr
                                               : dynamic_cast<ITriggerHandler*>(p) != nullptr);
    }
  }
  return trigger ? cache->trigger : cache->collision;
}

// Events of one side of a pair: `self`'s object hears about `other`.
void SendSide(Phase phase, bool trigger, ColliderBase* self, ColliderBase* other, Listeners* cache = nullptr) {
  if (!MayHear(trigger, self, cache)) return;
  engine::Ref<ColliderBase> otherRef(other);
  if (!self->is2D()) {
    auto* o = static_cast<Collider*>(other);
    if (!trigger && !AnyHears<ICollisionHandler>(self)) return;
    if (trigger) {
      SendTo<ITriggerHandler>(self, [&](ITriggerHandler& h) {
        if (!otherRef) return;
        if (phase == Phase::Enter)
          h.OnTriggerEnter(*o);
        else if (phase == Phase::Stay)
          h.OnTriggerStay(*o);
        else
          h.OnTriggerExit(*o);
      });
    } else {
      thread_local engine::ScratchStack<CollisionScratch<Collision>> scratch;
      auto lease = scratch.Take();
      Collision& col = lease->col;
      col.collider = o;
      col.contacts.push_back(ContactOf(self, other));
      SendTo<ICollisionHandler>(self, [&](ICollisionHandler& h) {
        if (!otherRef) return;
        if (phase == Phase::Enter)
          h.OnCollisionEnter(col);
        else if (phase == Phase::Stay)
          h.OnCollisionStay(col);
        else
          h.OnCollisionExit(col);
      });
    }
    return;
  }
  auto* o = static_cast<Collider2D*>(other);
  if (!trigger && !AnyHears<ICollisionHandler2D>(self)) return;
  if (trigger) {
    SendTo<ITriggerHandler2D>(self, [&](ITriggerHandler2D& h) {
      if (!otherRef) return;
      if (phase == Phase::Enter)
        h.OnTriggerEnter2D(*o);
      else if (phase == Phase::Stay)
        h.OnTriggerStay2D(*o);
      else
        h.OnTriggerExit2D(*o);
    });
  } else {
    thread_local engine::ScratchStack<CollisionScratch<Collision2D>> scratch;
    auto lease = scratch.Take();
    Collision2D& col = lease->col;
    col.collider = o;
    col.otherCollider = static_cast<Collider2D*>(self);
    col.contacts.push_back(ContactOf(self, other));
    SendTo<ICollisionHandler2D>(self, [&](ICollisionHandler2D& h) {
      if (!otherRef) return;
      if (phase == Phase::Enter)
        h.OnCollisionEnter2D(col);
      else if (phase == Phase::Stay)
        h.OnCollisionStay2D(col);
      else
        h.OnCollisionExit2D(col);
    });
  }
}

void SendPair(Phase phase, bool trigger, const engine::Ref<ColliderBase>& a, const engine::Ref<ColliderBase>& b,
              Listeners* listenA = nullptr, Listeners* listenB = nullptr) {
  if (a && b) SendSide(phase, trigger, a.get(), b.get(), listenA);
  if (a && b) SendSide(phase, trigger, b.get(), a.get(), listenB);
}

bool LayersCollide(const ColliderBase* a, const ColliderBase* b) {
  const LayerMatrix& m = a->is2D() ? g_matrix2d : g_matrix3d;
  return !m.Ignored(a->gameObject().layer, b->gameObject().layer);
}

bool QueryAccepts(const ColliderBase* c, int layerMask, bool hitTriggers) {
  return Live(c) && scene3d::LayerMask::Contains(layerMask, c->gameObject().layer) && (hitTriggers || !c->isTrigger);
}
}  // namespace

namespace detail {
void RegisterCollider(ColliderBase* c) {
  W().colliders.push_back(c);
  SetsChanged();
}

void CollidersChanged() { SetsChanged(); }

void UnregisterCollider(ColliderBase* c) {
  SetsChanged();
  auto& v = W().colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  auto& pairs = W().pairs;
  for (auto it = pairs.begin(); it != pairs.end();)
    it = (it->first.first == c || it->first.second == c) ? pairs.erase(it) : std::next(it);
}

void EndPairsOf(ColliderBase* c) {
  auto& pairs = W().pairs;
  std::vector<PairState> ended;
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first.first == c || it->first.second == c) {
      if (it->second.entered) ended.push_back(it->second);
      it = pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : ended) SendPair(Phase::Exit, p.trigger, p.a, p.b);
}

const std::vector<ColliderBase*>& AllColliders() { return W().colliders; }

bool InSolidContact(const ColliderBase* c) {
  // The pass keeps only the pairs it found overlapping, and contacts are few.
  for (const auto& [key, pair] : W().pairs)
    if ((key.first == c || key.second == c) && !pair.trigger) return true;
  return false;
}
}  // namespace detail

namespace {
// The collider's world shape: last step's while nothing it is made of
// changed (its numbers, its layer and kind, the transforms up its chain),
// else worked out again. `changed` says which.
const WorldShape& ShapeOf(ColliderBase* c, bool& changed) {
  ColliderBase::StepMemory& m = c->stepMemory;
  const ColliderBase::ShapeParams params = c->shapeParams();
  const int layer = c->gameObject().layer;
  const engine::Transform& t = c->transform();
  changed = !(m.valid && m.stamp == t.ChainChangeStamp() && m.params == params && m.layer == layer &&
              m.trigger == c->isTrigger);
  if (!changed) return m.shape;
  m.shape = c->worldShape();
  // Working the shape out brings stale transforms up to date, which stamps them.
  m.stamp = t.ChainChangeStamp();
  m.params = params;
  m.layer = layer;
  m.trigger = c->isTrigger;
  m.valid = true;
  return m.shape;
}

// Every contact goes on as it was and nobody could hear it go on: what a
// step finds when no shape and no collider changed.
bool ContactsUnheard(World& w) {
  for (auto& [key, p] : w.pairs) {
    ColliderBase* a = p.a.get();
    ColliderBase* b = p.b.get();
    if (!p.entered || !Live(a) || !Live(b)) return false;
    if (MayHear(p.trigger, a, &p.listenA) || MayHear(p.trigger, b, &p.listenB)) return false;
  }
  return true;
}
}  // namespace

void StepPhysics() {
  World& w = W();
  uint64_t step = ++w.step;
  // No collider and no contact left to end: most scenes' every step.
  if (w.colliders.empty() && w.pairs.empty()) return;
  struct Item {
    ColliderBase* c;
    WorldShape shape;
    Bounds bounds;
  };
  thread_local engine::ScratchStack<std::vector<Item>> itemScratch;
  auto itemLease = itemScratch.Take();
  std::vector<Item>& items = itemLease.get();
  bool anyChanged = false;
  for (ColliderBase* c : w.colliders)
    if (Live(c)) {
      bool changed = false;
      const WorldShape& s = ShapeOf(c, changed);
      anyChanged = anyChanged || changed;
      items.push_back({c, s, detail::ShapeBounds(s)});
    }
  if (!anyChanged && w.steppedVersion == w.setVersion && ContactsUnheard(w)) return;
  // Handlers below may change the sets again: that shows in the next step.
  w.steppedVersion = w.setVersion;

  struct Event {
    Phase phase;
    PairKey key;
    PairState state;
  };
  thread_local engine::ScratchStack<std::vector<Event>> eventScratch;
  auto eventLease = eventScratch.Take();
  std::vector<Event>& events = eventLease.get();
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      Item& x = items[i];
      Item& y = items[j];
      if (x.c->is2D() != y.c->is2D() || &x.c->gameObject() == &y.c->gameObject()) continue;
      if (!x.bounds.Intersects(y.bounds) || !LayersCollide(x.c, y.c)) continue;
      PairKey key = KeyOf(x.c, y.c);
      auto it = w.pairs.find(key);
      // The pair's shapes in key order, as the last test saw them.
      const WorldShape& first = key.first == x.c ? x.shape : y.shape;
      const WorldShape& second = key.first == x.c ? y.shape : x.shape;
      const bool unmoved =
          it != w.pairs.end() && SameShape(it->second.shapeA, first) && SameShape(it->second.shapeB, second);
      if (!unmoved && !detail::ShapesOverlap(x.shape, y.shape)) continue;
      bool trigger = x.c->isTrigger || y.c->isTrigger;
      if (it != w.pairs.end() && it->second.trigger != trigger) {
        // A collider turned into a trigger or back: the old kind of contact ends.
        if (it->second.entered) events.push_back({Phase::Exit, key, it->second});
        w.pairs.erase(it);
        it = w.pairs.end();
      }
      if (it == w.pairs.end()) {
        PairState st{engine::Ref<ColliderBase>(x.c),
                     engine::Ref<ColliderBase>(y.c),
                     trigger,
                     false,
                     step,
                     first,
                     second,
                     {},
                     {}};
        w.pairs.emplace(key, st);
        events.push_back({Phase::Enter, key, st});
      } else {
        it->second.seen = step;
        it->second.shapeA = first;
        it->second.shapeB = second;
        events.push_back({Phase::Stay, key, it->second});
      }
    }
  for (auto it = w.pairs.begin(); it != w.pairs.end();) {
    if (it->second.seen != step) {
      if (it->second.entered) events.push_back({Phase::Exit, it->first, it->second});
      it = w.pairs.erase(it);
    } else {
      ++it;
    }
  }

  // Handlers may disable or destroy colliders (ending their pairs) as we go.
  for (auto& e : events) {
    if (e.phase == Phase::Exit) {
      SendPair(Phase::Exit, e.state.trigger, e.state.a, e.state.b);
      continue;
    }
    auto it = w.pairs.find(e.key);
    if (it == w.pairs.end() || !(it->second.a == e.state.a) || !(it->second.b == e.state.b)) continue;
    if (!Live(e.state.a.get()) || !Live(e.state.b.get())) continue;
    if (e.phase == Phase::Enter) {
      if (it->second.entered) continue;
      it->second.entered = true;
    } else if (!it->second.entered) {
      continue;
    }
    // The handlers may end this pair (and free its entry) as they run.
    Listeners listenA = it->second.listenA, listenB = it->second.listenB;
    SendPair(e.phase, e.state.trigger, e.state.a, e.state.b, &listenA, &listenB);
    it = w.pairs.find(e.key);
    if (it != w.pairs.end() && it->second.a == e.state.a && it->second.b == e.state.b) {
      it->second.listenA = listenA;
      it->second.listenB = listenB;
    }
  }
}

void InstallPhysics() {
  World& w = W();
  engine::Engine& e = engine::Engine::Get();
  if (w.installedOn == &e) return;
  w.installedOn = &e;
  w.pairs.clear();
  SetsChanged();
  w.hookId = e.AddFrameHook(engine::FramePhase::Physics, [] { StepPhysics(); });
  e.onShutdown.Add([] {
    W().installedOn = nullptr;
    W().pairs.clear();
  });
}

void UninstallPhysics() {
  World& w = W();
  if (w.installedOn && engine::Engine::Exists() && &engine::Engine::Get() == w.installedOn)
    w.installedOn->RemoveFrameHook(w.hookId);
  w.installedOn = nullptr;
}

// ---------------------------------------------------------------- 3D queries

std::vector<RaycastHit> Physics::RaycastAll(const scene3d::Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  for (ColliderBase* c : detail::AllColliders()) {
    if (c->is2D() || !QueryAccepts(c, layerMask, queriesHitTriggers)) continue;
    RaycastHit h;
    if (static_cast<Collider*>(c)->Raycast(ray, maxDistance, h)) hits.push_back(h);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const scene3d::Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit) {
  if (glm::length(direction) < 1e-9f) return false;
  return Raycast(scene3d::Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
  WorldShape probe;
  probe.kind = WorldShape::Kind::Sphere;
  probe.center = center;
  probe.radius = radius;
  std::vector<Collider*> out;
  for (ColliderBase* c : detail::AllColliders())
    if (!c->is2D() && QueryAccepts(c, layerMask, queriesHitTriggers) && detail::ShapesOverlap(probe, c->worldShape()))
      out.push_back(static_cast<Collider*>(c));
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask) {
  WorldShape probe;
  probe.kind = WorldShape::Kind::Box;
  probe.center = center;
  probe.axes = glm::mat3_cast(orientation);
  probe.half = glm::abs(halfExtents);
  std::vector<Collider*> out;
  for (ColliderBase* c : detail::AllColliders())
    if (!c->is2D() && QueryAccepts(c, layerMask, queriesHitTriggers) && detail::ShapesOverlap(probe, c->worldShape()))
      out.push_back(static_cast<Collider*>(c));
  return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { g_matrix3d.Set(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return g_matrix3d.Ignored(a, b); }

// ---------------------------------------------------------------- 2D queries

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask) {
  RaycastHit2D best;
  float len = glm::length(direction);
  if (len < 1e-9f) return best;
  glm::vec3 o(origin, 0.0f), d(direction / len, 0.0f);
  float bestDistance = kInfinity;
  for (ColliderBase* c : detail::AllColliders()) {
    if (!c->is2D() || !QueryAccepts(c, layerMask, queriesHitTriggers)) continue;
    float t;
    glm::vec3 n;
    if (!detail::RayShape(c->worldShape(), o, d, t, n, queriesStartInColliders) || t > distance || t >= bestDistance)
      continue;
    bestDistance = t;
    best.collider = static_cast<Collider2D*>(c);
    best.distance = t;
    best.point = origin + glm::vec2(d) * t;
    best.normal = glm::vec2(n);
  }
  return best;
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& point, float radius, int layerMask) {
  WorldShape probe;
  probe.kind = WorldShape::Kind::Circle;
  probe.center = glm::vec3(point, 0.0f);
  probe.radius = radius;
  for (ColliderBase* c : detail::AllColliders())
    if (c->is2D() && QueryAccepts(c, layerMask, queriesHitTriggers) && detail::ShapesOverlap(probe, c->worldShape()))
      return static_cast<Collider2D*>(c);
  return nullptr;
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
  for (ColliderBase* c : detail::AllColliders())
    if (c->is2D() && QueryAccepts(c, layerMask, queriesHitTriggers) && static_cast<Collider2D*>(c)->OverlapPoint(point))
      return static_cast<Collider2D*>(c);
  return nullptr;
}

Collider2D* Physics2D::OverlapScreenPoint(const scene3d::Camera& camera, const glm::vec2& screen, int layerMask) {
  const glm::vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane});
  return OverlapPoint({world.x, world.y}, layerMask & camera.cullingMask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { g_matrix2d.Set(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return g_matrix2d.Ignored(a, b); }

}  // namespace physics
