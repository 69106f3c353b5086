#include "platform/display/Models.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

#include "platform/display/Pictures.h"

namespace display {

namespace {

std::unordered_map<std::string, Model>& Registered() {
  static std::unordered_map<std::string, Model> m;
  return m;
}

glm::vec4 ColorOf(const std::string& id) {
  SDL_Color c = PlaceholderColor(id);
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

bool Has(const std::string& id, const char* word) {
  std::string lower;
  for (char c : id) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(word) != std::string::npos;
}

constexpr glm::vec4 kWhite{0.93f, 0.95f, 0.97f, 1}, kInk{0.12f, 0.13f, 0.16f, 1}, kWood{0.58f, 0.38f, 0.22f, 1};

// The rooms' furniture by skin slot ("room_skin_<slot>_<look>"), standing on
// the floor with its front towards the camera (-z); the look's colour is the
// accent, so each skin reads as the same piece in another finish.
bool Furniture(int slot, glm::vec4 c, Model& m) {
  glm::vec4 dark = glm::vec4(glm::vec3(c) * 0.65f, 1.0f);
  auto add = [&m](Primitive p, glm::vec3 at, glm::vec3 size, glm::vec4 col, glm::vec3 rot = {}) {
    m.parts.push_back({p, at, size, rot, col});
  };
  switch (slot) {
    case 15:  // fridge: tall white body, freezer line, two handles
      add(Primitive::Box, {0, 1.2f, 0}, {1.0f, 2.4f, 0.8f}, kWhite);
      add(Primitive::Box, {0, 1.65f, -0.41f}, {1.0f, 0.04f, 0.02f}, dark);
      add(Primitive::Box, {0.36f, 2.0f, -0.43f}, {0.06f, 0.4f, 0.05f}, dark);
      add(Primitive::Box, {0.36f, 1.05f, -0.43f}, {0.06f, 0.7f, 0.05f}, dark);
      return true;
    case 13:  // kitchen counter: cupboard doors under a worktop
      add(Primitive::Box, {0, 0.35f, 0}, {1.3f, 0.7f, 0.7f}, c);
      add(Primitive::Box, {0, 0.72f, -0.02f}, {1.4f, 0.06f, 0.78f}, kWhite);
      add(Primitive::Box, {0, 0.35f, -0.36f}, {0.03f, 0.58f, 0.02f}, dark);
      for (float x : {-0.12f, 0.12f}) add(Primitive::Sphere, {x, 0.48f, -0.38f}, {0.07f, 0.07f, 0.07f}, kInk);
      return true;
    case 16:  // ice machine: body, window of ice cream, dome on top
      add(Primitive::Box, {0, 0.7f, 0}, {0.9f, 1.4f, 0.7f}, c);
      add(Primitive::Box, {0, 0.95f, -0.36f}, {0.6f, 0.45f, 0.02f}, {0.75f, 0.9f, 1.0f, 1});
      add(Primitive::Sphere, {0, 1.45f, 0}, {0.7f, 0.45f, 0.6f}, {1.0f, 0.78f, 0.86f, 1});
      add(Primitive::Cylinder, {0, 0.45f, -0.38f}, {0.12f, 0.12f, 0.12f}, dark, {90, 0, 0});
      return true;
    case 24:  // bath: white tub on feet with water and a tap
      add(Primitive::Box, {0, 0.4f, 0}, {1.9f, 0.6f, 0.9f}, kWhite);
      add(Primitive::Box, {0, 0.71f, 0}, {1.7f, 0.04f, 0.7f}, {0.45f, 0.75f, 0.95f, 1});
      for (float x : {-0.8f, 0.8f})
        for (float z : {-0.35f, 0.35f}) add(Primitive::Sphere, {x, 0.06f, z}, {0.14f, 0.14f, 0.14f}, c);
      add(Primitive::Cylinder, {0.85f, 0.9f, 0}, {0.08f, 0.4f, 0.08f}, {0.7f, 0.72f, 0.76f, 1});
      return true;
    case 25:  // toilet: bowl, seat in the accent colour, tank behind
      add(Primitive::Cylinder, {0, 0.22f, 0}, {0.6f, 0.45f, 0.7f}, kWhite);
      add(Primitive::Cylinder, {0, 0.47f, 0}, {0.66f, 0.06f, 0.76f}, c);
      add(Primitive::Box, {0, 0.8f, 0.33f}, {0.62f, 0.7f, 0.25f}, kWhite);
      add(Primitive::Box, {0.2f, 1.1f, 0.3f}, {0.12f, 0.05f, 0.08f}, {0.7f, 0.72f, 0.76f, 1});
      return true;
    case 35:  // arcade machine: cabinet, screen, control desk with stick and buttons
      add(Primitive::Box, {0, 1.0f, 0}, {1.0f, 2.0f, 0.8f}, c);
      add(Primitive::Box, {0, 1.5f, -0.41f}, {0.75f, 0.55f, 0.02f}, {0.12f, 0.2f, 0.35f, 1});
      add(Primitive::Box, {0, 1.05f, -0.5f}, {1.0f, 0.1f, 0.35f}, dark);
      add(Primitive::Cylinder, {-0.2f, 1.17f, -0.52f}, {0.05f, 0.16f, 0.05f}, kInk);
      add(Primitive::Sphere, {-0.2f, 1.27f, -0.52f}, {0.12f, 0.12f, 0.12f}, {0.9f, 0.2f, 0.2f, 1});
      add(Primitive::Sphere, {0.15f, 1.12f, -0.55f}, {0.09f, 0.06f, 0.09f}, {1.0f, 0.85f, 0.2f, 1});
      add(Primitive::Sphere, {0.3f, 1.12f, -0.5f}, {0.09f, 0.06f, 0.09f}, {0.3f, 0.7f, 1.0f, 1});
      add(Primitive::Box, {0, 1.95f, -0.41f}, {1.0f, 0.2f, 0.02f}, {1.0f, 0.85f, 0.3f, 1});  // marquee
      return true;
    case 36:  // wardrobe: two wooden doors with knobs, on a plinth
      add(Primitive::Box, {0, 1.15f, 0}, {1.4f, 2.2f, 0.7f},
          glm::vec4(glm::vec3(kWood) * 0.6f + glm::vec3(c) * 0.4f, 1));
      add(Primitive::Box, {0, 1.15f, -0.36f}, {0.03f, 2.1f, 0.02f}, kInk);
      for (float x : {-0.1f, 0.1f})
        add(Primitive::Sphere, {x, 1.15f, -0.38f}, {0.08f, 0.08f, 0.08f}, {0.9f, 0.8f, 0.4f, 1});
      add(Primitive::Box, {0, 0.03f, 0}, {1.5f, 0.06f, 0.75f}, dark);
      return true;
    case 14:
    case 26:  // tables: a top on four legs
      add(Primitive::Box, {0, 0.8f, 0}, {1.4f, 0.08f, 0.8f}, c);
      for (float x : {-0.6f, 0.6f})
        for (float z : {-0.3f, 0.3f}) add(Primitive::Box, {x, 0.4f, z}, {0.08f, 0.8f, 0.08f}, dark);
      return true;
    case 34:  // chair: seat, back, legs
      add(Primitive::Box, {0, 0.5f, 0}, {0.7f, 0.08f, 0.7f}, c);
      add(Primitive::Box, {0, 0.95f, 0.32f}, {0.7f, 0.85f, 0.08f}, c);
      for (float x : {-0.3f, 0.3f})
        for (float z : {-0.3f, 0.3f}) add(Primitive::Box, {x, 0.25f, z}, {0.07f, 0.5f, 0.07f}, dark);
      return true;
    case 23:
    case 33:  // carpets
      add(Primitive::Cylinder, {0, 0.01f, 0}, {2.2f, 0.02f, 1.4f}, c);
      return true;
    default: return false;
  }
}

Model MadeFrom(const std::string& id) {
  glm::vec4 c = ColorOf(id);
  glm::vec4 dark = glm::vec4(glm::vec3(c) * 0.7f, 1.0f);
  Model m;
  // The plain primitives by name, at unit size: the avatars and eggs build
  // their bodies from them and size them by their transforms.
  static const std::pair<const char*, Primitive> kUnit[] = {
      {"sphere", Primitive::Sphere}, {"capsule", Primitive::Capsule}, {"cylinder", Primitive::Cylinder},
      {"box", Primitive::Box},       {"cube", Primitive::Box},        {"cone", Primitive::Cone}};
  for (const auto& [name, shape] : kUnit)
    if (id == name) {
      m.parts.push_back({shape, {0, 0, 0}, {1, 1, 1}, {}, glm::vec4(1.0f)});
      return m;
    }
  if (id == "egg_shell") {
    // A unit shell with darker spots; the egg's material gives the colour.
    m.parts.push_back({Primitive::Sphere, {0, 0, 0}, {1, 1, 1}, {}, glm::vec4(1.0f)});
    // Spots all round, sitting just proud of the shell, so every side shows some.
    for (int i = 0; i < 10; ++i) {
      float a = 2.4f * i, y = -0.32f + 0.07f * i;
      float r = std::sqrt(std::max(0.0f, 0.25f - y * y)) * 1.02f;
      m.parts.push_back({Primitive::Sphere,
                         {r * std::cos(a), y, r * std::sin(a)},
                         {0.16f, 0.13f, 0.16f},
                         {},
                         {0.55f, 0.5f, 0.45f, 1}});
    }
    return m;
  }
  if (id == "egg_shards") {
    // Pieces of a broken shell lying in a ring, tipped this way and that.
    for (int i = 0; i < 7; ++i) {
      float a = 0.9f * i;
      m.parts.push_back({Primitive::Cone, {0.5f * std::cos(a), 0.06f, 0.5f * std::sin(a)}, {0.2f, 0.14f, 0.16f},
                         {25.0f * (i % 3) - 25.0f, 50.0f * i, 30.0f - 20.0f * (i % 4)}, {0.96f, 0.94f, 0.86f, 1}});
    }
    return m;
  }
  if (id.rfind("room_skin_", 0) == 0) {
    int slot = std::atoi(id.c_str() + 10);
    if (Furniture(slot, c, m)) return m;
  }
  if (Has(id, "egg")) {
    m.parts.push_back({Primitive::Sphere, {0, 0.6f, 0}, {0.8f, 1.1f, 0.8f}, {}, glm::vec4(0.96f, 0.93f, 0.82f, 1)});
    m.parts.push_back({Primitive::Sphere, {0.22f, 0.75f, -0.25f}, {0.18f, 0.18f, 0.18f}, {}, c});
  } else if (Has(id, "dino") || Has(id, "pet")) {
    m.parts.push_back({Primitive::Capsule, {0, 0.7f, 0}, {0.7f, 1.0f, 0.7f}, {}, c});        // body
    m.parts.push_back({Primitive::Sphere, {0, 1.45f, -0.15f}, {0.55f, 0.5f, 0.6f}, {}, c});  // head
    m.parts.push_back({Primitive::Sphere, {0.13f, 1.55f, -0.42f}, {0.1f, 0.1f, 0.1f}, {}, {0.1f, 0.1f, 0.1f, 1}});
    m.parts.push_back({Primitive::Sphere, {-0.13f, 1.55f, -0.42f}, {0.1f, 0.1f, 0.1f}, {}, {0.1f, 0.1f, 0.1f, 1}});
    m.parts.push_back({Primitive::Cylinder, {0, 0.45f, 0.5f}, {0.22f, 0.7f, 0.22f}, {70, 0, 0}, dark});  // tail
    m.parts.push_back({Primitive::Cylinder, {0.2f, 0.15f, 0}, {0.2f, 0.3f, 0.2f}, {}, dark});
    m.parts.push_back({Primitive::Cylinder, {-0.2f, 0.15f, 0}, {0.2f, 0.3f, 0.2f}, {}, dark});
  } else if (Has(id, "stage")) {
    // A low round podium the model stands on.
    m.parts.push_back({Primitive::Cylinder, {0, -0.06f, 0}, {2.2f, 0.12f, 2.2f}, {}, {0.85f, 0.88f, 0.95f, 1}});
    m.parts.push_back({Primitive::Cylinder, {0, -0.14f, 0}, {2.4f, 0.06f, 2.4f}, {}, dark});
  } else if (Has(id, "room_floor")) {
    // Reaching under the camera, so the floor fills the lower screen.
    m.parts.push_back({Primitive::Box, {0, -0.05f, -4}, {14, 0.1f, 14}, {}, {0.75f, 0.62f, 0.45f, 1}});
  } else if (Has(id, "room_wall")) {
    m.parts.push_back({Primitive::Box, {0, 2.5f, 3}, {14, 5, 0.1f}, {}, c});
  } else if (Has(id, "room_backdrop")) {
    m.parts.push_back({Primitive::Box, {0, 4, 6}, {40, 20, 0.1f}, {}, dark});
  } else if (Has(id, "room_skin")) {
    // A piece of furniture standing on the floor.
    m.parts.push_back({Primitive::Box, {0, 0.6f, 0}, {1.2f, 1.2f, 0.8f}, {}, c});
  } else if (Has(id, "room")) {
    m.parts.push_back({Primitive::Box, {0, -0.05f, 0}, {8, 0.1f, 6}, {}, {0.75f, 0.62f, 0.45f, 1}});  // floor
    m.parts.push_back({Primitive::Box, {0, 2.5f, 3}, {8, 5, 0.1f}, {}, c});                           // back wall
    m.parts.push_back({Primitive::Box, {-4, 2.5f, 0}, {0.1f, 5, 6}, {}, dark});                       // side walls
    m.parts.push_back({Primitive::Box, {4, 2.5f, 0}, {0.1f, 5, 6}, {}, dark});
  } else {
    m.parts.push_back({Primitive::Box, {0, 0, 0}, {1, 1, 1}, {}, c});
  }
  return m;
}

void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  m.vertices.insert(m.vertices.end(), {a, b, c, a, c, d});
}

Mesh MakeBox() {
  Mesh m;
  glm::vec3 p[8];
  for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
  AddQuad(m, p[0], p[2], p[3], p[1]);  // -z
  AddQuad(m, p[4], p[5], p[7], p[6]);  // +z
  AddQuad(m, p[0], p[4], p[6], p[2]);  // -x
  AddQuad(m, p[1], p[3], p[7], p[5]);  // +x
  AddQuad(m, p[0], p[1], p[5], p[4]);  // -y
  AddQuad(m, p[2], p[6], p[7], p[3]);  // +y
  return m;
}

// A surface of revolution around y: profile points (radius, height).
Mesh Revolve(const std::vector<glm::vec2>& profile, int sides) {
  Mesh m;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < sides; ++s) {
      float a0 = glm::two_pi<float>() * s / sides, a1 = glm::two_pi<float>() * (s + 1) / sides;
      auto at = [&](const glm::vec2& pr, float a) { return glm::vec3(pr.x * std::cos(a), pr.y, pr.x * std::sin(a)); };
      glm::vec3 p00 = at(profile[i], a0), p01 = at(profile[i], a1), p10 = at(profile[i + 1], a0),
                p11 = at(profile[i + 1], a1);
      if (profile[i].x > 1e-5f) m.vertices.insert(m.vertices.end(), {p00, p10, p01});
      if (profile[i + 1].x > 1e-5f) m.vertices.insert(m.vertices.end(), {p01, p10, p11});
    }
  }
  return m;
}

Mesh MakeSphere() {
  std::vector<glm::vec2> profile;
  const int rings = 8;
  for (int i = 0; i <= rings; ++i) {
    float a = glm::pi<float>() * i / rings;
    profile.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
  }
  return Revolve(profile, 12);
}

Mesh MakeCapsule() {
  // Unit height: hemispheres of radius 0.5 squeezed into the ends.
  std::vector<glm::vec2> profile;
  const int half = 4;
  for (int i = 0; i <= half; ++i) {
    float a = glm::half_pi<float>() * i / half;
    profile.push_back({0.5f * std::sin(a), -0.5f + 0.25f * (1 - std::cos(a))});
  }
  for (int i = 0; i <= half; ++i) {
    float a = glm::half_pi<float>() * i / half;
    profile.push_back({0.5f * std::cos(a), 0.25f + 0.25f * std::sin(a)});
  }
  return Revolve(profile, 12);
}

Mesh MakeCylinder() { return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, 12); }

Mesh MakeCone() { return Revolve({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, 12); }

}  // namespace

void RegisterModel(const std::string& id, Model model) { Registered()[id] = std::move(model); }

const Model& ModelFor(const std::string& id) {
  auto& reg = Registered();
  auto it = reg.find(id);
  if (it == reg.end()) it = reg.emplace(id, MadeFrom(id)).first;
  return it->second;
}

const Mesh& MeshFor(Primitive shape) {
  static const Mesh box = MakeBox(), sphere = MakeSphere(), capsule = MakeCapsule(), cylinder = MakeCylinder(),
                    cone = MakeCone();
  switch (shape) {
    case Primitive::Sphere: return sphere;
    case Primitive::Capsule: return capsule;
    case Primitive::Cylinder: return cylinder;
    case Primitive::Cone: return cone;
    default: return box;
  }
}

}  // namespace display
