#pragma once
// The home scene "MainMenu" as it stands: the home shell and the popup
// factory with its backdrop. The rooms and screens join it as they are built.
namespace home {

// Registers "MainMenu" with the current engine.
void RegisterHomeScene();

// The popup factory with its backdrop, under a canvas of its own; used by
// every scene that shows popups.
void BuildPopupController();

// The persistent popup queue with its canvas (a boot-scene service).
void BuildPopupManager();

}  // namespace home
