#pragma once
// The registry of colliders and the live overlap pairs (internal).
#include <vector>

#include "platform/physics/Collider.h"

namespace physics::detail {

void RegisterCollider(ColliderBase* c);
void UnregisterCollider(ColliderBase* c);
// A collider switched on or off.
void CollidersChanged();
// Ends every pair of c; exits go to the handlers that are still running.
void EndPairsOf(ColliderBase* c);
const std::vector<ColliderBase*>& AllColliders();
// Whether the last overlap pass found c in a solid (non-trigger) contact.
bool InSolidContact(const ColliderBase* c);

}  // namespace physics::detail
