#pragma once
// The definition an Animator runs: parameters, and per layer the states and
// the transitions between them. Transitions switch at once (no blending).
#include <memory>
#include <string>
#include <vector>

namespace scene3d {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  AnimatorParameter() = default;
  AnimatorParameter(std::string n, AnimatorParameterType t, float f = 0.0f, int i = 0, bool b = false)
      : name(std::move(n)), type(t), defaultFloat(f), defaultInt(i), defaultBool(b) {}
};

// A call by name at a time (seconds into the state's clip).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  AnimationEvent() = default;
  AnimationEvent(float t, std::string fn, std::string s = {}, float f = 0.0f, int i = 0)
      : time(t), functionName(std::move(fn)), stringParameter(std::move(s)), floatParameter(f), intParameter(i) {}
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of the clip at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  AnimatorState() = default;
  AnimatorState(std::string n, float len = 1.0f, bool lp = false, float spd = 1.0f, std::vector<AnimationEvent> ev = {})
      : name(std::move(n)), length(len), loop(lp), speed(spd), events(std::move(ev)) {}
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  AnimatorCondition() = default;
  AnimatorCondition(AnimatorConditionMode m, std::string p, float th = 0.0f)
      : mode(m), parameter(std::move(p)), threshold(th) {}
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of the source state
  // Only for any-state transitions: whether one may re-enter the state it leads to.
  bool canTransitionToSelf = false;
  AnimatorTransition() = default;
  AnimatorTransition(std::string f, std::string t, std::vector<AnimatorCondition> c = {}, bool exit = false,
                     float exitAt = 1.0f, bool toSelf = false)
      : from(std::move(f)),
        to(std::move(t)),
        conditions(std::move(c)),
        hasExitTime(exit),
        exitTime(exitAt),
        canTransitionToSelf(toSelf) {}
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order, any-state ones first
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace scene3d
