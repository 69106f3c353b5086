#include "platform/scene3d/Material.h"

namespace scene3d {

float Material::GetFloat(std::string_view p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetColor(std::string_view p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : it->second;
}

bool Material::HasProperty(std::string_view p) const { return floats_.count(p) != 0 || colors_.count(p) != 0; }

}  // namespace scene3d
