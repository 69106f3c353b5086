/*
 * Holds the one shared HomeHooks object, created on first use.
 */
#include "home/shell/HomeHooks.h"

namespace home {

HomeHooks& Hooks() {
  static HomeHooks hooks;
  return hooks;
}

}  // namespace home
