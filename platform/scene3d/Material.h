#pragma once
// A material: a name and the named float and colour properties a shader reads.
// Renderers share materials; Renderer::material() makes the renderer's own copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace scene3d {

class Material {
 public:
  explicit Material(std::string name = "") : name(std::move(name)) {}
  std::string name;

  void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  // 0 for a property that was never set.
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& value) { colors_[std::string(property)] = value; }
  // Opaque black for a property that was never set.
  glm::vec4 GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // The main colour, "_Color".
  // The main texture (a picture id) and its scroll, for materials that draw one.
  std::string mainTexture;
  glm::vec2 mainTextureOffset{0.0f};

  glm::vec4 color() const { return HasProperty("_Color") ? GetColor("_Color") : glm::vec4(1.0f); }
  void SetMainColor(const glm::vec4& c) { SetColor("_Color", c); }

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, glm::vec4, std::less<>>& colors() const { return colors_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace scene3d
