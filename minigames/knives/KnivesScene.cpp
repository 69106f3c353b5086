#include "minigames/knives/KnivesScene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/knives/KnivesGame.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/KeyButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Knives {

namespace {

using engine::SceneObject;

constexpr glm::vec3 kTargetAt{0, 2, 0};
constexpr glm::vec3 kWeaponAt{0, -3.5f, 0};
constexpr glm::vec2 kWeaponSize{0.25f, 1.2f};

scene3d::SpriteRenderer* Sprite(SceneObject& o, const char* sprite, int order) {
  auto* r = o.AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

void BuildTarget(SceneObject& root, const TargetSpec& spec) {
  root.tag = "Target";
  auto* circle = root.AddComponent<physics::CircleCollider2D>();
  circle->radius = kTargetRadius;
  circle->isTrigger = true;
  Sprite(root, spec.sprites.empty() ? "knives_target_wood" : spec.sprites.front().c_str(), 0);
  for (size_t i = 0; i < spec.obstacles.size(); ++i) {
    const ObstacleSpec& ob = spec.obstacles[i];
    SceneObject* o = SceneObject::Create("Obstacle" + std::to_string(i), &root);
    o->tag = "Obstacle";
    const float a = glm::radians(ob.angle);
    o->transform().SetLocalPosition({std::cos(a) * (kTargetRadius + 0.25f), std::sin(a) * (kTargetRadius + 0.25f), -0.1f});
    auto* box = o->AddComponent<physics::BoxCollider2D>();
    box->size = {0.4f, 0.4f};
    box->isTrigger = true;
    Sprite(*o, "knives_obstacle_apple", 2);
    if (ob.moving) {
      auto* move = o->AddComponent<MoveObstacleHorizontal>();
      move->spriteList = {"knives_obstacle_apple", "knives_obstacle_stone"};
      move->xPosLeft = ob.left;
      move->xPosRight = ob.right;
      move->leftDuration = move->rightDuration = ob.legDuration;
      move->leftRestDuration = move->rightRestDuration = ob.rest;
    }
  }
  auto* target = root.AddComponent<Target>();
  target->targetSpriteList = spec.sprites;
  target->targetHits = spec.hits;
  target->rotationSpeed = spec.rotationSpeed;
  target->animName = spec.animName;
}

void BuildWeapon(SceneObject& root) {
  root.tag = "Weapon";
  auto* body = root.AddComponent<physics::Rigidbody2D>();
  // It waits in the air; only a stuck weapon's bounce brings gravity back.
  body->gravityScale = 0.0f;
  auto* box = root.AddComponent<physics::BoxCollider2D>();
  box->size = kWeaponSize;
  box->isTrigger = true;
  box->SetEnabled(false);
  Sprite(root, "knives_weapon_knife", 1);
  auto* weapon = root.AddComponent<ShootWeapon>();
  weapon->throwForce = {0.0f, 20.0f};
  weapon->weaponSpriteList = {"knives_weapon_knife", "knives_weapon_dagger", "knives_weapon_cleaver"};
}

Minigame::MinigamePowerupBox* Box(SceneObject& panel, const char* name, const char* icon, float x) {
  SceneObject* o = ui::CreateUiChild(panel, name, {x, 0}, {200, 200});
  auto* rt = o->GetComponent<ui::RectTransform>();
  rt->SetAnchorMin({0.5f, 0});
  rt->SetAnchorMax({0.5f, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetAnchoredPosition({x, 60});
  o->AddComponent<ui::Image>()->color = {1, 1, 1, 0.0f};
  auto* button = o->AddComponent<ui::Button>();
  auto* box = o->AddComponent<Minigame::MinigamePowerupBox>();
  box->bttnPowerup = button;
  auto* picture = ui::CreateUiChild(*o, "Icon", {0, 0}, {200, 200})->AddComponent<ui::Image>();
  picture->sprite = icon;
  picture->type = ui::Image::Type::Filled;
  picture->fillMethod = ui::Image::FillMethod::Radial360;
  picture->raycastTarget = false;
  button->targetGraphic = picture;
  box->powerupIcon = picture;
  SceneObject* badge = ui::CreateUiChild(*o, "Badge", {70, 70}, {70, 70});
  auto* badgeImage = badge->AddComponent<ui::Image>();
  badgeImage->sprite = "info_circle";
  badgeImage->raycastTarget = false;
  auto* amount = ui::CreateUiChild(*badge, "Amount", {0, 0}, {70, 70})->AddComponent<ui::Text>();
  amount->raycastTarget = false;
  box->powerupAmountLabel = amount;
  SceneObject* empty = ui::CreateUiChild(*o, "NoPowerup", {0, 0}, {200, 200});
  auto* dim = empty->AddComponent<ui::Image>();
  dim->color = {0, 0, 0, 0.45f};
  dim->raycastTarget = false;
  empty->SetActive(false);
  box->noPowerup = empty;
  return box;
}

std::vector<ObjectList>& Tiers() {
  static std::vector<ObjectList> tiers;
  return tiers;
}

audio::AudioSource* Source(SceneObject& parent, const char* name, bool loop, audio::Bus bus) {
  auto* s = SceneObject::Create(name, &parent)->AddComponent<audio::AudioSource>();
  s->loop = loop;
  s->playOnAwake = false;
  s->bus = bus;
  return s;
}

void Border(const char* name, glm::vec3 at, glm::vec2 size) {
  SceneObject* o = SceneObject::Create(name);
  o->tag = "Border";
  o->transform().SetPosition(at);
  o->AddComponent<physics::BoxCollider2D>()->size = size;
  o->GetComponent<physics::BoxCollider2D>()->isTrigger = true;
}

}  // namespace

const std::vector<TargetSpec>& KnivesTargetSpecs() {
  static const std::vector<TargetSpec> specs = {
      {"KnivesTargetLog", 0, 10, 80.0f, {"knives_target_wood", "knives_target_log"}, {}, ""},
      {"KnivesTargetShield", 0, 10, 100.0f, {"knives_target_shield"}, {}, ""},
      {"KnivesTargetApple", 1, 12, 110.0f, {"knives_target_wood"}, {{90, false}, {270, true}}, ""},
      {"KnivesTargetBarrel", 2, 14, 140.0f, {"knives_target_barrel"}, {{45, true}, {200, false}, {300, true}}, ""},
      {"KnivesTargetStone", 3, 16, 170.0f, {"knives_target_stone"}, {{0, true}, {120, true}, {240, true}}, ""},
  };
  return specs;
}

std::vector<std::vector<std::string>> RegisterTargetTemplates(const std::vector<TargetSpec>& specs) {
  std::vector<std::vector<std::string>> tiers;
  engine::Engine& e = engine::Engine::Get();
  for (const TargetSpec& spec : specs) {
    if (spec.tier < 0) continue;
    if (tiers.size() <= static_cast<size_t>(spec.tier)) tiers.resize(static_cast<size_t>(spec.tier) + 1);
    tiers[static_cast<size_t>(spec.tier)].push_back(spec.name);
    e.RegisterTemplate(spec.name, [spec](SceneObject& root) { BuildTarget(root, spec); });
  }
  return tiers;
}

void RegisterWeaponTemplate() { engine::Engine::Get().RegisterTemplate(kWeaponTemplate, BuildWeapon); }

GameplayPanel* BuildPanel(SceneObject& frameGameplay) {
  SceneObject* root = ui::CreateUiChild(frameGameplay, "KnivesPanel", {0, 0}, {0, 0});
  auto* rt = root->GetComponent<ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Under the score bar and the pause control, which are drawn (and hit) first.
  root->SetAsFirstSibling();
  auto* panel = root->AddComponent<GameplayPanel>();
  SceneObject* shoot = ui::CreateUiChild(*root, "ShootButton", {0, 0}, {0, 0});
  auto* shootRect = shoot->GetComponent<ui::RectTransform>();
  shootRect->SetAnchorMin({0, 0.2f});
  shootRect->SetAnchorMax({1, 0.85f});
  shoot->AddComponent<ui::Image>()->color = {0, 0, 0, 0};
  shoot->AddComponent<ui::Button>()->onClick += [] {
    if (LevelManager* levels = LevelManager::Instance()) levels->BttnShootClick();
  };
  shoot->AddComponent<ui::KeyButton>()->key = ui::Key::Space;
  SceneObject* label = ui::CreateUiChild(*root, "TargetLabel", {0, 0}, {300, 80});
  auto* labelRect = label->GetComponent<ui::RectTransform>();
  labelRect->SetAnchorMin({0.5f, 1});
  labelRect->SetAnchorMax({0.5f, 1});
  labelRect->SetAnchoredPosition({0, -260});
  auto* text = label->AddComponent<ui::Text>();
  text->raycastTarget = false;
  panel->targetLabel = text;
  for (int i = 0; i < 3; ++i) {
    SceneObject* heart = ui::CreateUiChild(*root, "Heart" + std::to_string(i), {0, 0}, {70, 70});
    auto* hr = heart->GetComponent<ui::RectTransform>();
    hr->SetAnchorMin({0, 1});
    hr->SetAnchorMax({0, 1});
    hr->SetAnchoredPosition({70.0f + 80.0f * static_cast<float>(i), -260});
    auto* image = heart->AddComponent<ui::Image>();
    image->sprite = "knives_heart";
    image->raycastTarget = false;
    panel->heartList.emplace_back(image);
  }
  panel->shieldPowerupBox = Box(*root, "ShieldBox", "powerup_shield", -260);
  panel->timeslowPowerupBox = Box(*root, "TimeslowBox", "powerup_timeslow", 0);
  panel->damagePowerupBox = Box(*root, "DamageBox", "powerup_double_damage", 260);
  return panel;
}

void BuildKnivesScene() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = {0.18f, 0.2f, 0.28f, 1};
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<CameraScaler>()->adaptPosition = 1;

  SceneObject* managers = SceneObject::Create("KnivesManager");
  auto* manager = managers->AddComponent<MinigameManager>();

  auto* levels = SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
  levels->targetTemplates = Tiers();
  levels->weaponTemplate = kWeaponTemplate;
  SceneObject* targets = SceneObject::Create("TargetHolder");
  targets->transform().SetPosition(kTargetAt);
  levels->targetHolder = targets;
  SceneObject* weapons = SceneObject::Create("WeaponHolder");
  weapons->transform().SetPosition(kWeaponAt);
  levels->weaponHolder = weapons;
  SceneObject* shield = SceneObject::Create("ShieldObject");
  shield->transform().SetPosition(kWeaponAt + glm::vec3(0, -0.2f, 0));
  shield->transform().SetLocalScale({1.4f, 1.4f, 1});
  Sprite(*shield, "orb_shield_bubble", 3)->color = {1, 1, 1, 0.55f};
  shield->SetActive(false);
  levels->shieldObject = shield;
  SceneObject* puff = SceneObject::Create("ShootParticle", weapons);
  levels->shootParticle = puff->AddComponent<scene3d::ParticleSystem>();

  Border("BorderTop", {0, 7.5f, 0}, {14, 1});
  Border("BorderLeft", {-4.5f, 0, 0}, {1, 20});
  Border("BorderRight", {4.5f, 0, 0}, {1, 20});

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->audioSource = Source(sound->gameObject(), "Effects", false, audio::Bus::Effects);
  sound->loopAudioSource = Source(sound->gameObject(), "Music", true, audio::Bus::Music);
  sound->loopAudioSource->clip = "music_knives";
  sound->weaponShoot = "sfx_knives_shoot";
  sound->weaponHitTarget = "sfx_knives_hit";
  sound->usePowerup = "sfx_knives_use_powerup";

  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  if (panels.gameplay) BuildPanel(panels.gameplay->gameObject());
  engine::Ref<MinigameManager> run(manager);
  auto on = [run](void (MinigameManager::*op)()) {
    return [run, op] {
      if (MinigameManager* m = run.get()) (m->*op)();
    };
  };
  if (panels.entry) panels.entry->continueEvent += on(&MinigameManager::StartGame);
  if (panels.gameover) {
    panels.gameover->restartAction += on(&MinigameManager::RestartGame);
    panels.gameover->continueAction += on(&MinigameManager::EndGame);
  }
  if (panels.summary) {
    panels.summary->exitEvent += on(&MinigameManager::ExitMinigame);
    panels.summary->continueEvent += on(&MinigameManager::ExitMinigame);
  }
  if (panels.pause) panels.pause->exitMinigameEvent += on(&MinigameManager::ExitMinigame);
}

void RegisterKnivesScene() {
  Tiers().clear();
  for (auto& names : RegisterTargetTemplates(KnivesTargetSpecs())) Tiers().push_back(ObjectList{names});
  RegisterWeaponTemplate();
  engine::Engine::Get().RegisterScene(SceneManagerHelper::kMinigameKnives, BuildKnivesScene);
}

}  // namespace Minigame_Knives

namespace minigames {
void InstallKnives() { Minigame_Knives::RegisterKnivesScene(); }
}  // namespace minigames
