/*
 * Builds the orb's scene in code and registers it with the engine. RegisterOrbScene first turns
 * the level specs into templates kept in Tiers, and BuildOrbScene later hands those to the level
 * manager when the scene is built. Two cameras share the work: one draws just the background
 * layer, the other everything else. The marker and the tap panel have builders of their own, so
 * they can also be made without the full scene. Last, the run frame's panels are bound to the
 * manager's steps, which start the play.
 */
#include "minigames/orb/OrbScene.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "home/shell/HomeScene.h"
#include "foundation/GameAssets.h"
#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/orb/GameplayPanel.h"
#include "minigames/orb/LevelManager.h"
#include "minigames/orb/OrbLevels.h"
#include "minigames/orb/OrbMinigameManager.h"
#include "minigames/orb/Player.h"
#include "minigames/orb/SceneComponents.h"
#include "minigames/orb/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Orb {

namespace {

using engine::SceneObject;

// The background lies on a layer of its own that only its camera draws; the
// built-in effects layer serves, nothing else of the orb's scene uses it.
constexpr int kBackgroundLayer = 1;
// Half the height seen by both cameras; the sky is also extended by this much beyond each end of
// the background camera's climb.
constexpr float kViewHalfHeight = 8.0f;
constexpr float kBackgroundTop = 60.0f;

// The size goes in as local scale, so it multiplies with the parent's scale and also applies to
// children added later.
SceneObject* Sprite(SceneObject& parent, const std::string& name, const char* sprite, glm::vec3 at, glm::vec2 size,
                    glm::vec4 color = glm::vec4(1.0f), int order = 0) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({size.x, size.y, 1});
  auto* r = o->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->color = color;
  r->sortingOrder = order;
  return o;
}

// Reaches just the children that exist at the time of the call, so it has to run after a tree is
// complete.
void SetLayer(SceneObject& o, int layer) {
  o.layer = layer;
  for (SceneObject* c : o.children()) SetLayer(*c, layer);
}

// A sky that darkens as the background camera climbs, with drifting clouds
// low and stars high.
void BuildBackground(BackgroundController& bg) {
  SceneObject* cam = SceneObject::Create("BackgroundCamera");
  auto* c = cam->AddComponent<scene3d::Camera>();
  c->orthographic = true;
  c->orthographicSize = kViewHalfHeight;
  c->depth = -1;
  c->cullingMask = scene3d::LayerMask::MaskOf(kBackgroundLayer);
  // The same colour as the lowest sky band, so an uncovered edge near the ground does not stand
  // out.
  c->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
  cam->transform().SetPosition({0, 0, -10});
  bg.bgCamera = cam;
  bg.yMinMax = {0.0f, kBackgroundTop};
  bg.stepDinstance = 0.5f;
  bg.stepDuration = 0.6f;

  SceneObject* sky = SceneObject::Create("Sky", &bg.gameObject());
  // Thin bands, so the darkening reads as one gradient.
  const int bands = 40;
  // The camera's centre travels from 0 to 60 and sees 8 either way, so the sky runs from -8 to 68:
  // 76 units in 40 bands of 1.9 each.
  const float band = (kBackgroundTop + 2 * kViewHalfHeight) / bands;
  for (int i = 0; i < bands; ++i) {
    // Dividing by bands - 1 lets the last band reach exactly 1, the full night colour; dividing by
    // bands would stop at 39/40.
    const float f = static_cast<float>(i) / (bands - 1);
    const glm::vec4 color = glm::mix(glm::vec4(0.55f, 0.78f, 0.95f, 1), glm::vec4(0.08f, 0.08f, 0.25f, 1), f);
    // Band 0 is centred at -7.05 and band 39 at 67.05. The extra 2 percent of height makes
    // neighbours overlap, so no seam shows between them.
    Sprite(*sky, "Band" + std::to_string(i), "orb_sky", {0, -kViewHalfHeight + (i + 0.5f) * band, 5},
           {14, band * 1.02f}, color, -10);
  }
  // Clouds rise from y -4 to 23.5. The remainder by 3 varies them in a fixed cycle: widths 2.6,
  // 2.4 and 2.2 go with speeds 0.3, 0.45 and 0.6.
  for (int i = 0; i < 6; ++i) {
    SceneObject* cloud = Sprite(*sky, "Cloud" + std::to_string(i), "orb_cloud", {-5.0f + 3.3f * i, -4.0f + 5.5f * i, 4},
                                {2.6f - 0.2f * (i % 3), 1.6f}, glm::vec4(1, 1, 1, 0.85f), -5);
    auto* move = cloud->AddComponent<CloudMovement>();
    move->xPosBounds = {-7.0f, 7.0f};
    move->speed = 0.3f + 0.15f * (i % 3);
  }
  // Scatters the stars without random numbers, so the sky is the same in every build. The
  // remainder is taken in whole numbers: i = 1 gives x -0.3, i = 2 gives 3.4, i = 3 gives -0.9.
  // Heights run from 34 to 65.2, above the highest cloud's start.
  for (int i = 0; i < 14; ++i)
    Sprite(*sky, "Star" + std::to_string(i), "orb_star", {-4.0f + (i * 37 % 80) / 10.0f, 34.0f + i * 2.4f, 4},
           {0.35f, 0.35f}, glm::vec4(1), -6);
  // Done once bands, clouds and stars are all in place; a sprite added afterwards would need its
  // layer set separately, or the main camera would draw it.
  SetLayer(bg.gameObject(), kBackgroundLayer);
  SetLayer(*cam, kBackgroundLayer);
}

}  // namespace

// The marker is returned inactive, and StartGame activates it. With a null camera it gets no
// follower. The rotation, collider and body are set up before the Player component is added,
// because Player reads them in OnAwake.
Player* BuildPlayer(SceneObject* camera) {
  SceneObject* o = SceneObject::Create("Player");
  o->tag = "Player";
  auto* body = o->AddComponent<physics::Rigidbody2D>();
  // No gravity while playing, since Player moves the transform itself; a fatal hit turns gravity
  // on so the marker falls.
  body->gravityScale = 0.0f;
  auto* circle = o->AddComponent<physics::CircleCollider2D>();
  circle->radius = kPlayerRadius;
  // As a trigger it reports contacts without being pushed by them.
  circle->isTrigger = true;
  // The marker's x axis is its heading: at rest it faces up, the way it
  // flies, with the avatar kept upright and the flame behind it.
  o->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  SceneObject* flame = SceneObject::Create("Flame", o);
  // Negative x is behind the heading, so the flame hangs below the marker while it faces up.
  flame->transform().SetLocalPosition({-0.6f, 0, 0});
  auto* fire = flame->AddComponent<scene3d::ParticleSystem>();
  fire->startSpeed = kRestingFlameSpeed;
  SceneObject* icon = Sprite(*o, "Icon", "", {0, 0, -0.1f}, {1.2f, 1.2f}, glm::vec4(1), 5);
  // Cancels the marker's own 90 degrees, so the avatar stands upright at rest.
  icon->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
  SceneObject* shield =
      Sprite(*o, "Shield", "orb_shield_bubble", {0, 0, -0.2f}, {1.6f, 1.6f}, glm::vec4(1, 1, 1, 0.55f), 6);
  shield->SetActive(false);
  o->AddComponent<LookAtMe>();
  auto* player = o->AddComponent<Player>();
  player->playerIcon = icon->GetComponent<scene3d::SpriteRenderer>();
  player->shieldIcon = shield;
  player->_fireParticles = fire;
  player->playerSpeed = kNormalSpeed;
  if (!camera) {
    o->SetActive(false);
    return player;
  }
  auto* follow = camera->AddComponent<SimpleCamFollow>();
  follow->target = o;
  follow->laziness = 10.0f;
  // A flat view: turning to the marker would tilt it.
  follow->lookAtTarget = false;
  // The z of -10 matches the depth at which the scene places the main camera.
  follow->generalOffset = {0, 3.5f, -10};
  o->SetActive(false);
  return player;
}

namespace {


}  // namespace

// Anchors at 0 and 1 with zero size stretch both the panel and its tap button over the whole
// parent. The tap image has zero alpha, so the button covers the play area unseen.
GameplayPanel* BuildPanel(SceneObject& frameGameplay) {
  SceneObject* root = ui::CreateUiChild(frameGameplay, "OrbPanel", {0, 0}, {0, 0});
  auto* rt = root->GetComponent<ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Under the score bar and the pause control, which are drawn (and hit) first.
  root->SetAsFirstSibling();
  auto* panel = root->AddComponent<GameplayPanel>();
  SceneObject* tap = ui::CreateUiChild(*root, "TapButton", {0, 0}, {0, 0});
  auto* tapRect = tap->GetComponent<ui::RectTransform>();
  tapRect->SetAnchorMin({0, 0});
  tapRect->SetAnchorMax({1, 1});
  tap->AddComponent<ui::Image>()->color = {0, 0, 0, 0};
  // The handler holds a reference and checks it on each click, so a click after the panel is gone
  // does nothing.
  engine::Ref<GameplayPanel> ref(panel);
  tap->AddComponent<ui::Button>()->onClick += [ref] {
    if (GameplayPanel* p = ref.get()) p->MoveToNext();
  };
  // In the window the space bar flies too.
  tap->AddComponent<ui::KeyButton>()->key = ui::Key::Space;
  // Added after the tap button, so the boxes are later siblings and lie over it.
  panel->shieldPowerupBox = Minigame::BuildPowerupBox(*root, "ShieldPowerupBox", "powerup_shield", -260);
  panel->speedPowerupBox = Minigame::BuildPowerupBox(*root, "SpeedPowerupBox", "powerup_speed", 0);
  panel->timeslowPowerupBox = Minigame::BuildPowerupBox(*root, "TimeSlowPowerupBox", "powerup_timeslow", 260);
  return panel;
}

namespace {

// Carries the templates from registration to scene building. If the scene is built without
// RegisterOrbScene having run, the list is empty.
std::vector<ObjectList>& Tiers() {
  static std::vector<ObjectList> tiers;
  return tiers;
}

}  // namespace

void BuildOrbScene() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kViewHalfHeight;
  // The complement of the background camera's mask, so no object is drawn by both.
  cam->cullingMask = ~scene3d::LayerMask::MaskOf(kBackgroundLayer);
  // The same height FlyUpTo gives the camera for a node at the origin.
  camera->transform().SetPosition({0, -5, -10});

  SceneObject* managers = SceneObject::Create("OrbManager");
  auto* manager = managers->AddComponent<MinigameManager>();
  auto* background = SceneObject::Create("Background")->AddComponent<BackgroundController>();
  BuildBackground(*background);

  auto* levels = SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
  levels->levelsDifficulties = Tiers();
  levels->normalLine = std::make_shared<scene3d::Material>("OrbNormalLine");
  levels->normalLine->SetMainColor({1.0f, 0.95f, 0.75f, 0.9f});
  levels->speedLine = std::make_shared<scene3d::Material>("OrbSpeedLine");
  levels->speedLine->SetMainColor({1.0f, 0.55f, 0.15f, 1.0f});
  levels->speedLine->mainTexture = "orb_speed_stripes";

  manager->player = &BuildPlayer(camera)->gameObject();

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->AddSources("music_orb");
  sound->reachNextTarget = "sfx_orb_reach";
  sound->jump = "sfx_orb_jump";
  sound->usePowerup = "sfx_orb_use_powerup";
  sound->stopPowerup = "sfx_orb_stop_powerup";
  sound->hitObstacle = "sfx_orb_hit_obstacle";

  // The first-play tutorial and the panels open their popups here.
  home::BuildPopupController();
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // Without a gameplay panel from the frame the orb's own panel is not built; Player checks for a
  // missing panel wherever it uses one.
  if (panels.gameplay) BuildPanel(panels.gameplay->gameObject());
  // The handlers go by position: start, restart, end, exit. They are built alike from manager
  // methods, so keep the order when editing this list.
  Minigame::BindRunFramePanels(panels, {Minigame::OnManager(manager, &MinigameManager::StartGame),
                                        Minigame::OnManager(manager, &MinigameManager::RestartGame),
                                        Minigame::OnManager(manager, &MinigameManager::EndGame),
                                        Minigame::OnManager(manager, &MinigameManager::ExitMinigame)});
}

// Fills the tiers before the scene becomes available, so a scene build finds them ready. Calling
// it again replaces the list.
void RegisterOrbScene() {
  Tiers() = RegisterLevelTemplates(OrbLevelSpecs());
  engine::Engine::Get().RegisterScene(SceneManagerHelper::kMinigameOrb, BuildOrbScene);
}

}  // namespace Minigame_Orb

namespace minigames {
void InstallOrb() { Minigame_Orb::RegisterOrbScene(); }
}  // namespace minigames
