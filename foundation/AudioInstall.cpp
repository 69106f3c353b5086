/*
 * Stores a start-up hook that runs AudioManager::Init when it is called.
 */
#include "foundation/AudioInstall.h"

#include "foundation/AudioManager.h"
#include "foundation/StartupHooks.h"

namespace foundation {

void InstallAudio() { Startup().initAudio = [] { AudioManager::Init(); }; }

}  // namespace foundation
