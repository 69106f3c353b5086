#pragma once
// The home scene "MainMenu": the 3-D environment with its cameras, the six
// screens with their panels, the shared chrome (top bar, bottom menu,
// settings and decoration buttons, need bars), the reward fly-in and the
// popup factory.
namespace home {

// Registers "MainMenu" (and the home's templates) with the current engine.
void RegisterHomeScene();

// The popup factory with its backdrop, under a canvas of its own; used by
// every scene that shows popups.
void BuildPopupController();

// The persistent popup queue with its canvas (a boot-scene service).
void BuildPopupManager();

}  // namespace home
