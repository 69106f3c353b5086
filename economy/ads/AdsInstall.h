#pragma once
// Puts the ad placements into the game: the ad manager joins the boot scene,
// and the start-up's ads slots (library initialisation, the entry count, the
// entry wait, the manager's Init) and attribution's reward feed are filled.
namespace economy {

// Call once while the game is set up, after ZNT::Ads::Install. Safe to call
// again: the boot object is added only once per process.
void InstallAds();

}  // namespace economy
