#pragma once
// Named layers of scene objects. The table is fixed: objects carry the layer
// number, cameras and queries select layers by mask.
#include <initializer_list>
#include <string>
#include <string_view>

namespace scene3d {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // -1 for a name that is not in the table.
  static int NameToLayer(std::string_view name);
  // Empty for a layer without a name.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int MaskOf(int layer) { return layer >= 0 && layer < kLayerCount ? (1 << layer) : 0; }
  static bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }

  static constexpr int kEverything = ~0;
  static constexpr int kNothing = 0;
};

}  // namespace scene3d
