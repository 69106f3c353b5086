/*
 * Steps every tween and sequence from one shared list and carries out kill, complete and rewind.
 * Each frame Update passes a delta to Step, which uses up the delay, starts the tween once,
 * advances its elapsed time and shows the result through ApplyAt. A sequence is itself such a
 * tween: its ApplyAt turns time into a timeline position, and GotoNested drives the tweens it has
 * adopted. Callbacks can change the list or kill the running tween at any point, so code rechecks
 * the active flag after each one, and removal from the list waits until stepping is over.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <climits>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace tween {
namespace detail {
namespace {

struct Manager {
  std::vector<std::shared_ptr<Core>> tweens;
  bool updating = false;
  engine::Engine* installedOn = nullptr;
};

Manager& M() {
  static Manager m;
  return m;
}

// Callbacks may replace themselves while they run, so each runs from a copy.
bool Fire(Core& c, const std::function<void()>& fn) {
  // The return value tells whether the tween survived its own callback; callers stop touching its
  // state on false.
  if (fn) {
    auto copy = fn;
    copy();
  }
  return c.active;
}

void Compact() {
  auto& m = M();
  // Update walks the list by index, so erasing during a step would shift entries; its Done guard
  // compacts afterwards.
  if (m.updating) return;
  // Nested tweens leave the list too; from then on the sequence's item keeps them alive.
  std::erase_if(m.tweens, [](const std::shared_ptr<Core>& c) { return !c->active || c->nested; });
}

// Ends a tween whose target is gone: nothing of it runs any more.
void Drop(Core& c) {
  if (!c.active) return;
  c.active = false;
  c.DropNested();
}

// Zero loops count as one, and endless has no practical upper limit.
int LoopCount(const Core& c) { return c.loops < 0 ? INT_MAX : std::max(c.loops, 1); }

bool IsBackwardLoop(const Core& c, int loop) { return c.loopType == LoopType::Yoyo && (loop % 2) == 1; }

// Start values, speed-based duration and OnStart, once. False when the tween
// was killed meanwhile.
bool StartUp(Core& c) {
  if (!c.startedUp) {
    c.Capture();
    if (c.speedBased) {
      float speed = c.duration;
      // The duration field holds a speed until now: a distance of 10 at speed 5 becomes 2 seconds.
      // Clearing the flag stops the result from being taken for a speed again.
      c.duration = speed > 0 ? c.Distance() / speed : 0;
      c.speedBased = false;
    }
    c.startedUp = true;
  }
  if (!c.startFired) {
    c.startFired = true;
    return Fire(c, c.onStart);
  }
  return c.active;
}

// The elapsed time of a jump to the end.
float EndTime(const Core& c) {
  if (c.loops >= 0) return c.FullDuration();
  if (c.duration <= 0) return 0;
  // An endless tween ends with its current loop: with 1-second loops, 2.5 elapsed gives 3.
  return (std::floor(c.elapsed / c.duration) + 1.0f) * c.duration;
}

void ShowEnd(Core& c) {
  c.elapsed = EndTime(c);
  c.ApplyAt(c.elapsed, true);
  if (!Fire(c, c.onUpdate)) return;
  if (c.complete) return;  // completed from its own OnUpdate
  // Set before OnComplete runs, so a Complete call from inside that callback returns at once.
  c.complete = true;
  if (!Fire(c, c.onComplete)) return;
  if (c.autoKill && !c.nested) Kill(c, false);
}

void Step(Core& c, float dt) {
  if (!c.active || !c.playing || c.complete || c.nested) return;
  if (c.target.dead()) return Drop(c);
  if (c.delayElapsed < c.delay) {
    c.delayElapsed += dt;
    if (c.delayElapsed < c.delay) return;
    // The time left over after the delay counts as running time: delay 0.5 with 0.4 elapsed and a
    // step of 0.3 starts the tween 0.2 seconds in.
    dt = c.delayElapsed - c.delay;
    c.delayElapsed = c.delay;
  }
  if (!StartUp(c)) return;
  if (c.complete || !c.playing) return;  // OnStart completed or paused it
  c.elapsed += dt;
  // FullDuration is infinite for endless tweens, so they never end here; a finite tween of length
  // 0 ends on its first step past the delay.
  if (c.elapsed >= c.FullDuration()) return ShowEnd(c);
  c.ApplyAt(c.elapsed, false);
  Fire(c, c.onUpdate);
}

// A tween inside a sequence, shown `local` seconds after its place on the
// timeline (its own delay is part of its span).
void GotoNested(Core& c, float local, bool forward) {
  if (!c.active) return;
  if (c.target.dead()) return Drop(c);
  float t = local - c.delay;
  if (t < 0 || (!forward && t == 0)) {
    // Moving forward, the tween's turn has not come yet. Moving backward, one that never read its
    // start value has nothing to restore.
    if (forward || !(c.startedUp || c.captured)) return;
    c.elapsed = 0;
    c.complete = false;
    c.ApplyAt(0, false);
    Fire(c, c.onUpdate);
    return;
  }
  if (!StartUp(c)) return;
  float full = c.FullDuration();
  bool atEnd = t >= full;
  c.elapsed = atEnd ? full : t;
  c.ApplyAt(c.elapsed, atEnd);
  if (!Fire(c, c.onUpdate)) return;
  if (!atEnd) {
    // Clearing the flag lets OnComplete run again when the timeline next passes the end.
    c.complete = false;
  } else if (!c.complete) {
    c.complete = true;
    Fire(c, c.onComplete);
  }
}

class SequenceCore final : public Core {
 public:
  struct Item {
    std::shared_ptr<Core> tween;  // or a callback
    std::function<void()> callback;
    float start = 0;
    // Each forward move walks the items from the first one again; this keeps a callback from
    // running twice in one pass.
    bool fired = false;
    float End() const { return tween ? start + tween->delay + tween->FullDuration() : start; }
  };
  std::vector<Item> items;  // by start time, then by order of adding
  float lastStart = 0;
  float pos = 0;  // timeline position within the current loop
  int loop = 0;

  SequenceCore() { ease = Ease::Linear; }

  void Add(Item item) {
    // upper_bound places an item after those with the same start, which keeps the order of adding.
    auto at =
        std::upper_bound(items.begin(), items.end(), item.start, [](float s, const Item& i) { return s < i.start; });
    duration = std::max(duration, item.End());
    items.insert(at, std::move(item));
  }
  bool Adopt(const Tween& t) {
    auto& c = t.core();
    if (!c || !c->active || c->nested || c.get() == this) return false;
    c->nested = true;
    // An endless tween would make the timeline infinitely long, so it runs once.
    if (c->loops < 0) c->loops = 1;
    c->speedBased = false;
    return true;
  }

  void DropNested() override {
    for (auto& i : items)
      if (i.tween) Drop(*i.tween);
  }

  void ResetCallbacks() {
    for (auto& i : items) i.fired = false;
  }

  // Moves the timeline to `to`, showing every tween on the way.
  void MoveTo(float to, bool forward) {
    if (forward) {
      for (size_t k = 0; k < items.size(); ++k) {
        Item& i = items[k];
        // Items are sorted by start, so nothing later can be due.
        if (i.start > to) break;
        if (!i.tween) {
          if (!i.fired) {
            i.fired = true;
            auto fn = i.callback;
            if (fn) fn();
          }
        } else if (i.End() > pos || !i.tween->complete) {
          // A callback may add items and reallocate the vector, so the tween is held here and i is
          // not used after the call.
          auto keep = i.tween;
          GotoNested(*keep, to - i.start, true);
        }
        if (!active) return;
      }
    } else {
      // Goes from last to first, so when several tweens set the same value, the earliest one has
      // the last word.
      for (size_t k = items.size(); k-- > 0;) {
        Item& i = items[k];
        if (i.tween && i.start <= pos && i.End() >= to) {
          auto keep = i.tween;
          GotoNested(*keep, to - i.start, false);
        }
        if (!active) return;
      }
    }
    // Updated last, because the tests above compare against the position before the move.
    pos = to;
  }

  void ApplyAt(float t, bool atEnd) override {
    const float d = duration;
    int target = 0;
    if (atEnd) {
      target = loops >= 0 ? LoopCount(*this) - 1 : std::max(0, d > 0 ? static_cast<int>(std::lround(t / d)) - 1 : 0);
    } else if (t <= 0) {
      // back to the start: every tween shows its start values
      MoveTo(0, false);
      if (!active) return;
      loop = 0;
      ResetCallbacks();
      return;
    } else if (d > 0) {
      target = std::min(static_cast<int>(std::floor(t / d)), LoopCount(*this) - 1);
    }
    // Plays each skipped loop to its end, so a long step loses no callbacks: with 2-second loops,
    // a jump from 0 to 5 finishes loops 0 and 1, then shows second 1 of loop 2 under linear ease.
    while (loop < target) {
      bool back = IsBackwardLoop(*this, loop);
      MoveTo(back ? 0 : d, !back);
      if (!active) return;
      ++loop;
      if (loopType == LoopType::Restart) {
        MoveTo(0, false);
        if (!active) return;
        ResetCallbacks();
      } else if (!IsBackwardLoop(*this, loop)) {
        // In a yoyo, callbacks are armed again only before a forward loop; backward moves never
        // run them.
        ResetCallbacks();
      }
    }
    // Clamped so that an ease value outside 0..1 cannot leave the timeline.
    float p = d > 0 ? d * std::clamp(EasedProgress(t, atEnd), 0.0f, 1.0f) : 0.0f;
    MoveTo(p, d <= 0 || p >= pos);
  }
};

std::shared_ptr<SequenceCore> SeqOf(const std::shared_ptr<Core>& c) {
  return std::dynamic_pointer_cast<SequenceCore>(c);
}

bool Matches(const Core& c, const Key& k) {
  if (!c.active || c.nested) return false;
  if (k.isId) return !k.id.empty() && c.id == k.id;
  return k.target.Is(c.target);
}

}  // namespace

float Core::EasedProgress(float t, bool atEnd) const {
  const float d = duration;
  int idx = 0;
  float p = 0;
  if (d <= 0) {
    if (!atEnd) return 0;
    int n = loops < 0 ? 1 : std::max(loops, 1);
    idx = n - 1;
    p = 1;
  } else if (atEnd) {
    // t is a whole number of loops here, so rounding absorbs float error: 3 seconds of 1-second
    // loops gives index 2.
    int n = loops >= 0 ? std::max(loops, 1) : std::max(1, static_cast<int>(std::lround(t / d)));
    idx = n - 1;
    p = 1;
  } else {
    idx = static_cast<int>(std::floor(t / d));
    p = (t - static_cast<float>(idx) * d) / d;
  }
  // The flip comes before the ease, so a backward loop retraces the same curve. A yoyo of 2 loops
  // ends on index 1 with progress 0, back at the start value.
  if (IsBackwardLoop(*this, idx)) p = 1.0f - p;
  return Evaluate(ease, p);
}

void Register(std::shared_ptr<Core> core) { M().tweens.push_back(std::move(core)); }

void Kill(Core& c, bool complete) {
  if (!c.active) return;
  if (c.target.dead()) return Drop(c);
  if (complete && !c.complete) Complete(c);
  // Completing may already have killed the tween through autoKill or a callback; OnKill must not
  // run twice.
  if (!c.active) return;
  c.active = false;
  // Nested tweens are dropped silently: their own OnKill does not run.
  c.DropNested();
  Fire(c, c.onKill);
}

void Complete(Core& c) {
  if (!c.active || c.complete) return;
  if (c.target.dead()) return Drop(c);
  c.delayElapsed = c.delay;
  if (!StartUp(c)) return;
  if (c.complete) return;
  ShowEnd(c);
}

void Rewind(Core& c) {
  if (!c.active) return;
  if (c.target.dead()) return Drop(c);
  // Without captured values there is no start state to show. The started flags stay set, so a
  // replay reuses those values and does not repeat OnStart.
  if (c.startedUp || c.captured) {
    c.ApplyAt(0, false);
    if (!c.active) return;
  }
  c.elapsed = 0;
  c.delayElapsed = 0;
  c.complete = false;
  c.playing = false;
}

void MakeFrom(Core& c, bool relative) {
  if (!c.active || c.startedUp || c.target.dead()) return;
  c.MakeFrom(relative);
}

int ForKey(const Key& key, KeyOp op) {
  // The copy keeps the tweens alive and the loop valid while callbacks create or kill others.
  auto snapshot = M().tweens;
  int n = 0;
  for (auto& c : snapshot) {
    if (!Matches(*c, key)) continue;
    ++n;
    switch (op) {
      case KeyOp::Kill: Kill(*c, false); break;
      case KeyOp::CompleteAndKill: Kill(*c, true); break;
      case KeyOp::Complete: Complete(*c); break;
      case KeyOp::Rewind: Rewind(*c); break;
      case KeyOp::Pause: c->playing = false; break;
      case KeyOp::Play: c->playing = true; break;
    }
  }
  Compact();
  return n;
}

bool IsTweening(const Key& key, bool alsoCheckPlaying) {
  for (auto& c : M().tweens)
    if (Matches(*c, key) && !c->complete && (!alsoCheckPlaying || c->playing)) return true;
  return false;
}

}  // namespace detail

Sequence& Sequence::Append(const Tween& t) {
  auto s = detail::SeqOf(core_);
  if (s && s->Adopt(t)) {
    // Read before Add extends the duration: after 1 second, a 2-second tween with a 0.5 delay
    // starts at 1 and moves the end to 3.5.
    float at = s->duration;
    s->lastStart = at;
    s->Add({t.core(), nullptr, at});
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  auto s = detail::SeqOf(core_);
  if (s && s->Adopt(t)) s->Add({t.core(), nullptr, s->lastStart});
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
  auto s = detail::SeqOf(core_);
  if (s && s->Adopt(t)) {
    s->lastStart = std::max(0.0f, atSeconds);
    s->Add({t.core(), nullptr, s->lastStart});
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the length grows, so the next Append starts after the gap, while Join still uses the last
  // tween's start.
  if (auto s = detail::SeqOf(core_)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto s = detail::SeqOf(core_);
  if (!s || seconds <= 0) return *this;
  // Shifting all items equally keeps them sorted.
  for (auto& i : s->items) i.start += seconds;
  s->duration += seconds;
  s->lastStart += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto s = detail::SeqOf(core_)) s->Add({nullptr, std::move(fn), s->duration});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  // A callback beyond the end lengthens the timeline: placed at 5 on a 3-second sequence, it makes
  // it 5 seconds long.
  if (auto s = detail::SeqOf(core_)) s->Add({nullptr, std::move(fn), std::max(0.0f, atSeconds)});
  return *this;
}

Sequence NewSequence() {
  auto c = std::make_shared<detail::SequenceCore>();
  detail::Register(c);
  return Sequence(std::move(c));
}

void Update(float scaledDelta, float unscaledDelta) {
  auto& m = detail::M();
  // A callback that calls Update gets no nested step.
  if (m.updating) return;
  m.updating = true;
  // A destructor resets the flag even if a callback throws; left set, it would block every later
  // step.
  struct Done {
    ~Done() {
      detail::M().updating = false;
      detail::Compact();
    }
  } done;
  // Tweens created by callbacks during this step wait for the next one.
  // Nothing leaves the list while it is stepped (Compact waits), so the
  // objects stay put even when callbacks append.
  const size_t n = m.tweens.size();
  for (size_t i = 0; i < n; ++i) {
    detail::Core* c = m.tweens[i].get();
    detail::Step(*c, c->unscaled ? unscaledDelta : scaledDelta);
  }
}

void InstallTweens() {
  auto& e = engine::Engine::Get();
  auto& m = detail::M();
  if (m.installedOn == &e) return;
  m.installedOn = &e;
  e.AddFrameHook(engine::FramePhase::Tween,
                 [] { Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); });
  e.onShutdown.Add([] {
    Clear();
    // Lets a later InstallTweens call hook in again, even if the engine has the same address.
    detail::M().installedOn = nullptr;
  });
}

void Clear() {
  auto& m = detail::M();
  for (auto& c : m.tweens) {
    c->active = false;
    c->DropNested();
  }
  // During a step the entries are only marked inactive, since Update still indexes the list; its
  // guard erases them.
  if (!m.updating) m.tweens.clear();
}

int KillAll(bool complete) {
  auto snapshot = detail::M().tweens;
  int n = 0;
  for (auto& c : snapshot) {
    if (!c->active || c->nested) continue;
    ++n;
    detail::Kill(*c, complete);
  }
  detail::Compact();
  return n;
}

int PlayingCount() {
  int n = 0;
  for (auto& c : detail::M().tweens)
    if (c->active && !c->nested && c->playing && !c->complete) ++n;
  return n;
}

int ActiveCount() {
  int n = 0;
  for (auto& c : detail::M().tweens)
    if (c->active && !c->nested) ++n;
  return n;
}

}  // namespace tween
