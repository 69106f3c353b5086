#pragma once
// Runs an AnimatorController: one current state per layer, advanced in Update
// by scaled time times `speed`. Each frame a layer first advances its state
// (firing the animation events passed), then takes at most one transition
// whose conditions hold; the triggers it used are consumed. Triggers that no
// transition used stay set until ResetTrigger.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/scene3d/AnimatorController.h"

namespace scene3d {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // grows past 1; a loop's whole part counts the cycles
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public engine::Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

  // Swapping resets parameters to their defaults and every layer to its
  // default state (its enter callback fires). Null leaves nothing to run.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }

  float speed = 1.0f;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // Whether the trigger is set and not consumed yet.
  bool IsTriggerSet(std::string_view name) const;

  // Switches at once; -1 means the first layer. An unknown state is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  std::string GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  float normalizedTime(int layer = 0) const;

  // (layer, state) whenever a layer enters a state, Play and controller swaps included.
  engine::Event<int, const std::string&> onStateEnter;
  // Animation events are delivered to the handler registered under their function name.
  void SetEventHandler(std::string functionName, std::function<void(const AnimationEvent&)> handler);
  void RemoveEventHandler(std::string_view functionName);

  // Advances by `seconds` of animation time (Update passes scaled time times speed).
  void Advance(float seconds);

  void Update() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = -1;
    float time = 0.0f;  // seconds into the state, at the state's speed
    float weight = 1.0f;
  };
  // A layer's transitions with their states and parameters looked up once,
  // when the controller is set, so the check every frame compares numbers in
  // two small arrays instead of searching names.
  static constexpr int kAnyState = -1;
  static constexpr int kNoState = -2;
  struct CheckedCondition {
    const Param* param = nullptr;  // null: the controller has no such parameter
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct CheckedTransition {
    int from = kAnyState;  // the first state of the name it leaves, kNoState if none
    int to = kNoState;
    bool hasExitTime = false;
    bool canTransitionToSelf = false;
    float exitTime = 1.0f;
    uint32_t firstCondition = 0, conditionCount = 0;
  };
  struct CheckedLayer {
    std::vector<CheckedTransition> transitions;
    std::vector<CheckedCondition> conditions;
    std::vector<int> sameName;  // per state: the first state with its name
  };
  void ResolveTransitions();
  Param* Find(std::string_view name, AnimatorParameterType type);
  const Param* Find(std::string_view name, AnimatorParameterType type) const;
  void Enter(int layer, int state, float time);
  bool ConditionsHold(const CheckedLayer& layer, const CheckedTransition& t) const;
  void Consume(const AnimatorTransition& t);
  int StateIndex(int layer, std::string_view name) const;

  AnimatorControllerPtr controller_;
  std::map<std::string, Param, std::less<>> params_;
  std::vector<LayerState> layers_;
  std::vector<CheckedLayer> checked_;
  std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> eventHandlers_;
};

}  // namespace scene3d
