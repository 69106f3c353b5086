/*
 * Builds the riser's scene and wires its parts together. RegisterRiseScene first registers the
 * chunk templates and keeps their tier lists in Tiers, then registers BuildRiseScene, which passes
 * those lists to the LevelManager. The finger has two paths into the world: the camera's raycaster
 * sends taps to rocks and rubies, while ObstacleDragger looks for blocks through the same camera.
 * The run frame's panels get the manager's start, restart, end and exit steps as callbacks; a loss
 * comes from Player instead.
 */
#include "minigames/rise/RiseScene.h"

#include <string>
#include <vector>

#include "home/shell/HomeScene.h"
#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/rise/GameplayPanel.h"
#include "minigames/rise/LevelManager.h"
#include "minigames/rise/Player.h"
#include "minigames/rise/RiseChunks.h"
#include "minigames/rise/RiseMinigameManager.h"
#include "minigames/rise/SceneComponents.h"
#include "minigames/rise/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Rise {

namespace {

using engine::SceneObject;

constexpr float kViewHalfHeight = 8.0f;
// A tile is as tall as the view, 16 units, so two stacked tiles cover it at every point of the
// scroll.
constexpr float kTileHeight = 2 * kViewHalfHeight;
constexpr float kPlayerRadius = 0.45f;

SceneObject* Sprite(SceneObject& parent, const std::string& name, const char* sprite, glm::vec3 at, glm::vec2 size,
                    int order, glm::vec4 color = glm::vec4(1.0f)) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({size.x, size.y, 1});
  auto* r = o->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  r->color = color;
  return o;
}

// Two tiles of water, then two of foam streaks drifting faster on top.
void BuildWater(BackgroundMovement& bg) {
  SceneObject& root = bg.gameObject();
  // Scroll takes entry 0 as the lower tile and entry 1 as the upper one, so they are added from
  // the bottom up. They start at y 0 and 16; after 16 units of scroll they are at -16 and 0, and
  // the lower one moves to 16.
  for (int i = 0; i < 2; ++i) {
    SceneObject* tile = SceneObject::Create("Water" + std::to_string(i), &root);
    tile->transform().SetPosition({0, kTileHeight * static_cast<float>(i), 2});
    // The surface is 0.05 taller than the tile step, so neighbours overlap and no gap shows at the
    // seam.
    Sprite(*tile, "Surface", "rise_water", {0, 0, 0}, {14, kTileHeight + 0.05f}, -20, {0.24f, 0.56f, 0.84f, 1});
    for (int k = 0; k < 4; ++k)
      Sprite(*tile, "Ripple" + std::to_string(k), "rise_water", {-3.0f + 2.1f * k, -6.0f + 4.0f * k, -0.1f},
             {1.6f, 0.12f}, -19, {0.16f, 0.45f, 0.75f, 1});
    bg.water.emplace_back(tile);
  }
  for (int i = 0; i < 2; ++i) {
    SceneObject* tile = SceneObject::Create("WaterLine" + std::to_string(i), &root);
    tile->transform().SetPosition({0, kTileHeight * static_cast<float>(i), 1.5f});
    // Five streaks 3.2 apart fill 16 units, so the spacing runs on evenly over the seam: the last
    // is at 5.8 and the next tile's first at 16 - 7 = 9. Odd ones go right, even ones left.
    for (int k = 0; k < 5; ++k)
      Sprite(*tile, "Foam" + std::to_string(k), "rise_water_line", {(k % 2 ? 2.6f : -2.4f) + 0.3f * k, -7.0f + 3.2f * k, 0},
             {1.8f, 0.22f}, -18, {1, 1, 1, 0.7f});
    bg.waterLine.emplace_back(tile);
  }
}


// Outlives the scene, so a later build still finds the lists that were filled at registration.
std::vector<ObjectList>& Tiers() {
  static std::vector<ObjectList> tiers;
  return tiers;
}

}  // namespace

Player* BuildPlayer() {
  SceneObject* o = SceneObject::Create("Player");
  o->tag = "Player";
  o->transform().SetPosition(kPlayerAt);
  auto* body = o->AddComponent<physics::Rigidbody2D>();
  // Kinematic, so gravity leaves the marker at its place until Player's loss branch makes the body
  // dynamic.
  body->SetKinematic(true);
  o->AddComponent<physics::CircleCollider2D>()->radius = kPlayerRadius;
  SceneObject* waves = SceneObject::Create("Waves", o);
  waves->transform().SetLocalPosition({0, -0.5f, 0.1f});
  auto* wake = waves->AddComponent<scene3d::ParticleSystem>();
  SceneObject* sprite = Sprite(*o, "Sprite", "", {0, 0, -0.1f}, {1.1f, 1.1f}, 5);
  SceneObject* shield = Sprite(*o, "Shield", "orb_shield_bubble", {0, 0, -0.2f}, {1.5f, 1.5f}, 6, {1, 1, 1, 0.55f});
  shield->SetActive(false);
  // Added after the body and the collider, because its OnAwake looks them up on this object; the
  // children are handed over below.
  auto* player = o->AddComponent<Player>();
  player->playerSprite = sprite->GetComponent<scene3d::SpriteRenderer>();
  player->shield = shield;
  player->wavesParticles = wake;
  return player;
}

GameplayPanel* BuildPanel(SceneObject& frameGameplay) {
  SceneObject* root = ui::CreateUiChild(frameGameplay, "RiserPanel", {0, 0}, {0, 0});
  auto* rt = root->GetComponent<ui::RectTransform>();
  // Anchored to both corners of the frame's panel, so it stretches with it.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Under the score bar and the pause control, which are drawn (and hit)
  // first; it has no picture of its own, so a finger elsewhere reaches the
  // world below.
  root->SetAsFirstSibling();
  auto* panel = root->AddComponent<GameplayPanel>();
  panel->shieldPowerupBox = Minigame::BuildPowerupBox(*root, "ShieldBox", "powerup_shield", -130);
  panel->timeslowPowerupBox = Minigame::BuildPowerupBox(*root, "TimeslowBox", "powerup_timeslow", 130);
  return panel;
}

void BuildRiseScene() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  // Half the height: the view spans y -8 to 8, so the marker at -3 has 5 units below it and 11
  // above.
  cam->orthographicSize = kViewHalfHeight;
  cam->backgroundColor = {0.2f, 0.5f, 0.8f, 1};
  camera->transform().SetPosition({0, 0, -10});
  // Taps on rocks and rubies arrive as pointer events on their colliders.
  camera->AddComponent<physics::Physics2DRaycaster>();

  SceneObject* managers = SceneObject::Create("RiseManager");
  auto* manager = managers->AddComponent<MinigameManager>();

  auto* background = SceneObject::Create("Background")->AddComponent<BackgroundMovement>();
  BuildWater(*background);

  auto* levels = SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
  levels->gameSpeed = kBaseGameSpeed;
  // The water steps by this value: at 1.5 the water tiles move 1.5 units per second and the foam,
  // at 1.5 times that, 2.25.
  levels->_gameSpeed = kBaseGameSpeed;
  levels->levelsDifficulties = Tiers();
  levels->levelHolder = SceneObject::Create("LevelHolder");
  levels->obstacleHolder = SceneObject::Create("ObstacleHolder");
  levels->player = BuildPlayer();

  auto* dragger = SceneObject::Create("ObstacleDragger")->AddComponent<ObstacleDragger>();
  dragger->raycastCamera = cam;

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  // The clips of content/sounds/clips.json's "rise" entry.
  sound->AddSources("music_rise");
  sound->playerCollision = "sfx_rise_collision";
  sound->collectCoin = "sfx_rise_collect_coin";
  sound->tapObstacle = "sfx_rise_tap_obstacle";
  sound->moveObstacle = "sfx_rise_move_obstacle";
  sound->usePowerup = "sfx_rise_use_powerup";

  // The first-play tutorial and the panels open their popups here.
  home::BuildPopupController();
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // Without the frame's gameplay panel no power-up boxes are built; Player checks for a missing
  // GameplayPanel before it stops the shield bonus.
  if (panels.gameplay) BuildPanel(panels.gameplay->gameObject());
  // The pause panel is left unbound to the level's pause and resume: its
  // time scale 0 holds the scroll and the score already.
  Minigame::BindRunFramePanels(panels, {Minigame::OnManager(manager, &MinigameManager::StartGame),
                                        Minigame::OnManager(manager, &MinigameManager::RestartGame),
                                        Minigame::OnManager(manager, &MinigameManager::EndGame),
                                        Minigame::OnManager(manager, &MinigameManager::ExitMinigame)});
}

void RegisterRiseScene() {
  // Must run before the scene is built, or the LevelManager would get no chunk names.
  Tiers() = RegisterChunkTemplates(RiseChunkSpecs());
  engine::Engine::Get().RegisterScene(SceneManagerHelper::kMinigameRise, BuildRiseScene);
}

}  // namespace Minigame_Rise

namespace minigames {
void InstallRise() { Minigame_Rise::RegisterRiseScene(); }
}  // namespace minigames
