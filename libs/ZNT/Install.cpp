/*
 * Creates the runtime's hidden objects by calling accessors whose results it discards.
 */
#include "libs/ZNT/Install.h"

#include "libs/ZNT/ApplicationEvents.h"
#include "libs/ZNT/MainThreadRunner.h"
#include "libs/ZNT/RoutineRunner.h"

namespace ZNT {

void Install() {
  MainThreadRunner::Bridge();
  RoutineRunner::Bridge();
  // Called for its side effect of creating the broadcaster.
  ApplicationEvents::ApplicationPaused();
}

}  // namespace ZNT
