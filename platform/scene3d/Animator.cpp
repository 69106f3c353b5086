/*
 * Plays an animator controller: every layer has a current state and a time in it, which Advance
 * moves on, calling the handlers of the animation events passed and then taking at most one
 * transition. SetController copies the parameters and has ResolveTransitions turn the names in
 * transitions into indices and pointers, so that checking them needs no look-up by name. Handlers
 * and onStateEnter listeners run in the middle of this work and may destroy the animator or change
 * its controller, so Advance tests for both before it goes on.
 */
#include "platform/scene3d/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace scene3d {

namespace {
// Stands in for shorter state lengths, so that dividing by a length of 0 cannot happen.
constexpr float kMinLength = 1e-4f;
// Bounds the event search when a long step meets a very short looping state.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  params_.clear();
  layers_.clear();
  // The checked conditions point into params_, so they must go along with it.
  checked_.clear();
  if (!controller_) return;
  for (auto& p : controller_->parameters) params_[p.name] = Param{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
  // Must follow the filling of params_, because it stores pointers to the entries.
  ResolveTransitions();
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = controller_->layers[i].defaultWeight;
  // The first layer always counts fully.
  if (!layers_.empty()) layers_[0].weight = 1.0f;
  // Enter raises onStateEnter, whose listeners may destroy this animator; the loop goes on only
  // while `self` still holds.
  engine::Ref<Animator> self(this);
  for (size_t i = 0; i < controller_->layers.size() && self; ++i) {
    const auto& def = controller_->layers[i];
    if (def.states.empty()) continue;
    // A default state that is unnamed or not found falls back to the layer's first state.
    int s = def.defaultState.empty() ? 0 : StateIndex(static_cast<int>(i), def.defaultState);
    Enter(static_cast<int>(i), s < 0 ? 0 : s, 0.0f);
  }
}

void Animator::ResolveTransitions() {
  checked_.resize(controller_->layers.size());
  for (size_t li = 0; li < checked_.size(); ++li) {
    const AnimatorLayer& def = controller_->layers[li];
    CheckedLayer& out = checked_[li];
    const int layer = static_cast<int>(li);
    out.sameName.resize(def.states.size());
    // StateIndex returns the first match, so two states of the same name at 1 and 4 both get 1.
    // Advance compares this number with a transition's source.
    for (size_t s = 0; s < def.states.size(); ++s) out.sameName[s] = StateIndex(layer, def.states[s].name);
    for (const AnimatorTransition& t : def.transitions) {
      CheckedTransition c;
      if (!t.from.empty()) {
        // A source that is named but not found becomes kNoState, which keeps it apart from an
        // empty name, the mark of a transition from any state.
        int from = StateIndex(layer, t.from);
        c.from = from < 0 ? kNoState : from;
      }
      int to = StateIndex(layer, t.to);
      c.to = to < 0 ? kNoState : to;
      c.hasExitTime = t.hasExitTime;
      c.canTransitionToSelf = t.canTransitionToSelf;
      c.exitTime = t.exitTime;
      // A layer's conditions lie in one list and each transition owns a run of it: after a first
      // transition with 2 conditions, the second one starts at 2.
      c.firstCondition = static_cast<uint32_t>(out.conditions.size());
      c.conditionCount = static_cast<uint32_t>(t.conditions.size());
      for (const AnimatorCondition& cond : t.conditions) {
        // Map nodes stay put until the next controller, which resolves again.
        auto it = params_.find(cond.parameter);
        // An unknown parameter is kept as null, which makes ConditionsHold fail, so the transition
        // is not taken.
        out.conditions.push_back({it == params_.end() ? nullptr : &it->second, cond.mode, cond.threshold});
      }
      // Added even when its names did not resolve, because Advance uses one index for this list
      // and for the controller's own transitions.
      out.transitions.push_back(c);
    }
  }
}

// A parameter of another type counts as missing, so SetBool on a float parameter logs the warning
// and changes nothing.
Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type) {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.type != type) {
    engine::Log::Warning(fmt::format("Parameter '{}' does not exist.", name));
    return nullptr;
  }
  return &it->second;
}

// The reading version logs nothing; the getters then answer false or 0.
const Animator::Param* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.type != type) return nullptr;
  return &it->second;
}

void Animator::SetTrigger(std::string_view n) {
  // Stays set until a transition that tests it is taken, ResetTrigger clears it or the controller
  // is set again.
  if (auto* p = Find(n, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
  if (auto* p = Find(n, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::IsTriggerSet(std::string_view n) const {
  auto* p = Find(n, AnimatorParameterType::Trigger);
  return p && p->b;
}
void Animator::SetBool(std::string_view n, bool v) {
  if (auto* p = Find(n, AnimatorParameterType::Bool)) p->b = v;
}
bool Animator::GetBool(std::string_view n) const {
  auto* p = Find(n, AnimatorParameterType::Bool);
  return p && p->b;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (auto* p = Find(n, AnimatorParameterType::Float)) p->f = v;
}
float Animator::GetFloat(std::string_view n) const {
  auto* p = Find(n, AnimatorParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
  if (auto* p = Find(n, AnimatorParameterType::Int)) p->i = v;
}
int Animator::GetInteger(std::string_view n) const {
  auto* p = Find(n, AnimatorParameterType::Int);
  return p ? p->i : 0;
}
bool Animator::HasParameter(std::string_view n) const { return params_.find(n) != params_.end(); }

int Animator::StateIndex(int layer, std::string_view name) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
  const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0) layer = 0;
  int s = StateIndex(layer, state);
  if (s < 0) {
    engine::Log::Warning(fmt::format("Animator.Play: State could not be found: '{}'", state));
    return;
  }
  // A state that was found proves that the controller exists and the layer is in range, so no
  // further checks are needed here.
  const auto& def = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)];
  // A normalizedTime of 0.5 in a state 2 s long starts it at 1 s.
  Enter(layer, s, normalizedTime * std::max(def.length, kMinLength));
}

// State and time are written before the event is raised, so listeners see the new state. Raising
// comes last because a listener may destroy the animator or enter another state. Both indices must
// be valid.
void Animator::Enter(int layer, int state, float time) {
  auto& ls = layers_[static_cast<size_t>(layer)];
  ls.state = state;
  ls.time = time;
  onStateEnter.Raise(layer, controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].name);
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer <= 0 || layer >= layerCount()) return;  // the base layer stays at 1
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // A bad layer, or one that has entered no state, gives a default info.
  if (layer < 0 || layer >= layerCount() || layers_[static_cast<size_t>(layer)].state < 0) return info;
  const auto& ls = layers_[static_cast<size_t>(layer)];
  const auto& def = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
  info.name = def.name;
  info.length = def.length;
  info.loop = def.loop;
  // The time is not wrapped for looping states: 5 s in a loop of 2 s gives 2.5, the whole part
  // counting finished cycles.
  info.normalizedTime = ls.time / std::max(def.length, kMinLength);
  return info;
}

std::string Animator::GetCurrentStateName(int layer) const { return GetCurrentAnimatorStateInfo(layer).name; }
bool Animator::IsInState(std::string_view state, int layer) const {
  return GetCurrentAnimatorStateInfo(layer).name == state;
}
float Animator::normalizedTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

void Animator::SetEventHandler(std::string name, std::function<void(const AnimationEvent&)> handler) {
  // Setting a handler for a name that has one replaces it.
  eventHandlers_[std::move(name)] = std::move(handler);
}
void Animator::RemoveEventHandler(std::string_view name) {
  auto it = eventHandlers_.find(name);
  if (it != eventHandlers_.end()) eventHandlers_.erase(it);
}

// All conditions must hold; a transition without conditions passes.
bool Animator::ConditionsHold(const CheckedLayer& layer, const CheckedTransition& t) const {
  for (uint32_t k = 0; k < t.conditionCount; ++k) {
    const CheckedCondition& c = layer.conditions[t.firstCondition + k];
    if (!c.param) return false;
    const Param& p = *c.param;
    // Bools and triggers compare as 1 or 0, so Greater with a threshold of 0.5 holds for a bool
    // that is true.
    float v = p.type == AnimatorParameterType::Float ? p.f
              : p.type == AnimatorParameterType::Int ? static_cast<float>(p.i)
                                                     : (p.b ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p.b; break;
      case AnimatorConditionMode::IfNot: ok = !p.b; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Clears only the triggers that the taken transition tests; triggers that only other transitions
// use stay set.
void Animator::Consume(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
  }
}

void Animator::Advance(float seconds) {
  if (!controller_) return;
  engine::Ref<Animator> self(this);
  // The definitions and events used below belong to this controller, and comparing against it
  // shows whether it was replaced.
  const AnimatorControllerPtr keep = controller_;  // a handler may swap it
  for (size_t li = 0; li < layers_.size() && self && controller_ == keep; ++li) {
    int layer = static_cast<int>(li);
    const auto& ldef = keep->layers[li];
    if (layers_[li].state < 0) continue;
    int stateAtStart = layers_[li].state;
    const auto& sdef = ldef.states[static_cast<size_t>(stateAtStart)];
    float len = std::max(sdef.length, kMinLength);
    float prev = layers_[li].time;
    // The state's own speed comes on top of the animator's: 0.02 s at a state speed of 2 advances
    // 0.04 s.
    float cur = prev + seconds * sdef.speed;
    layers_[li].time = cur;

    // Animation events whose time was passed: [prev, cur).
    if (!sdef.events.empty() && cur > prev) {
      struct Due {
        float at;
        const AnimationEvent* ev;
      };
      std::vector<Due> due;
      // In a loop of 2 s, going from 3.5 to 4.5 covers cycles 1 and 2. An event at 0.2 falls at
      // 2.2 and 4.2, and only 4.2 is due. A state that does not loop has cycle 0 alone, so its
      // events are not repeated.
      int first = sdef.loop ? static_cast<int>(std::floor(prev / len)) : 0;
      int last = sdef.loop ? static_cast<int>(std::floor(cur / len)) : 0;
      last = std::min(last, first + kMaxCyclesPerStep);
      for (int k = first; k <= last; ++k)
        for (const auto& e : sdef.events) {
          float at = e.time + static_cast<float>(k) * len;
          if (at >= prev && at < cur) due.push_back({at, &e});
        }
      // Events were gathered cycle by cycle in list order, which need not be time order; those due
      // at the same time keep their list order.
      std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
      for (const auto& d : due) {
        auto it = eventHandlers_.find(d.ev->functionName);
        if (it == eventHandlers_.end()) continue;
        // A copy, because the handler may replace or remove its own entry in eventHandlers_ while
        // it runs.
        auto fn = it->second;
        fn(*d.ev);
        // `self` is tested first, since no member may be read once the animator is gone. The
        // remaining events are dropped in each of the three cases. A handler that plays the same
        // state again does not stop the loop, and the transition check below then reads the time
        // it set.
        if (!self || controller_ != keep || layers_[li].state != stateAtStart) break;
      }
      if (!self || controller_ != keep) return;
      // The new state neither advances nor takes a transition until the next call.
      if (layers_[li].state != stateAtStart) continue;  // a handler switched the state
    }

    // At most one transition per layer and frame.
    float normalized = layers_[li].time / len;
    const AnimatorTransition* taken = nullptr;
    int target = -1;
    const CheckedLayer& checked = checked_[li];
    // A transition names its source by name; a state shares it with any
    // other state of the same name.
    const int leaving = checked.sameName[static_cast<size_t>(stateAtStart)];
    // The first pass looks only at transitions from any state, the second at those leaving the
    // current one, so the former win. Within a pass the first match in list order is taken.
    for (int pass = 0; pass < 2 && !taken; ++pass)
      for (size_t k = 0; k < checked.transitions.size(); ++k) {
        const CheckedTransition& t = checked.transitions[k];
        bool anyState = t.from == kAnyState;
        if (anyState != (pass == 0) || (!anyState && t.from != leaving)) continue;
        int to = t.to;
        if (to < 0) continue;
        if (anyState && to == stateAtStart && !t.canTransitionToSelf) continue;
        // Compared with the unwrapped time: an exit time of 0.9 in a 2 s state is met from 1.8 s
        // on, and stays met in later loops.
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (!ConditionsHold(checked, t)) continue;
        taken = &ldef.transitions[k];
        target = to;
        break;
      }
    if (taken) {
      // Done before Enter, so that a trigger set again by an onStateEnter listener is not cleared.
      Consume(*taken);
      Enter(layer, target, 0.0f);
    }
  }
}

// At speed 0 no time passes and no events fire, yet transitions are still checked.
void Animator::Update() { Advance(engine::Time::deltaTime() * speed); }

}  // namespace scene3d
