#pragma once
// The boot scene and the scenes the foundation stands in for until their
// subsystems register their own.
#include <functional>

namespace foundation {

// Registers "Boot": the persistent service objects (tables, save owner, game
// clock, asset registry, account service and whatever later subsystems add
// through AddBootObjects) and the loader with its loading bar. Also resets the
// per-process state of the foundation, since a new engine is a new launch.
void RegisterBootScene();

// Empty "MainMenu" and minigame scenes, each registered only while no
// subsystem has registered its own.
void RegisterPlaceholderScenes();

// Adds persistent service objects to the boot scene; each function runs while
// the scene is built, after the foundation's own services and before the
// loader. Called once per process by a subsystem's set-up.
void AddBootObjects(std::function<void()> build);

// Forgets the foundation's in-memory state of an earlier launch.
void ResetProcessState();

}  // namespace foundation
