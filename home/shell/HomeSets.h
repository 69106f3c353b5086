#pragma once
// The home's 3-D sets as model templates: one per room, the selection set
// and the bathroom overlay that the bath and the toilet use.
namespace home {

constexpr const char* kKitchenEnviro = "KitchenEnviro";
constexpr const char* kBathroomEnviro = "BathroomEnviro";
constexpr const char* kPlayroomEnviro = "PlayroomEnviro";
constexpr const char* kSelectionEnviro = "SelectionEnviro";
constexpr const char* kEnviroBathroom = "EnviroBathroom";
constexpr const char* kCoinIcon = "CoinIcon";

void RegisterHomeTemplates();

}  // namespace home
