#include "foundation/audio/AudioInstall.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/StartupHooks.h"

namespace foundation {

void InstallAudio() { Startup().initAudio = [] { AudioManager::Init(); }; }

}  // namespace foundation
