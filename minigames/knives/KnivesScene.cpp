/*
 * Builds the knife throw in code: templates for targets and the weapon, the play panel, and the
 * scene that ties them to the managers. Registration comes first and fills a shared list of tiers,
 * which the scene builder later copies into the level manager. Targets and weapons are not placed
 * in the scene here; they are registered by name and built whenever a template is instantiated.
 * The scene builder creates the camera, managers, holders, borders and sounds, and then binds the
 * run's panels to the manager's methods.
 */
#include "minigames/knives/KnivesScene.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "home/shell/HomeScene.h"
#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/knives/KnivesGame.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/KeyButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Knives {

namespace {

using engine::SceneObject;

// With a target radius of 1.2 the lower rim lies at y 0.4, which is 3.9 units above the waiting
// weapon at -3.5.
constexpr glm::vec3 kTargetAt{0, 1.6f, 0};
constexpr glm::vec3 kWeaponAt{0, -3.5f, 0};
constexpr glm::vec2 kWeaponSize{0.25f, 1.2f};

// The object owns the renderer; the returned pointer is for setting further fields, such as the
// colour.
scene3d::SpriteRenderer* Sprite(SceneObject& o, const char* sprite, int order) {
  auto* r = o.AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

// The sprites are drawn on the unit square: a child scaled to the picture's
// size in the world keeps the colliders' sizes apart from the pictures'.
scene3d::SpriteRenderer* Picture(SceneObject& parent, const char* name, const std::string& sprite, float size,
                                 int order) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalScale({size, size, 1});
  return Sprite(*o, sprite.c_str(), order);
}

// The weapon pictures lie at an angle in their squares: each is turned so
// that its point leads the throw.
class WeaponPictureAngle : public engine::Component {
 public:
  // Works only when the sprite name has changed, so another script can swap the picture at any
  // time. A name not listed below gets angle 0 and is shown as drawn.
  void LateUpdate() override {
    auto* r = GetComponent<scene3d::SpriteRenderer>();
    if (!r || r->sprite == shown_) return;
    shown_ = r->sprite;
    float angle = 0.0f;
    if (shown_ == "knives_weapon_knife") angle = 135.0f;
    if (shown_ == "knives_weapon_dagger") angle = -135.0f;
    if (shown_ == "knives_weapon_axe") angle = -45.0f;
    transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
  }

 private:
  // Empty at first, so the first named sprite counts as a change and gets its angle.
  std::string shown_;
};

// The animated targets' clip: a swing ahead and part of the way back in
// every cycle of the animator's state, so the weak spots come and go.
constexpr float kSwingLength = 3.0f;
class TargetSwing : public engine::Component {
 public:
  std::string state;
  void Update() override {
    auto* animator = GetComponent<scene3d::Animator>();
    // In any other state the rotation stays where it was; leaving the swing does not turn the
    // target back.
    if (!animator || !animator->IsInState(state)) return;
    const float n = animator->normalizedTime();
    // At n = 0, 0.25, 0.5, 0.75 and 1 this gives 0, 100, 60, 20 and 120 degrees: ahead, back, and
    // ahead again. A cycle gains 120 degrees in all, so the angle runs on without a jump as n
    // passes 1, and three cycles make a full turn.
    const float angle = 120.0f * n + 70.0f * std::sin(6.2831853f * n);
    transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
  }
};

// Runs on the fresh root of every target instance. The collider and the Target component share the
// root, while the picture and the obstacles are children and so turn with it.
void BuildTarget(SceneObject& root, const TargetSpec& spec) {
  root.tag = "Target";
  auto* circle = root.AddComponent<physics::CircleCollider2D>();
  circle->radius = kTargetRadius;
  circle->isTrigger = true;
  // The picture is 2.7 wide against a collider 2.4 across, so the art reaches 0.15 beyond the
  // collider on each side. A spec without sprites falls back to the wooden face.
  Picture(root, "Face", spec.sprites.empty() ? "knives_target_wood" : spec.sprites.front(), 2 * kTargetRadius + 0.3f,
          0);
  for (size_t i = 0; i < spec.obstacles.size(); ++i) {
    const ObstacleSpec& ob = spec.obstacles[i];
    // A pivot turned to the obstacle's place on the rim: the mover's local x
    // then runs along the rim.
    SceneObject* pivot = SceneObject::Create("Rim" + std::to_string(i), &root);
    // The obstacle sits on the pivot's local up axis, hence the 90 degrees taken off: a spec angle
    // of 90 gives no turn and puts it at the top, while 0 turns it to the right-hand side.
    pivot->transform().SetLocalRotation(glm::angleAxis(glm::radians(ob.angle - 90.0f), glm::vec3(0, 0, 1)));
    SceneObject* o = SceneObject::Create("Obstacle" + std::to_string(i), pivot);
    o->tag = "Obstacle";
    // The centre lies 1.4 from the target's centre, just outside the rim; the small negative z
    // brings it nearer to the camera at z -10.
    o->transform().SetLocalPosition({0, kTargetRadius + 0.2f, -0.1f});
    o->transform().SetLocalScale({0.55f, 0.55f, 1});
    o->AddComponent<physics::BoxCollider2D>()->isTrigger = true;
    Sprite(*o, ob.moving ? "knives_obstacle_bomb" : "knives_obstacle_apple", 2);
    // Both legs get the same duration and rest. Specs that give just an angle and the moving flag
    // use the defaults: from -0.6 to 0.6 in 1 second, with rests of 0.5.
    if (ob.moving) {
      auto* move = o->AddComponent<MoveObstacleHorizontal>();
      move->spriteList = {"knives_obstacle_bomb", "knives_obstacle_apple"};
      move->xPosLeft = ob.left;
      move->xPosRight = ob.right;
      move->leftDuration = move->rightDuration = ob.legDuration;
      move->leftRestDuration = move->rightRestDuration = ob.rest;
    }
  }
  // The animator serves as a clock here: its states carry a name, a length and a loop flag, and
  // TargetSwing turns the state's progress into an angle. The state and TargetSwing must be given
  // the same name, or the swing never moves.
  if (!spec.animName.empty()) {
    auto controller = std::make_shared<scene3d::AnimatorController>();
    controller->name = "KnivesTargetSwing";
    scene3d::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states.emplace_back("Idle", 1.0f, true);
    layer.states.emplace_back(spec.animName, kSwingLength, true);
    controller->layers.push_back(std::move(layer));
    root.AddComponent<scene3d::Animator>()->SetController(controller);
    root.AddComponent<TargetSwing>()->state = spec.animName;
  }
  auto* target = root.AddComponent<Target>();
  target->targetSpriteList = spec.sprites;
  target->targetHits = spec.hits;
  target->rotationSpeed = spec.rotationSpeed;
  target->animName = spec.animName;
}

// Builds one waiting weapon. The body, the collider and the script sit on the root; the picture is
// a child, so turning the art leaves the collider upright.
void BuildWeapon(SceneObject& root) {
  root.tag = "Weapon";
  auto* body = root.AddComponent<physics::Rigidbody2D>();
  // It waits in the air; only a stuck weapon's bounce brings gravity back
  // and lets it tumble. It flies faster per step than it is thick.
  body->gravityScale = 0.0f;
  body->freezeRotation = true;
  body->collisionDetectionMode = physics::CollisionDetectionMode2D::Continuous;
  auto* box = root.AddComponent<physics::BoxCollider2D>();
  // Together with the offset below, the box covers y from -0.9 to 0.3 around the weapon's origin.
  box->size = kWeaponSize;
  // The collider stops short of the point, so the point sinks into what it hits.
  box->offset = {0.0f, -0.3f};
  box->isTrigger = true;
  // Off while the weapon waits, so it reports no trigger contacts until it is enabled for a throw.
  box->SetEnabled(false);
  Picture(root, "Blade", "knives_weapon_knife", 1.1f, 1)->gameObject().AddComponent<WeaponPictureAngle>();
  auto* weapon = root.AddComponent<ShootWeapon>();
  weapon->throwForce = {0.0f, 20.0f};
  weapon->weaponSpriteList = {"knives_weapon_knife", "knives_weapon_dagger", "knives_weapon_axe"};
}


// Shared between registration, which fills it, and the scene builder, which copies it. As a local
// static it is created on first use, whatever the order in which other statics are set up.
std::vector<ObjectList>& Tiers() {
  static std::vector<ObjectList> tiers;
  return tiers;
}

// A wall that is a trigger: it reports what touches it but does not stop it, and the tag tells the
// handlers what was met.
void Border(const char* name, glm::vec3 at, glm::vec2 size) {
  SceneObject* o = SceneObject::Create(name);
  o->tag = "Border";
  o->transform().SetPosition(at);
  o->AddComponent<physics::BoxCollider2D>()->size = size;
  o->GetComponent<physics::BoxCollider2D>()->isTrigger = true;
}

}  // namespace

// Values follow the field order of TargetSpec: name, tier, hits, rotation speed, sprites,
// obstacles, animation. The list is built on the first call and lives on, so the returned
// reference stays valid.
const std::vector<TargetSpec>& KnivesTargetSpecs() {
  // Tier 0 turns plainly and carries nothing; from tier 1 on obstacles ride
  // the rim (bombs slide along it), the turns get faster and one target
  // swings by its animation instead of turning.
  static const std::vector<TargetSpec> specs = {
      {"KnivesTargetDoughnut", 0, 10, 80.0f, {"knives_target_doughnut"}, {}, ""},
      {"KnivesTargetWood", 0, 10, 100.0f, {"knives_target_wood"}, {}, ""},
      {"KnivesTargetShield", 1, 12, 110.0f, {"knives_target_shield"}, {{90, false}, {270, true}}, ""},
      {"KnivesTargetCookie", 1, 12, 0.0f, {"knives_target_cookie"}, {{180, false}}, "Swing"},
      {"KnivesTargetPie", 2, 14, 140.0f, {"knives_target_pie"}, {{45, true}, {200, false}, {300, true}}, ""},
      {"KnivesTargetStone", 3, 16, 170.0f, {"knives_target_stone"}, {{0, true}, {120, true}, {240, true}}, ""},
  };
  return specs;
}

// Tiers may come in any order, and the list grows to the highest one seen. The built-in specs have
// tiers 0, 0, 1, 1, 2 and 3, which gives four lists of 2, 2, 1 and 1 names. A skipped tier leaves
// an empty list at its index.
std::vector<std::vector<std::string>> RegisterTargetTemplates(const std::vector<TargetSpec>& specs) {
  std::vector<std::vector<std::string>> tiers;
  engine::Engine& e = engine::Engine::Get();
  for (const TargetSpec& spec : specs) {
    // A negative tier would turn into a huge index in the casts below. Such a target is left out
    // altogether and gets no template either.
    if (spec.tier < 0) continue;
    if (tiers.size() <= static_cast<size_t>(spec.tier)) tiers.resize(static_cast<size_t>(spec.tier) + 1);
    tiers[static_cast<size_t>(spec.tier)].push_back(spec.name);
    // The spec is captured by copy because the builder runs later, at each instantiation, when the
    // caller's list may be gone.
    e.RegisterTemplate(spec.name, [spec](SceneObject& root) { BuildTarget(root, spec); });
  }
  return tiers;
}

void RegisterWeaponTemplate() { engine::Engine::Get().RegisterTemplate(kWeaponTemplate, BuildWeapon); }

// Creates the panel over the whole gameplay frame and fills its references. The frame owns the
// objects; the returned pointer is just for access.
GameplayPanel* BuildPanel(SceneObject& frameGameplay) {
  SceneObject* root = ui::CreateUiChild(frameGameplay, "KnivesPanel", {0, 0}, {0, 0});
  auto* rt = root->GetComponent<ui::RectTransform>();
  // Anchors at opposite corners with a size of 0 make the panel stretch with its parent. The shoot
  // area below uses the same method.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Under the score bar and the pause control, which are drawn (and hit) first.
  root->SetAsFirstSibling();
  auto* panel = root->AddComponent<GameplayPanel>();
  SceneObject* shoot = ui::CreateUiChild(*root, "ShootButton", {0, 0}, {0, 0});
  auto* shootRect = shoot->GetComponent<ui::RectTransform>();
  shootRect->SetAnchorMin({0, 0.2f});
  // The touch area spans the full width and from 20 to 85 percent of the height, which leaves
  // strips above and below it free.
  shootRect->SetAnchorMax({1, 0.85f});
  // Fully transparent: the image is there to give the button an area to be touched, not to be
  // seen.
  shoot->AddComponent<ui::Image>()->color = {0, 0, 0, 0};
  // The level manager is looked up at the click and not captured, so the panel can be built before
  // it, and a click without one does nothing.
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
  // The label and the hearts let touches through, so they cannot swallow a tap meant for a control
  // beneath them.
  text->raycastTarget = false;
  panel->targetLabel = text;
  // One heart for each of the three lives, at x 70, 150 and 230 from the left edge. Changing the
  // number of lives means changing this loop as well.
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
  panel->shieldPowerupBox = Minigame::BuildPowerupBox(*root, "ShieldBox", "powerup_shield", -260);
  panel->timeslowPowerupBox = Minigame::BuildPowerupBox(*root, "TimeslowBox", "powerup_timeslow", 0);
  panel->damagePowerupBox = Minigame::BuildPowerupBox(*root, "DamageBox", "powerup_double_damage", 260);
  return panel;
}

// The order matters in places: the holders are made before what hangs on or refers to them, and
// the manager exists before the panels that are built for it and call it.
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
  // A copy of the tiers as they are now, so RegisterKnivesScene must have run before the scene is
  // built.
  levels->targetTemplates = Tiers();
  levels->weaponTemplate = kWeaponTemplate;
  SceneObject* targets = SceneObject::Create("TargetHolder");
  targets->transform().SetPosition(kTargetAt);
  levels->targetHolder = targets;
  SceneObject* weapons = SceneObject::Create("WeaponHolder");
  weapons->transform().SetPosition(kWeaponAt);
  levels->weaponHolder = weapons;
  SceneObject* shield = SceneObject::Create("ShieldObject");
  // Slightly below the waiting weapon, at y -3.7. Sorting order 3 draws the bubble over the blade,
  // which has 1, and the obstacles, which have 2.
  shield->transform().SetPosition(kWeaponAt + glm::vec3(0, -0.2f, 0));
  shield->transform().SetLocalScale({1.4f, 1.4f, 1});
  Sprite(*shield, "orb_shield_bubble", 3)->color = {1, 1, 1, 0.55f};
  shield->SetActive(false);
  levels->shieldObject = shield;
  // A child of the weapon holder, so the puff appears where weapons wait and follows the holder if
  // it is moved.
  SceneObject* puff = SceneObject::Create("ShootParticle", weapons);
  levels->shootParticle = puff->AddComponent<scene3d::ParticleSystem>();

  // The top border's lower edge is at y 7, above the view's initial top of 5, so a missed weapon
  // leaves that view before touching it. The inner edges of the side borders are at x -4 and 4.
  Border("BorderTop", {0, 7.5f, 0}, {14, 1});
  Border("BorderLeft", {-4.5f, 0, 0}, {1, 20});
  Border("BorderRight", {4.5f, 0, 0}, {1, 20});

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->AddSources("music_knives");
  sound->weaponShoot = "sfx_knives_shoot";
  sound->weaponHitTarget = "sfx_knives_hit_target";
  sound->usePowerup = "sfx_knives_use_powerup";

  // The first-play tutorial and the panels open their popups here.
  home::BuildPopupController();
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // The knife panel lives inside the shared gameplay frame; if there is no such frame the scene is
  // still built, without it.
  if (panels.gameplay) BuildPanel(panels.gameplay->gameObject());
  // The callbacks are given in the order start, restart, end, exit. They share one type of call,
  // so a swapped pair would go unnoticed by the compiler.
  Minigame::BindRunFramePanels(panels, {Minigame::OnManager(manager, &MinigameManager::StartGame),
                                        Minigame::OnManager(manager, &MinigameManager::RestartGame),
                                        Minigame::OnManager(manager, &MinigameManager::EndGame),
                                        Minigame::OnManager(manager, &MinigameManager::ExitMinigame)});
}

// Clears the tiers first, so registering again replaces the names and does not list each target
// twice. The scene builder is registered last, when the tiers and templates it relies on are in
// place.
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
