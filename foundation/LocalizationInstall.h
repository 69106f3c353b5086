#pragma once
// Start-up wiring of the localisation.
namespace foundation {

// The game's texts come from the localisation from now on (Helper's text
// source), and the start-up's language slots switch it and name the device
// language.
void InstallLocalization();

}  // namespace foundation
