#pragma once
namespace foundation {

// Fills the start-up slot initAudio: the sound player is created there.
void InstallAudio();

}  // namespace foundation
