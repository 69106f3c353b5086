/*
 * Switches animation layers on or off when an animator enters a named state. AttachTo subscribes a
 * handler that compares the entered state's name and then calls OnStateEnter.
 */
#include "foundation/components/ControlLayerBehaviour.h"

#include "platform/engine/Object.h"
#include "platform/scene3d/Animator.h"

void ControlLayerBehaviour::OnStateEnter(scene3d::Animator& animator) const {
  for (const LayerEnable& l : layers) animator.SetLayerWeight(l.layerID, l.enable ? 1.0f : 0.0f);
}

int ControlLayerBehaviour::AttachTo(scene3d::Animator& animator, std::string state,
                                    std::shared_ptr<ControlLayerBehaviour> behaviour) {
  engine::Ref<scene3d::Animator> ref(&animator);
  // The handler shares ownership of the behaviour, so the caller may drop its own pointer.
  return animator.onStateEnter.Add([ref, state = std::move(state), behaviour](int, const std::string& entered) {
    if (entered == state && ref) behaviour->OnStateEnter(*ref);
  });
}
