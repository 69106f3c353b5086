#pragma once
// The egg model of dino eggs at home and of chests in the chest popup: one
// look per chest picture, cracks in stages as taps come in, light rays from
// inside or outside, and the opening burst.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Renderer.h"

class EggAvatar : public engine::Component, public EggModel {
 public:
  // One material per egg look, indexed by a chest row's picture.
  std::vector<scene3d::MaterialPtr> eggMaterialList;
  engine::Ref<scene3d::SkinnedMeshRenderer> _meshRenderer;
  engine::Ref<scene3d::Animator> _animator;
  engine::Ref<engine::SceneObject> openParticle, crackedParticle;
  int _eggID = 0;
  // The shader's crack amount per stage.
  std::vector<float> _eggCracksValue{-0.1f, 0.0f, 0.4f, 0.5f, 0.65f, 1.0f};
  glm::vec4 _common_ray_color{1.0f}, _rare_ray_color{0.3f, 0.6f, 1.0f, 1.0f}, _epic_ray_color{0.8f, 0.3f, 1.0f, 1.0f};

  // The look used when a chest's picture has no material.
  static constexpr int kFallbackLook = 5;
  static constexpr const char* TAG = "[EggAvatar] ";

  void Init(int chestID);
  void InitDinoEgg() override;
  void SetRarityColor(int rarity);
  void SetCracks(int value);
  void SetInsideRays(bool enable);
  void SetOutsideRays(bool enable);
  void SetTap(int tapsLeft, int tapsToCrack);
  void Open();
  void PlayOpenParticle() override;
  void PlayStayAnim();
  void PlayWiggleAnim() override;
  void PlayCrackAnim();

  // The material the look writes to; null before a look is set.
  scene3d::Material* material() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind();
  void Trigger(const char* name);
};

namespace pet {
// The egg template under the asset registry's name for it ("EggAvatar").
void RegisterEggAvatarTemplate();
}  // namespace pet
