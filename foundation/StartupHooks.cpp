/*
 * Keeps the shared hook table in a function-local static, built on first use.
 */
#include "foundation/StartupHooks.h"

namespace foundation {

StartupHooks& Startup() {
  static StartupHooks hooks;
  return hooks;
}

}  // namespace foundation
