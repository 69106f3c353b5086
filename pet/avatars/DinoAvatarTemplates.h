#pragma once
// The dino model templates, built from the authored model data
// ("models/DinoAvatars"): one template per species and age stage, named as the
// asset registry lists them, each a body of primitives with the species'
// extra parts, every clothing model of the item table and the three animator
// sets.
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"
#include "platform/scene3d/AnimatorController.h"

namespace pet {

struct ModelPart {
  std::string name;
  std::string model;  // primitive: box, sphere, capsule, cylinder, cone
  std::vector<float> position;
  std::vector<float> scale;
  std::vector<float> color;
  std::vector<float> rotation;  // degrees; none when missing
  PET_JSON(name, model, position, scale, color, rotation)
};

struct SpeciesModel {
  int dinoType = 0;
  std::string name;
  std::string avatar;
  std::vector<ModelPart> parts;
  std::vector<ModelPart> extraParts;
  PET_JSON(dinoType, name, avatar, parts, extraParts)
};

struct AgeModel {
  int dinoAge = 0;
  std::string name;
  float scale = 1;
  PET_JSON(dinoAge, name, scale)
};

struct ClothModel {
  int item_id = 0;
  std::string name;
  std::string model;
  std::vector<float> position;
  std::vector<float> scale;
  std::string material;
  std::vector<float> color;
  std::vector<float> rotation;
  PET_JSON(item_id, name, model, position, scale, material, color, rotation)
};

struct AnimatorModelState {
  std::string name;
  float length = 1;
  bool loop = false;
  PET_JSON(name, length, loop)
};

// A set of states, each trigger leading to the state of its name from any
// state, each flag holding the state of its name while set; states that do
// not loop go back to the default state at their end.
struct AnimatorModel {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorModelState> states;
  std::vector<std::string> triggers;
  std::vector<std::string> bools;
  PET_JSON(name, defaultState, states, triggers, bools)
};

struct DinoAvatarModels {
  std::vector<SpeciesModel> species;
  std::vector<AgeModel> ages;
  std::vector<ClothModel> clothes;
  AnimatorModel homeAnimator;
  AnimatorModel battleAnimator;
  AnimatorModel subwayAnimator;
  ModelPart shadow;
  PET_JSON(species, ages, clothes, homeAnimator, battleAnimator, subwayAnimator, shadow)
};

scene3d::AnimatorControllerPtr BuildAnimatorController(const AnimatorModel& model);

// The template name of a species and age stage ("DinoAvatar_Triceratops_Teen").
std::string DinoAvatarTemplateName(const SpeciesModel& species, const AgeModel& age);

// Registers every dino model template with the current engine. The model data
// is read once, when the first template is built.
void RegisterDinoAvatarTemplates();

}  // namespace pet
