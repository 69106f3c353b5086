#pragma once
// Puts the season pass, the daily tasks and the achievements into the game:
// their persistent objects join the boot scene, their start-up steps and the
// pet's care and achievement slots are filled in.
namespace economy {

// Called by Install; safe to call again.
void InstallProgress();

}  // namespace economy
