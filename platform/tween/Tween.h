#pragma once
// Our tween manager. A tween animates one value through a getter and a setter
// from a start to an end over a duration; a sequence lays tweens and callbacks
// out on one timeline. Handles (Tween, Sequence) are cheap shared references:
// a default-constructed or killed handle answers every query as "not active"
// and ignores every command.
//
// Timing: the manager is stepped once a frame in the engine's tween phase
// (InstallTweens). Scaled tweens advance by Time::deltaTime, unscaled ones
// (SetUpdate(true)) by Time::unscaledDeltaTime, so they go on while the time
// scale is 0. Start values are read when a tween starts (after its delay; in a
// sequence, when the timeline first reaches it). A From tween jumps to its
// start value at once, so nothing flickers before it starts.
//
// Lifetime: a finished tween is killed (OnComplete, then OnKill). A tween whose
// target (SetTarget; the shortcuts set it) has been destroyed is dropped
// without calling its setter or any of its callbacks, since those would touch
// the dead object. Callbacks may create, kill or complete any tween, their own
// included.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Ease.h"

namespace tween {

enum class LoopType {
  Restart,  // every loop runs from the start to the end
  Yoyo,     // every other loop runs back from the end to the start
};

// How tweens are found: a number or a text.
class Id {
 public:
  Id() = default;
  template <std::integral I>
  Id(I v) : v_(static_cast<int64_t>(v)) {}
  Id(const char* s) : v_(std::string(s ? s : "")) {}
  Id(std::string s) : v_(std::move(s)) {}
  Id(std::string_view s) : v_(std::string(s)) {}
  bool empty() const { return v_.index() == 0; }
  bool operator==(const Id&) const = default;

 private:
  std::variant<std::monostate, int64_t, std::string> v_;
};

// Types that share their tweens with another object specialise this with
// `static const Other& Of(const T&)` (see Shortcuts.h).
template <class T>
struct TargetAlias {};

namespace detail {

template <class T>
struct IsRefT : std::false_type {};
template <class T>
struct IsRefT<engine::Ref<T>> : std::true_type {};
template <class>
inline constexpr bool kAlwaysFalse = false;

// The object a tween animates: its address (to find its tweens) and its life
// (to stop touching it once it is destroyed).
struct TargetRef {
  const void* ptr = nullptr;
  std::shared_ptr<engine::Life> life;
  bool dead() const { return ptr && (!life || !life->alive); }
  bool Is(const TargetRef& other) const { return ptr && ptr == other.ptr && !dead() && !other.dead(); }
};

// Anything that is an engine object, belongs to one (has gameObject()), or
// points or refers to one.
template <class T>
TargetRef MakeTarget(const T& t) {
  if constexpr (std::is_pointer_v<T>) {
    if (!t) return {};
    return MakeTarget(*t);
  } else if constexpr (IsRefT<T>::value) {
    auto* p = t.get();
    if (!p) return {};
    return MakeTarget(*p);
  } else if constexpr (requires { TargetAlias<T>::Of(t); }) {
    return MakeTarget(TargetAlias<T>::Of(t));
  } else if constexpr (std::is_base_of_v<engine::Object, T>) {
    return {static_cast<const void*>(&t), t.life()};
  } else if constexpr (requires { t.gameObject().life(); }) {
    return {static_cast<const void*>(&t), t.gameObject().life()};
  } else {
    static_assert(kAlwaysFalse<T>, "a tween target must be an engine object or belong to one");
  }
}

// Shared state of every tween and sequence; the logic is in Tween.cpp.
class Core {
 public:
  virtual ~Core() = default;

  // settings
  float duration = 0;  // one loop, in seconds (units per second while speed-based)
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  bool autoKill = true;

  // state
  bool active = true;     // not killed
  bool playing = true;    // not paused
  bool nested = false;    // driven by a sequence
  bool captured = false;  // start and end values known
  bool startedUp = false;
  bool startFired = false;
  bool complete = false;
  float delayElapsed = 0;
  float elapsed = 0;  // after the delay, loops included

  // What every step reads comes first (the settings and state above, the
  // target and OnUpdate here), so a step of a running tween at 60 frames a
  // second finds it in two cache lines.
  TargetRef target;
  std::function<void()> onUpdate, onStart, onComplete, onKill;
  Id id;

  float FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops < 1 ? 1 : loops);
  }
  // Eased progress of the current loop at `t` (yoyo loops run backwards).
  float EasedProgress(float t, bool atEnd) const;

  virtual void Capture() {}
  virtual void MakeFrom(bool /*relative*/) {}
  virtual float Distance() const { return 0; }
  // Shows the state `t` seconds after the delay. atEnd: the very end (it
  // decides zero-length and endless tweens).
  virtual void ApplyAt(float t, bool atEnd) = 0;
  virtual void DropNested() {}
};

template <class T>
T AddValue(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, glm::quat>)
    return a * b;
  else
    return a + b;
}

template <class T>
float DistanceOf(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::fabs(b - a);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
  } else {
    return glm::length(b - a);
  }
}

template <class T>
T Interpolate(const T& a, const T& b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  if constexpr (std::is_same_v<T, glm::quat>)
    return glm::slerp(a, b, e);
  else
    return a + (b - a) * e;
}

template <class T>
class TweenerCore final : public Core {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T given{};  // the end, or the start of a From tween
  T start{}, end{};

  void Capture() override {
    if (captured) return;
    start = get();
    end = relative ? AddValue(start, given) : given;
    captured = true;
  }
  void MakeFrom(bool rel) override {
    T current = get();
    end = current;
    start = rel ? AddValue(current, given) : given;
    captured = true;
    set(start);
  }
  float Distance() const override { return DistanceOf(start, end); }
  void ApplyAt(float t, bool atEnd) override { set(Interpolate(start, end, EasedProgress(t, atEnd))); }
};

struct Key {
  bool isId = false;
  Id id;
  TargetRef target;
};

template <class K>
Key MakeKey(const K& k) {
  if constexpr (std::is_same_v<K, Id>) {
    return {true, k, {}};
  } else if constexpr (std::is_integral_v<K> || std::is_convertible_v<const K&, std::string_view>) {
    return {true, Id(k), {}};
  } else {
    return {false, {}, MakeTarget(k)};
  }
}

void Register(std::shared_ptr<Core> core);
void Kill(Core& c, bool complete);
void Complete(Core& c);
void Rewind(Core& c);
void MakeFrom(Core& c, bool relative);
// What the by-target and by-id calls do to each matching tween.
enum class KeyOp { Kill, CompleteAndKill, Complete, Rewind, Pause, Play };
int ForKey(const Key& key, KeyOp op);
bool IsTweening(const Key& key, bool alsoCheckPlaying);

}  // namespace detail

// Settings and commands shared by tweens and sequences; each returns the
// handle so calls chain.
template <class Self>
class Handle {
 public:
  Self& SetEase(Ease e) {
    return Set([&](detail::Core& c) { c.ease = e; });
  }
  Self& SetDelay(float seconds) {
    return Set([&](detail::Core& c) { c.delay = seconds; });
  }
  // loops: how many runs in all (-1: endless). A yoyo loop counts one way.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Set([&](detail::Core& c) {
      c.loops = loops;
      c.loopType = type;
    });
  }
  // true: unscaled time (runs while the time scale is 0).
  Self& SetUpdate(bool unscaledTime) {
    return Set([&](detail::Core& c) { c.unscaled = unscaledTime; });
  }
  Self& SetId(Id id) {
    return Set([&](detail::Core& c) { c.id = std::move(id); });
  }
  template <class T>
  Self& SetTarget(const T& target) {
    return Set([&](detail::Core& c) { c.target = detail::MakeTarget(target); });
  }
  // The duration becomes a speed: units (degrees for rotations) per second.
  Self& SetSpeedBased(bool on = true) {
    return Set([&](detail::Core& c) { c.speedBased = on; });
  }
  // The end value is an offset from the start value.
  Self& SetRelative(bool on = true) {
    return Set([&](detail::Core& c) { c.relative = on; });
  }
  // false: a finished tween stays (for Rewind and Play) until killed.
  Self& SetAutoKill(bool on) {
    return Set([&](detail::Core& c) { c.autoKill = on; });
  }
  // Runs from the given value (an offset when relative) to the current one;
  // jumps to it now.
  Self& From(bool relativeFrom = false) {
    if (auto keep = core_) detail::MakeFrom(*keep, relativeFrom);
    return Me();
  }
  Self& OnStart(std::function<void()> fn) {
    return Set([&](detail::Core& c) { c.onStart = std::move(fn); });
  }
  Self& OnUpdate(std::function<void()> fn) {
    return Set([&](detail::Core& c) { c.onUpdate = std::move(fn); });
  }
  Self& OnComplete(std::function<void()> fn) {
    return Set([&](detail::Core& c) { c.onComplete = std::move(fn); });
  }
  Self& OnKill(std::function<void()> fn) {
    return Set([&](detail::Core& c) { c.onKill = std::move(fn); });
  }

  // Commands keep the tween alive while its callbacks run, since those may
  // reassign this very handle.
  // complete: jump to the end first (OnComplete runs); OnKill runs either way.
  void Kill(bool complete = false) const {
    if (auto keep = core_) detail::Kill(*keep, complete);
  }
  // Jumps to the end (an endless tween: to the end of its current loop).
  void Complete() const {
    if (auto keep = core_) detail::Complete(*keep);
  }
  // Back to the start values, delay included, and paused.
  void Rewind() const {
    if (auto keep = core_) detail::Rewind(*keep);
  }
  void Pause() const {
    if (core_ && core_->active) core_->playing = false;
  }
  void Play() const {
    if (core_ && core_->active) core_->playing = true;
  }

  bool IsActive() const { return core_ && core_->active; }
  bool IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
  bool IsComplete() const { return core_ && core_->complete; }
  // Seconds run after the delay, all loops (or only the current one).
  float Elapsed(bool includeLoops = true) const {
    if (!core_) return 0;
    if (includeLoops || core_->duration <= 0) return core_->elapsed;
    float in = std::fmod(core_->elapsed, core_->duration);
    return (in == 0 && core_->elapsed > 0 && core_->complete) ? core_->duration : in;
  }
  float Duration(bool includeLoops = true) const {
    if (!core_) return 0;
    return includeLoops ? core_->FullDuration() : core_->duration;
  }

  explicit operator bool() const { return core_ != nullptr; }
  void reset() { core_.reset(); }
  const std::shared_ptr<detail::Core>& core() const { return core_; }
  bool operator==(const Handle& o) const { return core_ == o.core_; }

 protected:
  Handle() = default;
  explicit Handle(std::shared_ptr<detail::Core> c) : core_(std::move(c)) {}
  Self& Me() { return static_cast<Self&>(*this); }
  template <class F>
  Self& Set(F&& f) {
    if (core_) f(*core_);
    return Me();
  }
  std::shared_ptr<detail::Core> core_;
};

class Tween : public Handle<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::Core> c) : Handle(std::move(c)) {}
};

class Sequence : public Handle<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::Core> c) : Handle(std::move(c)) {}
  operator Tween() const { return Tween(core_); }

  // A tween joins one timeline only; it is driven by the sequence from then
  // on (its own loops count once when endless; speed-based durations count
  // as seconds). Empty or killed handles are ignored.
  Sequence& Append(const Tween& t);
  // At the start of the tween added last.
  Sequence& Join(const Tween& t);
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

// A new, empty sequence (linear ease); it plays as soon as it has a length.
Sequence NewSequence();

template <class T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T end,
         float duration) {
  auto c = std::make_shared<detail::TweenerCore<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->given = end;
  c->duration = duration;
  detail::Register(c);
  return Tween(std::move(c));
}

template <class T>
Tween From(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T from,
           float duration) {
  return To<T>(std::move(get), std::move(set), from, duration).From();
}

// --- the manager ---

// One step of every tween; InstallTweens calls it in the tween phase.
void Update(float scaledDelta, float unscaledDelta);
// Steps the manager in the engine's tween phase and drops every tween (no
// callbacks) when the engine shuts down. Once per engine.
void InstallTweens();
// Forgets every tween without calling anything.
void Clear();

int KillAll(bool complete = false);
// By target (object, pointer or Ref) or by id (number or text); answers how
// many tweens were affected. Tweens inside sequences are reached only
// through their sequence.
template <class K>
int Kill(const K& targetOrId, bool complete = false) {
  return detail::ForKey(detail::MakeKey(targetOrId), complete ? detail::KeyOp::CompleteAndKill : detail::KeyOp::Kill);
}
template <class K>
int Complete(const K& targetOrId) {
  return detail::ForKey(detail::MakeKey(targetOrId), detail::KeyOp::Complete);
}
template <class K>
int Rewind(const K& targetOrId) {
  return detail::ForKey(detail::MakeKey(targetOrId), detail::KeyOp::Rewind);
}
template <class K>
int Pause(const K& targetOrId) {
  return detail::ForKey(detail::MakeKey(targetOrId), detail::KeyOp::Pause);
}
template <class K>
int Play(const K& targetOrId) {
  return detail::ForKey(detail::MakeKey(targetOrId), detail::KeyOp::Play);
}
// Whether an active tween has that target or id (and is playing, if asked).
template <class K>
bool IsTweening(const K& targetOrId, bool alsoCheckPlaying = false) {
  return detail::IsTweening(detail::MakeKey(targetOrId), alsoCheckPlaying);
}
// Active, playing, unfinished tweens outside sequences.
int PlayingCount();
// Active tweens outside sequences.
int ActiveCount();

}  // namespace tween
