#pragma once
// What a renderer's model id looks like on screen: a few coloured primitives
// in the model's own space (one unit is one world unit at scale 1). Ids with
// no registered model get a shape from their name ("egg", "dino", "room"),
// anything else a box in a colour of its own. A scaled sphere is an
// ellipsoid; the cone stands on its base with its tip up (+y).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace display {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone };

struct ModelPart {
  Primitive shape = Primitive::Box;
  glm::vec3 position{0.0f};
  glm::vec3 size{1.0f};      // full extents
  glm::vec3 rotation{0.0f};  // degrees
  glm::vec4 color{1.0f};
};

struct Model {
  std::vector<ModelPart> parts;
};

void RegisterModel(const std::string& id, Model model);
// The registered model, else the one made from the id.
const Model& ModelFor(const std::string& id);

// A primitive's triangles around the origin, unit extents.
struct Mesh {
  std::vector<glm::vec3> vertices;  // three per triangle
};
const Mesh& MeshFor(Primitive shape);

}  // namespace display
