/*
 * Keeps one process-wide CurvedWorld and Fog, reset in place so references stay valid.
 */
#include "platform/scene3d/WorldLook.h"

namespace scene3d {

CurvedWorld& curvedWorld() {
  static CurvedWorld c;
  return c;
}

Fog& fog() {
  static Fog f;
  return f;
}

void ResetWorldLook() {
  curvedWorld() = {};
  fog() = {};
}

}  // namespace scene3d
