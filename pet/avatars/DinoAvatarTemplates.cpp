/*
 * Turns the authored model data into scene objects for each species and age pair. Registration
 * only stores nine builder callbacks; the first one to run loads the data through Models, which
 * keeps the controllers and clothing materials for all later builds. BuildAvatar then assembles
 * the body, wires its parts to the avatar component by name and adds the clothes hidden, ready for
 * DinoAvatarBody to switch on. Names and numbers in the data must therefore match the tables and
 * member names used here.
 */
#include "pet/avatars/DinoAvatarTemplates.h"

#include <fmt/format.h>

#include "pet/avatars/DinoAvatarBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Renderer.h"
#include "platform/storage/Resources.h"

namespace pet {

namespace {

constexpr const char* kModelsPath = "models/DinoAvatars";
constexpr const char* TAG = "[DinoAvatarTemplates] ";

// A list with fewer than three numbers counts as absent and gives the fallback; extra numbers are
// ignored.
glm::vec3 Vec3(const std::vector<float>& v, glm::vec3 fallback) {
  return v.size() >= 3 ? glm::vec3(v[0], v[1], v[2]) : fallback;
}
// Three numbers are a colour with full alpha, so {0.5, 0.2, 0.1} becomes {0.5, 0.2, 0.1, 1}; fewer
// than three give opaque white.
glm::vec4 Vec4(const std::vector<float>& v) {
  if (v.size() >= 4) return {v[0], v[1], v[2], v[3]};
  if (v.size() == 3) return {v[0], v[1], v[2], 1.0f};
  return glm::vec4(1.0f);
}

// Everything the builders share, made once from the model data.
struct Built {
  std::shared_ptr<const DinoAvatarModels> models;
  scene3d::AnimatorControllerPtr home, battle, subway;
  // Indexed directly by item id, so ids missing from the data leave null entries.
  std::vector<scene3d::MaterialPtr> clothMaterials;  // by item id
};

// Returns null when the data cannot be loaded. The flag is set before the attempt, so a failed
// load is logged once and not retried; later calls return null at once.
const Built* Models() {
  static std::shared_ptr<Built> built;
  static bool tried = false;
  if (tried) return built.get();
  tried = true;
  auto models = storage::Resources::Load<DinoAvatarModels>(kModelsPath);
  if (!models) {
    engine::Log::Error(fmt::format("{}{} is missing or unreadable", TAG, kModelsPath));
    return nullptr;
  }
  built = std::make_shared<Built>();
  built->models = models;
  built->home = BuildAnimatorController(models->homeAnimator);
  built->battle = BuildAnimatorController(models->battleAnimator);
  built->subway = BuildAnimatorController(models->subwayAnimator);
  for (const ClothModel& c : models->clothes) {
    // The upper bound keeps one bad id from growing the list enormously, and the negative test
    // must precede the cast to size_t.
    if (c.item_id < 0 || c.item_id > 4096) continue;
    auto index = static_cast<size_t>(c.item_id);
    // Grows only as needed: ids 0 and then 3 give a list of four with nulls at 1 and 2. A repeated
    // id replaces the earlier material.
    if (built->clothMaterials.size() <= index) built->clothMaterials.resize(index + 1);
    auto material = std::make_shared<scene3d::Material>(c.material);
    material->SetMainColor(Vec4(c.color));
    built->clothMaterials[index] = material;
  }
  return built.get();
}

// Creates one drawable object of renderer type R under the parent. A material passed in is shared
// and the colour is then unused; without one, the object gets its own material in that colour.
template <class R>
engine::SceneObject* Primitive(const std::string& name, const std::string& model, const std::vector<float>& position,
                               const std::vector<float>& scale, const std::vector<float>& rotation,
                               const glm::vec4& color, engine::SceneObject* parent,
                               scene3d::MaterialPtr material = nullptr) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(Vec3(position, glm::vec3(0.0f)));
  if (rotation.size() >= 3) o->transform().SetLocalEulerAngles(Vec3(rotation, glm::vec3(0.0f)));
  o->transform().SetLocalScale(Vec3(scale, glm::vec3(1.0f)));
  auto* r = o->AddComponent<R>();
  r->modelId = model;
  if (!material) {
    material = std::make_shared<scene3d::Material>(name);
    material->SetMainColor(color);
  }
  r->SetSharedMaterial(std::move(material));
  return o;
}

// The kind text from the data selects the component class, and with it the SetItem override that
// will dress the model. An unknown kind gives null, which BuildAvatar must handle.
DinoAvatarBody* AddAvatar(engine::SceneObject& root, const std::string& kind) {
  if (kind == "TyrannosaurusAvatar") return root.AddComponent<TyrannosaurusAvatar>();
  if (kind == "BrachiosaurusAvatar") return root.AddComponent<BrachiosaurusAvatar>();
  if (kind == "TriceratopsAvatar") return root.AddComponent<TriceratopsAvatar>();
  engine::Log::Error(fmt::format("{}Unknown avatar kind {}", TAG, kind));
  return nullptr;
}

// Matches the part name against the members of the avatar's actual class. A name that fits none
// stays unwired, so no garment can hide it, though the object is still drawn.
void WireExtraPart(DinoAvatarBody& avatar, const std::string& name, engine::SceneObject* o) {
  if (auto* t = dynamic_cast<TyrannosaurusAvatar*>(&avatar)) {
    if (name == "bodyHead_spike1") t->bodyHead_spike1 = o;
    if (name == "bodyHead_spike2") t->bodyHead_spike2 = o;
    if (name == "bodyTorso_spike") t->bodyTorso_spike = o;
    if (name == "bodyTail_spike") t->bodyTail_spike = o;
  } else if (auto* b = dynamic_cast<BrachiosaurusAvatar*>(&avatar)) {
    if (name == "bodyHead_spike") b->bodyHead_spike = o;
    if (name == "body_back") b->body_back = o;
  } else if (auto* c = dynamic_cast<TriceratopsAvatar*>(&avatar)) {
    if (name == "bodyCrown") c->bodyCrown = o;
  }
}

// Assigns the object to the member with the same name through a pointer-to-member table, so a new
// base part needs a row here.
void WireBasePart(DinoAvatarBody& avatar, const std::string& name, engine::SceneObject* o) {
  struct Slot {
    const char* name;
    engine::Ref<engine::SceneObject> DinoAvatarBody::*member;
    // Marks the parts that DinoAvatarBody::SetItem may hide. These go into bodyParts so that
    // SetModelItems can show them again; a part that becomes hideable there must be marked here
    // too.
    bool hideable;
  };
  static const Slot kSlots[] = {
      {"bodyHead", &DinoAvatarBody::bodyHead, false},
      {"bodyTorso", &DinoAvatarBody::bodyTorso, true},
      {"bodyArms", &DinoAvatarBody::bodyArms, true},
      {"bodyHands", &DinoAvatarBody::bodyHands, false},
      {"bodyTail", &DinoAvatarBody::bodyTail, false},
      {"bodyLegs", &DinoAvatarBody::bodyLegs, true},
      {"bodyFeet", &DinoAvatarBody::bodyFeet, true},
      {"bodyTorso_part", &DinoAvatarBody::bodyTorso_part, false},
      {"bodyArms_part", &DinoAvatarBody::bodyArms_part, false},
      {"bodyLegs_part", &DinoAvatarBody::bodyLegs_part, false},
  };
  for (const Slot& s : kSlots) {
    if (name != s.name) continue;
    avatar.*(s.member) = o;
    if (s.hideable) avatar.bodyParts.emplace_back(o);
    return;
  }
}

void BuildAvatar(engine::SceneObject& root, const SpeciesModel& species, const AgeModel& age) {
  const Built* built = Models();
  if (!built) return;
  // Added before the avatar and started on the home controller, so that the avatar's Awake can
  // find the animator with GetComponent and record that controller as the home set.
  auto* animator = root.AddComponent<scene3d::Animator>(built->home);
  DinoAvatarBody* avatar = AddAvatar(root, species.avatar);
  auto* authoring = root.AddComponent<LoadDinoAvatar>();
  authoring->dinoType = static_cast<DinoType>(species.dinoType);
  authoring->dinoAge = static_cast<DinoAge>(age.dinoAge);
  // With an unknown avatar kind, the root keeps its animator and authoring data but gets no body.
  if (!avatar) return;
  avatar->dinoType = authoring->dinoType;
  avatar->dinoAge = authoring->dinoAge;
  avatar->_animator = animator;
  avatar->_battleAnimator = built->battle;
  avatar->_subwayAnimator = built->subway;

  engine::SceneObject* body = engine::SceneObject::Create("Body", &root);
  // The age scale sits on the body object. The clothes hang below it, so they grow with the body
  // and need no sizes per age.
  body->transform().SetLocalScale(glm::vec3(age.scale));
  for (const ModelPart& p : species.parts)
    WireBasePart(
        *avatar, p.name,
        Primitive<scene3d::SkinnedMeshRenderer>(p.name, p.model, p.position, p.scale, p.rotation, Vec4(p.color), body));
  for (const ModelPart& p : species.extraParts) {
    engine::SceneObject* o =
        Primitive<scene3d::SkinnedMeshRenderer>(p.name, p.model, p.position, p.scale, p.rotation, Vec4(p.color), body);
    WireExtraPart(*avatar, p.name, o);
    // Every extra part joins bodyParts, wired or not, so each dressing starts with all spikes,
    // plates and crowns visible.
    avatar->bodyParts.emplace_back(o);
  }

  engine::SceneObject* clothes = engine::SceneObject::Create("Clothes", body);
  const auto& list = built->models->clothes;
  for (const ClothModel& c : list) {
    // Skips the ids that Models left out, which also keeps the material lookup below within its
    // list.
    if (c.item_id < 0 || static_cast<size_t>(c.item_id) >= built->clothMaterials.size()) continue;
    auto index = static_cast<size_t>(c.item_id);
    // Both lists grow together, so an index valid for the models is valid for the materials. Gaps
    // stay null, and Wearable reports those ids as having no model.
    if (avatar->clothModelList.size() <= index) {
      avatar->clothModelList.resize(index + 1);
      avatar->clothMaterialList.resize(index + 1);
    }
    engine::SceneObject* o = Primitive<scene3d::SkinnedMeshRenderer>(
        c.name, c.model, c.position, c.scale, c.rotation, Vec4(c.color), clothes, built->clothMaterials[index]);
    // Clothes start hidden, so a freshly built model shows the bare body until it is dressed.
    o->SetActive(false);
    avatar->clothModelList[index] = o;
    avatar->clothMaterialList[index] = built->clothMaterials[index];
    authoring->clothModelNameList.push_back(c.name);
    authoring->clothMaterialNameList.push_back(c.material);
  }
}

}  // namespace

// Builds one layer from the model's lists. A trigger "emote_1" becomes a parameter and a
// transition from any state to the state "emote_1", so triggers and flags must share their state's
// exact name.
scene3d::AnimatorControllerPtr BuildAnimatorController(const AnimatorModel& model) {
  using scene3d::AnimatorConditionMode;
  using scene3d::AnimatorParameterType;
  auto controller = std::make_shared<scene3d::AnimatorController>();
  controller->name = model.name;
  for (const auto& t : model.triggers) controller->parameters.emplace_back(t, AnimatorParameterType::Trigger);
  for (const auto& b : model.bools) controller->parameters.emplace_back(b, AnimatorParameterType::Bool);
  scene3d::AnimatorLayer layer;
  layer.name = "Base Layer";
  layer.defaultState = model.defaultState;
  for (const auto& s : model.states) layer.states.emplace_back(s.name, s.length, s.loop);
  // Any-state transitions first: a trigger may interrupt any clip, its own included.
  for (const auto& t : model.triggers)
    layer.transitions.emplace_back("", t, std::vector<scene3d::AnimatorCondition>{{AnimatorConditionMode::If, t}},
                                   false, 1.0f, true);
  // Each flag needs two transitions: into its state from anywhere while set, and from that state
  // back to the default once cleared.
  for (const auto& b : model.bools) {
    layer.transitions.emplace_back("", b, std::vector<scene3d::AnimatorCondition>{{AnimatorConditionMode::If, b}});
    layer.transitions.emplace_back(b, model.defaultState,
                                   std::vector<scene3d::AnimatorCondition>{{AnimatorConditionMode::IfNot, b}});
  }
  // One-shot clips return to the default state without a condition when they end. States with
  // "death" in their name are left out, so they stay until a trigger or flag moves them on.
  for (const auto& s : model.states)
    if (!s.loop && s.name.find("death") == std::string::npos)
      layer.transitions.emplace_back(s.name, model.defaultState, std::vector<scene3d::AnimatorCondition>{}, true, 1.0f);
  controller->layers.push_back(std::move(layer));
  return controller;
}

// RegisterDinoAvatarTemplates spells out the same pattern itself, so the two must change together
// or lookups by this name will miss.
std::string DinoAvatarTemplateName(const SpeciesModel& species, const AgeModel& age) {
  return "DinoAvatar_" + species.name + "_" + age.name;
}

void RegisterDinoAvatarTemplates() {
  // The names are fixed by the asset registry; the data behind them is read
  // on the first build.
  static const char* kSpecies[] = {"Tyrannosaurus", "Brachiosaurus", "Triceratops"};
  // Positions in both arrays are the numbers looked up in the data: "DinoAvatar_Triceratops_Teen"
  // is built from the species with dinoType 2 and the age with dinoAge 1. Reordering either array
  // would attach names to the wrong models.
  static const char* kAges[] = {"Child", "Teen", "Adult"};
  for (int s = 0; s < 3; ++s)
    for (int a = 0; a < 3; ++a) {
      std::string name = std::string("DinoAvatar_") + kSpecies[s] + "_" + kAges[a];
      // The indices are captured by value because the builder runs after these loops have ended.
      engine::Engine::Get().RegisterTemplate(name, [s, a](engine::SceneObject& root) {
        const Built* built = Models();
        if (!built) return;
        const SpeciesModel* species = nullptr;
        const AgeModel* age = nullptr;
        // The search does not stop at a match, so the last of several entries with the same number
        // wins. The pointers refer into the data held by Models, which outlives the build.
        for (const auto& sp : built->models->species)
          if (sp.dinoType == s) species = &sp;
        for (const auto& ag : built->models->ages)
          if (ag.dinoAge == a) age = &ag;
        // Without a matching entry for both species and age, the root is left without any
        // components from here.
        if (!species || !age) {
          engine::Log::Error(fmt::format("{}No model data for species {} age {}", TAG, s, a));
          return;
        }
        BuildAvatar(root, *species, *age);
      });
    }
}

}  // namespace pet
