/*
 * Builds the egg template and drives the look of an egg made from it. BuildEgg puts the animator
 * and EggAvatar on the root, with the shell and two effect objects below, and fills the material
 * list. Init picks a material by chest row and resets colour, cracks and rays; SetTap then
 * advances the cracks, and Open plays the finish. These setters write to the material the renderer
 * holds at that moment, so a look has to be chosen first. Motion goes through animator triggers
 * named after the states.
 */
#include "pet/avatars/EggAvatar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/tables/TSV.h"
#include "pet/avatars/DinoAvatarTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/ParticleSystem.h"

namespace {
constexpr const char* kTemplateName = "EggAvatar";
constexpr float kRaysVisible = -0.01f;
constexpr float kRaysHidden = 0.0f;
}  // namespace

scene3d::Material* EggAvatar::material() const {
  scene3d::SkinnedMeshRenderer* renderer = _meshRenderer.get();
  return renderer ? renderer->sharedMaterial().get() : nullptr;
}

void EggAvatar::OnEnable() { Bind(); }

void EggAvatar::Bind() {
  _meshRenderer = gameObject().GetComponentInChildren<scene3d::SkinnedMeshRenderer>(true);
  _animator = GetComponent<scene3d::Animator>();
}

// The wiggle loop of the home model runs on the controller, but the egg's own
// delayed steps must not outlive its showing.
void EggAvatar::OnDisable() { CancelInvoke(); }

// An unknown chest leaves the egg as it was. The material is set before colour, cracks and rays,
// because those setters write to whatever material() returns; called earlier, they would change
// the former look.
void EggAvatar::Init(int chestID) {
  const chest_tsv* row = TSV::Data().chests.Find(chestID);
  if (!row) return;
  // A look may be set before the model is first shown.
  if (!_meshRenderer) Bind();
  _eggID = row->chest_sprite;
  // The list may be shorter than the fallback needs, hence the second size check below: with 4
  // materials, look 5 is skipped and the renderer keeps what it has.
  if (_eggID < 0 || static_cast<size_t>(_eggID) >= eggMaterialList.size()) _eggID = kFallbackLook;
  if (scene3d::SkinnedMeshRenderer* renderer = _meshRenderer.get();
      renderer && static_cast<size_t>(_eggID) < eggMaterialList.size())
    renderer->SetSharedMaterial(eggMaterialList[static_cast<size_t>(_eggID)]);
  SetRarityColor(row->chest_tier);
  PlayStayAnim();
  SetCracks(0);
  SetInsideRays(false);
  SetOutsideRays(false);
}

void EggAvatar::InitDinoEgg() {
  Init(0);
  if (engine::SceneObject* particle = openParticle.get()) {
    engine::Transform& t = particle->transform();
    t.SetLocalPosition({0.57f, 0.7f, 0.05f});
    t.SetLocalEulerAngles({-90.0f, 0.0f, -100.0f});
    t.SetLocalScale(glm::vec3(0.7f));
  }
}

void EggAvatar::SetRarityColor(int rarity) {
  scene3d::Material* m = material();
  if (!m) return;
  switch (rarity) {
    case 0: m->SetColor("_CracksColor", _common_ray_color); break;
    case 1: m->SetColor("_CracksColor", _rare_ray_color); break;
    case 2: m->SetColor("_CracksColor", _epic_ray_color); break;
    default: break;
  }
}

void EggAvatar::SetCracks(int value) {
  // Valid stages are 0 to 5; others change nothing, which SetTap relies on. Stage 4, for example,
  // writes 0.65.
  if (value < 0 || static_cast<size_t>(value) >= _eggCracksValue.size()) return;
  if (scene3d::Material* m = material()) m->SetFloat("_Cracks", _eggCracksValue[static_cast<size_t>(value)]);
}

// Turning one kind of rays on hides the other, while turning it off leaves the other alone; Init
// therefore calls both setters with false.
void EggAvatar::SetInsideRays(bool enable) {
  scene3d::Material* m = material();
  if (!m) return;
  if (enable) {
    m->SetFloat("_InsideRaysVis", kRaysVisible);
    m->SetFloat("_OutsideRaysVis", kRaysHidden);
  } else {
    m->SetFloat("_InsideRaysVis", kRaysHidden);
  }
}

void EggAvatar::SetOutsideRays(bool enable) {
  scene3d::Material* m = material();
  if (!m) return;
  if (enable) {
    m->SetFloat("_OutsideRaysVis", kRaysVisible);
    m->SetFloat("_InsideRaysVis", kRaysHidden);
  } else {
    m->SetFloat("_OutsideRaysVis", kRaysHidden);
  }
}

// The last three taps have stages of their own; a second stage out of range
// is ignored, so the first one stays.
void EggAvatar::SetTap(int tapsLeft, int tapsToCrack) {
  SetOutsideRays(true);
  // With tapsToCrack 5, taps left of 5, 4, 3, 2 and 1 end on stages 0, 1, 2, 3 and 4, so the crack
  // amount climbs from -0.1 to 0.65. With 3 to crack and 3 left, stage 0 replaces stage 1.
  switch (tapsLeft) {
    case 1: SetCracks(4); break;
    case 3:
      SetCracks(1);
      SetCracks(tapsToCrack - 3);
      break;
    case 2:
      SetCracks(2);
      SetCracks(tapsToCrack - 2);
      break;
    default: SetCracks(tapsToCrack - tapsLeft); break;
  }
}

// Works without taps before it, as it sets the crack stage itself. The inside rays replace the
// outside ones that SetTap turned on.
void EggAvatar::Open() {
  SetCracks(4);
  PlayOpenParticle();
  PlayCrackAnim();
  if (engine::SceneObject* shell = crackedParticle.get()) shell->SetActive(true);
  SetInsideRays(true);
}

void EggAvatar::PlayOpenParticle() {
  engine::SceneObject* particle = openParticle.get();
  if (!particle) return;
  // The burst is built inactive and with playOnAwake off, so it needs the activation and then an
  // explicit Play.
  particle->SetActive(true);
  if (auto* system = particle->GetComponent<scene3d::ParticleSystem>()) system->Play();
}

void EggAvatar::Trigger(const char* name) {
  scene3d::Animator* animator = _animator.get();
  if (!animator) return;
  animator->SetEnabled(true);
  animator->SetTrigger(name);
}

void EggAvatar::PlayStayAnim() { Trigger("egg_stay"); }
void EggAvatar::PlayWiggleAnim() { Trigger("egg_wiggle"); }
void EggAvatar::PlayCrackAnim() { Trigger("egg_break"); }

namespace pet {

namespace {

scene3d::AnimatorControllerPtr EggAnimator() {
  // Built on first use and then shared. Each trigger name has to equal the string a Play method
  // passes to Trigger.
  static scene3d::AnimatorControllerPtr controller = [] {
    AnimatorModel model;
    model.name = "EggAnimator";
    model.defaultState = "egg_stay";
    model.states = {{"egg_stay", 1.0f, true}, {"egg_wiggle", 0.6f, false}, {"egg_break", 1.0f, true}};
    model.triggers = {"egg_stay", "egg_wiggle", "egg_break"};
    return BuildAnimatorController(model);
  }();
  return controller;
}

// As many looks as the chest table has pictures, and at least the fallback.
size_t LookCount() {
  // Starting at the fallback gives at least 6 looks. A highest picture of 8 gives 9, as pictures
  // count from 0. The cap bounds the list at 1025 materials; Init uses the fallback for pictures
  // beyond it.
  int highest = EggAvatar::kFallbackLook;
  for (const chest_tsv& row : TSV::Data().chests) highest = std::max(highest, row.chest_sprite);
  return static_cast<size_t>(std::min(highest, 1024)) + 1;
}

void BuildEgg(engine::SceneObject& root) {
  root.AddComponent<scene3d::Animator>(EggAnimator());
  engine::SceneObject* shell = engine::SceneObject::Create("Egg", &root);
  shell->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
  shell->transform().SetLocalScale({0.8f, 1.0f, 0.8f});
  auto* renderer = shell->AddComponent<scene3d::SkinnedMeshRenderer>();
  renderer->modelId = "egg_shell";  // an upright spotted shell, coloured by the egg's material

  engine::SceneObject* burst = engine::SceneObject::Create("OpenParticle", &root);
  auto* system = burst->AddComponent<scene3d::ParticleSystem>();
  system->playOnAwake = false;
  system->loop = false;
  system->duration = 1.0f;
  burst->SetActive(false);
  engine::SceneObject* cracked = engine::SceneObject::Create("CrackedParticle", &root);
  cracked->AddComponent<scene3d::MeshRenderer>()->modelId = "egg_shards";  // the broken shell round its foot
  cracked->SetActive(false);

  // Added after the animator and the shell renderer, so that Bind can find both when it runs.
  auto* egg = root.AddComponent<EggAvatar>();
  const size_t looks = LookCount();
  egg->eggMaterialList.reserve(looks);
  for (size_t i = 0; i < looks; ++i) {
    auto m = std::make_shared<scene3d::Material>(fmt::format("egg_{}", i));
    // Spread the looks over the colour wheel so neighbours differ.
    const float hue = std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
    // Look 2 has hue 0.236, which gives about 0.69, 0.83, 0.88; the colour channels stay between
    // 0.5 and 1.
    m->SetMainColor({0.6f + 0.4f * hue, 0.9f - 0.3f * hue, 0.5f + 0.5f * (1.0f - hue), 1.0f});
    egg->eggMaterialList.push_back(std::move(m));
  }
  renderer->SetSharedMaterial(egg->eggMaterialList.front());
  egg->openParticle = burst;
  egg->crackedParticle = cracked;
}

}  // namespace

void RegisterEggAvatarTemplate() { engine::Engine::Get().RegisterTemplate(kTemplateName, BuildEgg); }

}  // namespace pet
