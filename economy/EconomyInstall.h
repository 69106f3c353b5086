#pragma once
// Puts the shop into the game: its persistent object joins the boot scene,
// its start-up step and the inventory's currency checks are filled in.
namespace economy {

// Call once while the game is set up, before the boot scene opens. Safe to
// call again: the boot object is added only once per process.
void Install();

}  // namespace economy
