#include "platform/scene3d/LayerMask.h"

#include <array>

namespace scene3d {

namespace {
struct NamedLayer {
  int layer;
  std::string_view name;
};
// Built-in layers first, then the game's own.
constexpr std::array<NamedLayer, 14> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Environment"},
    {9, "Environment Bath"},
    {10, "Environment WC"},
    {11, "Popups"},
    {12, "MCG-Hero"},
    {13, "MCG-Barrier"},
    {14, "MCG-Terrain"},
    {15, "Dino"},
    {16, "MCG-Item"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (auto& l : kLayers)
    if (l.name == name) return l.layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  for (auto& l : kLayers)
    if (l.layer == layer) return std::string(l.name);
  return {};
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) mask |= MaskOf(NameToLayer(n));
  return mask;
}

}  // namespace scene3d
