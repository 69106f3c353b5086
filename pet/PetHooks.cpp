/*
 * Holds the single shared hook table, created empty on first use.
 */
#include "pet/PetHooks.h"

namespace pet {

PetHooks& Hooks() {
  static PetHooks hooks;
  return hooks;
}

}  // namespace pet
