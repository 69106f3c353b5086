#pragma once
// The developer program's panels: the cheat panel "DebugUI" over the home,
// opened and closed by its "DebugButton", and the model test scene
// "TestAnimations". The player's program never installs them.
namespace devtools {

inline constexpr const char* kTestAnimationsScene = "TestAnimations";
// The chest ids the panel has a button for ("AddChest" and the id).
inline constexpr int kPanelChestIDs[] = {0, 1, 2, 3};

// Fills the home's slot for developer panels and registers "TestAnimations".
// Call after the game is configured, once per engine.
void InstallDeveloperPanels();

}  // namespace devtools
