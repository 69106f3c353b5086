/*
 * Turns calls on a component, and the free destroy functions, into requests to the running
 * engine's core. Routines and delayed invocations go to its scheduler along with `this`, so they
 * can be stopped or cancelled later by owner and name. The enabled and paused flags are stored on
 * the component first, and the core then works out from them what has to change. Calls that go
 * through EngineCore::Get throw when no engine exists.
 */
#include "platform/engine/Component.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/detail/EngineCore.h"

namespace engine {

namespace {
detail::Scheduler& Timers() { return detail::EngineCore::Get().scheduler; }
}  // namespace

Component::~Component() = default;
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
// owner_ is null until the component joins an object, so the object's flag is read only after
// that.
bool Component::isDestroying() const { return destroying_ || (owner_ && owner_->isDestroying()); }
void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  detail::EngineCore::Get().OnEnabledChanged(this);
}
void Component::SetFrameHooksPaused(bool paused) {
  if (hooksPaused_ == paused) return;
  hooksPaused_ = paused;
  // Before the component joins its object (a constructor) the flag is all.
  if (owner_)
    if (detail::EngineCore* core = detail::EngineCore::Current()) core->SyncHookEntries(this);
}
RoutineHandle Component::StartRoutine(Routine r) { return Timers().StartRoutine(this, "", std::move(r)); }
RoutineHandle Component::StartRoutine(std::string name, Routine r) {
  return Timers().StartRoutine(this, std::move(name), std::move(r));
}
void Component::StopRoutine(RoutineHandle h) {
  if (h) Timers().StopRoutine(h.id());
}
void Component::StopRoutine(std::string_view name) { Timers().StopRoutines(this, name, false); }
void Component::StopAllRoutines() { Timers().StopRoutines(this, {}, true); }
void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  Timers().AddInvocation({this, std::move(name), Time::time() + delay, -1.0, std::move(fn)});
}
void Component::InvokeRepeating(std::string name, float first, float rate, std::function<void()> fn) {
  // A repeat needs a positive step, so 0 or less falls back to a single call after `first`. The
  // message is formatted before the name is moved on.
  if (rate <= 0) {
    Log::Error(fmt::format("InvokeRepeating '{}' needs a rate above 0; invoking once", name));
    Invoke(std::move(name), first, std::move(fn));
    return;
  }
  Timers().AddInvocation({this, std::move(name), Time::time() + first, rate, std::move(fn)});
}
void Component::CancelInvoke(std::string_view name) { Timers().CancelInvocations(this, name, false); }
void Component::CancelInvoke() { Timers().CancelInvocations(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return Timers().HasInvocation(this, name, false); }
bool Component::IsInvoking() const { return Timers().HasInvocation(this, {}, true); }

void Destroy(SceneObject* o) {
  if (o) detail::EngineCore::Get().MarkDestroy(o);
}
void Destroy(Component* c) {
  if (c) detail::EngineCore::Get().MarkDestroy(c);
}
void DestroyImmediate(SceneObject* o) {
  if (o) detail::EngineCore::Get().DestroyTree(o);
}
void DestroyImmediate(Component* c) {
  if (c) detail::EngineCore::Get().DestroyNow(c);
}

}  // namespace engine
