#pragma once
// One camera configuration per screen shape, and the choice of the one for
// the device. The shipped asset is resource "assets/EnvironmentConfig".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/json/JsonRecord.h"

struct ConfigVector2 {
  float x = 0, y = 0;
  glm::vec2 vec() const { return {x, y}; }
  PET_JSON(x, y)
};

struct ConfigVector3 {
  float x = 0, y = 0, z = 0;
  glm::vec3 vec() const { return {x, y, z}; }
  PET_JSON(x, y, z)
};

struct AspectRatio {
  std::string aspectRatio = "16x9";
  // x: the room camera's orthographic size at home, y: in decoration mode.
  ConfigVector2 zoom;
  ConfigVector3 homeCameraPos;
  ConfigVector3 selectionCameraPos;
  ConfigVector3 selectionCameraRot;  // Euler degrees
  PET_JSON(aspectRatio, zoom, homeCameraPos, selectionCameraPos, selectionCameraRot)
};

struct EnvironmentConfigSO {
  std::vector<AspectRatio> aspectRatioConfigList;
  PET_JSON(aspectRatioConfigList)

  static constexpr const char* kFallbackKey = "16x9";

  // The key of the device's screen shape.
  static std::string GetScreenAspectRatio();
  // The key of a screen shape given as height / width.
  static std::string AspectRatioKey(float heightOverWidth);
  static std::string AspectRatioKey(int width, int height);
  // The first entry with exactly that key, or nullptr.
  const AspectRatio* GetAspectRatioConfig(const std::string& key) const;
  const AspectRatio* GetAspectRatioConfig() const { return GetAspectRatioConfig(GetScreenAspectRatio()); }
  AspectRatio* GetAspectRatioConfig(const std::string& key) {
    return const_cast<AspectRatio*>(std::as_const(*this).GetAspectRatioConfig(key));
  }
  // The entry for the key; an asset lacking it gives its "16x9" entry (one
  // log line), then its first entry, then a built-in one, so the cameras
  // always have a configuration.
  AspectRatio ConfigFor(const std::string& key) const;

  // The shipped asset; an empty one (logged) when it is missing.
  static std::shared_ptr<const EnvironmentConfigSO> LoadFromResources();
};
