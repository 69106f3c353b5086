/*
 * Defers AudioManager::Init to start-up by storing it in a callback.
 */
#include "foundation/audio/AudioInstall.h"

#include "foundation/StartupHooks.h"
#include "foundation/audio/AudioManager.h"

namespace foundation {

void InstallAudio() {
  Startup().initAudio = [] { AudioManager::Init(); };
}

}  // namespace foundation
