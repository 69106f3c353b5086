#pragma once
// Tweens of the engine's, the UI's and the 3D scene's own values. Each sets
// its target, so Kill(target), IsTweening(target) etc. find it and it ends
// untouched when the target is destroyed. A rect transform and its object's
// transform are one target (both are "the transform" of a UI object).
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace tween {

template <>
struct TargetAlias<ui::RectTransform> {
  static const engine::Transform& Of(const ui::RectTransform& r) { return r.transform(); }
};

enum class RotateMode {
  Fast,           // the shortest way to the end angles
  FastBeyond360,  // angle by angle, whole turns included (-1000 turns almost three times)
};

// --- transforms (relative with SetRelative) ---
Tween Move(engine::Transform& t, glm::vec3 to, float duration);
Tween MoveX(engine::Transform& t, float to, float duration);
Tween MoveY(engine::Transform& t, float to, float duration);
Tween MoveZ(engine::Transform& t, float to, float duration);
Tween LocalMove(engine::Transform& t, glm::vec3 to, float duration);
Tween LocalMoveX(engine::Transform& t, float to, float duration);
Tween LocalMoveY(engine::Transform& t, float to, float duration);
Tween LocalMoveZ(engine::Transform& t, float to, float duration);
Tween Scale(engine::Transform& t, glm::vec3 to, float duration);
Tween Scale(engine::Transform& t, float to, float duration);
Tween ScaleX(engine::Transform& t, float to, float duration);
Tween ScaleY(engine::Transform& t, float to, float duration);
Tween ScaleZ(engine::Transform& t, float to, float duration);
// Euler degrees. A relative rotation always turns by the given angles.
Tween Rotate(engine::Transform& t, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(engine::Transform& t, glm::vec3 to, float duration, RotateMode mode = RotateMode::Fast);

// --- shakes: around the start value, back on it at the end ---
// vibrato: direction changes per second; randomness: 0..180 degrees of
// deviation from the opposite of the last direction; snapping: whole units;
// fadeOut: the strength falls to 0 over the shake.
Tween ShakePosition(engine::Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(engine::Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeScale(engine::Transform& t, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(engine::Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeAnchorPos(ui::RectTransform& r, float duration, glm::vec2 strength, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
Tween ShakeAnchorPos(ui::RectTransform& r, float duration, float strength = 100, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);

// --- UI ---
Tween AnchorPos(ui::RectTransform& r, glm::vec2 to, float duration);
Tween AnchorPosX(ui::RectTransform& r, float to, float duration);
Tween AnchorPosY(ui::RectTransform& r, float to, float duration);
Tween Color(ui::Graphic& g, glm::vec4 to, float duration);  // images and texts
Tween Fade(ui::Graphic& g, float alpha, float duration);
Tween FillAmount(ui::Image& i, float to, float duration);
Tween Fade(ui::CanvasGroup& g, float alpha, float duration);

// --- 3D scene ---
// The renderer's own material (Renderer::material()).
Tween MaterialColor(scene3d::Renderer& r, glm::vec4 to, float duration, const std::string& property = "_Color");
Tween MaterialFloat(scene3d::Renderer& r, float to, float duration, const std::string& property);
Tween MaterialFade(scene3d::Renderer& r, float alpha, float duration, const std::string& property = "_Color");
Tween Color(scene3d::SpriteRenderer& s, glm::vec4 to, float duration);
Tween Fade(scene3d::SpriteRenderer& s, float alpha, float duration);
Tween OrthoSize(scene3d::Camera& c, float to, float duration);
Tween FieldOfView(scene3d::Camera& c, float to, float duration);

}  // namespace tween
