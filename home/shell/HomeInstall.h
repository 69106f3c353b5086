#pragma once
// Puts the popups and the home scene into the game: the popup queue joins
// the boot scene's services, the start-up scene and the home get a popup
// factory, and the dinos', inventory's and start-up's popup slots are filled.
namespace home {

// Call while the game is set up, after the engine exists and before the
// scenes are registered (the home's "MainMenu" replaces the stand-in).
void Install();

}  // namespace home
