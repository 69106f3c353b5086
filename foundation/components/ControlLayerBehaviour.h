#pragma once
// An animation-state behaviour: entering its state sets the weights of the
// listed animation layers (1 enabled, 0 disabled), in list order.
#include <memory>
#include <string>
#include <vector>

namespace scene3d {
class Animator;
}

class ControlLayerBehaviour {
 public:
  struct LayerEnable {
    int layerID = 0;
    bool enable = false;
  };
  std::vector<LayerEnable> layers;

  void OnStateEnter(scene3d::Animator& animator) const;

  // Attaches the behaviour to a state: it runs whenever the animator enters
  // that state on any layer. Returns the subscription id of onStateEnter.
  static int AttachTo(scene3d::Animator& animator, std::string state, std::shared_ptr<ControlLayerBehaviour> behaviour);
};
