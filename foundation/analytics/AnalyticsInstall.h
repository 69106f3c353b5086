#pragma once
// Start-up wiring of analytics and install attribution.
namespace foundation {

// Fills the start-up slots initAnalytics and initAttribution.
void InstallAnalytics();

// Adds the analytics manager's object to the scene being built (the boot
// scene: pass it to foundation::AddBootObjects).
void BuildAnalyticsObjects();

}  // namespace foundation
