#pragma once
// Puts the dino and inventory services into the game: their persistent
// objects join the boot scene and their start-up steps fill the start-up
// sequence's slots (inventory, dinos, active dino).
namespace pet {

// Call once while the game is set up, before the boot scene opens. Safe to
// call again: the boot objects are added only once per process.
void Install();

}  // namespace pet
