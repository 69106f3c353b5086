/*
 * Builds the runner's scene in code: camera and fog, managers, sounds, the hero, the track and the
 * panels. Registration stores the segment templates and a scene builder; the builder later creates
 * the objects and wires them together by assigning pointers to their public fields. The play
 * objects hang under one world root that is switched off once built, while camera, managers,
 * sounds and terrain pools stand outside it and stay active. Pace values come from one shared
 * constant and are copied onto the hero and the track. Pointer input goes from a full-size
 * transparent surface to the page.
 */
#include "minigames/subway/SubwayScene.h"

#include <string>

#include "foundation/SceneManagerHelper.h"
#include "foundation/UiBuild.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/subway/HeroController.h"
#include "minigames/subway/MinigameManager.h"
#include "minigames/subway/PageMainGame.h"
#include "minigames/subway/SoundManager.h"
#include "minigames/subway/Terrain.h"
#include "minigames/framework/SoundSources.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody3D/Rigidbody.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/scene3d/WorldLook.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyGestures.h"
#include "platform/ui/PointerHold.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Subway {

namespace {

using engine::SceneObject;

int Layer(const char* name) { return scene3d::LayerMask::NameToLayer(name); }

using uibuild::Anchored;

// An indicator at the left edge: the icon drains while the power-up acts,
// the badge shows the stock. Nothing on it takes a tap.
Minigame::MinigamePowerupBox* Box(SceneObject& panel, const char* name, const char* sprite, float y) {
  SceneObject* o = Anchored(panel, name, {0, 0.5f}, {0, 0.5f}, {30, y}, {150, 150});
  auto* back = o->AddComponent<ui::Image>();
  back->color = {0, 0, 0, 0.35f};
  // The boxes lie over the play area, so an image that caught the pointer here would swallow
  // swipes begun on it.
  back->raycastTarget = false;
  auto* box = o->AddComponent<Minigame::MinigamePowerupBox>();
  auto* icon = ui::CreateUiChild(*o, "Icon", {0, 0}, {130, 130})->AddComponent<ui::Image>();
  icon->sprite = sprite;
  // A filled image shows only a share of its sprite, which is what lets the icon drain from full
  // to empty without being resized.
  icon->type = ui::Image::Type::Filled;
  icon->fillMethod = ui::Image::FillMethod::Vertical;
  icon->raycastTarget = false;
  box->powerupIcon = icon;
  // The badge overhangs the corner on purpose: its centre is 55 from the middle and its half size
  // is 30, so it reaches 85 where the box ends at 75.
  SceneObject* badge = ui::CreateUiChild(*o, "Badge", {55, -55}, {60, 60});
  auto* badgeImage = badge->AddComponent<ui::Image>();
  badgeImage->color = {0.9f, 0.2f, 0.2f, 1};
  badgeImage->raycastTarget = false;
  auto* amount = ui::CreateUiChild(*badge, "Amount", {0, 0}, {60, 60})->AddComponent<ui::Text>();
  amount->raycastTarget = false;
  box->powerupAmountLabel = amount;
  SceneObject* none = ui::CreateUiChild(*o, "NoPowerup", {0, 0}, {150, 150});
  auto* noneImage = none->AddComponent<ui::Image>();
  noneImage->color = {0.2f, 0.2f, 0.2f, 0.6f};
  noneImage->raycastTarget = false;
  none->SetActive(false);
  box->noPowerup = none;
  // The box starts hidden as a whole; the returned component is the handle through which the
  // manager can reach it later.
  o->SetActive(false);
  return box;
}

// Lays the input surface and the four power-up boxes into the gameplay panel. The page receives
// the pointer events and the manager receives the boxes, so both must exist before this runs.
void BuildRunnerPanel(SceneObject& gameplay, MinigameManager& manager, PageMainGame& page) {
  SceneObject* panel = uibuild::Stretched("RunnerPanel", &gameplay);
  // First among its siblings means drawn first, so the gameplay panel's other children lie on top
  // and are hit before the play area.
  panel->SetAsFirstSibling();
  SceneObject* area = uibuild::Stretched("PlayArea", &*panel);
  auto* surface = area->AddComponent<ui::Image>();
  // Alpha 0 keeps the image unseen, yet it remains a raycast target. Without a graphic here the
  // hold would have no surface to receive presses.
  surface->color = {0, 0, 0, 0};
  auto* hold = area->AddComponent<ui::PointerHold>();
  // In the window the arrow keys swipe and Space double-taps here.
  area->AddComponent<ui::KeyGestures>();
  // The handlers keep a reference that is looked up at each event instead of a bare pointer, so
  // input arriving after the page is gone is dropped.
  engine::Ref<PageMainGame> ref(&page);
  hold->onDown += [ref](glm::vec2 p) {
    if (PageMainGame* g = ref.get()) g->InputButtonDown(p);
  };
  hold->onHeld += [ref](glm::vec2 p) {
    if (PageMainGame* g = ref.get()) g->InputButtonStay(p);
  };
  hold->onUp += [ref](glm::vec2) {
    if (PageMainGame* g = ref.get()) g->InputButtonUp();
  };
  // The boxes are 170 apart (330, 160, -10, -180) and 150 high, which leaves a gap of 20 between
  // neighbours. A new box should keep that step.
  manager.shieldPowerupBox = Box(*panel, "ShieldBox", "powerup_shield", 330);
  manager.magnetPowerupBox = Box(*panel, "MagnetBox", "powerup_magnet", 160);
  manager.shoesPowerupBox = Box(*panel, "ShoesBox", "powerup_shoes", -10);
  manager.x2PowerupBox = Box(*panel, "X2Box", "powerup_double_score", -180);
}

// A mesh without a collider, so it takes no part in contacts. The size goes into the local scale,
// and any child added to it would be scaled too.
SceneObject* Visual(SceneObject& parent, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                    const char* model = "box") {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* r = o->AddComponent<scene3d::MeshRenderer>();
  r->modelId = model;
  r->material().SetMainColor(color);
  return o;
}

}  // namespace

// Builds the hero with its origin at the feet; collider, ray point and board are children placed
// relative to that. The rigidbody has to be added before the pace is applied, because the gravity
// scale is written to it.
HeroController* BuildHero(SceneObject& world) {
  SceneObject* hero = SceneObject::Create("Hero", &world);
  hero->layer = Layer(kLayerHero);
  hero->AddComponent<physics::Rigidbody>();
  auto* h = hero->AddComponent<HeroController>();
  // There is no track yet, so only the hero's values are set here; the scene builder applies the
  // pace again once the track exists.
  ApplyPace(*h, nullptr);
  // The collision box is its own object scaled to the box: contact points in
  // its space lie within -0.5..0.5.
  SceneObject* box = SceneObject::Create("HeroCollider", hero);
  box->layer = Layer(kLayerHero);
  // Centre 1 and height 2 make the box span 0 to 2 above the hero's origin. Changing the height
  // alone would lift the box off the ground or sink it.
  box->transform().SetLocalPosition({0, 1.0f, 0});
  box->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
  box->AddComponent<physics::BoxCollider>();
  box->AddComponent<HeroColliderRelay>();
  h->myCollider = box;
  SceneObject* ray = SceneObject::Create("PointCheckRay", hero);
  // Level with the middle of the standing collision box.
  ray->transform().SetLocalPosition({0, 1.0f, 0});
  h->pointCheckRay = ray;
  SceneObject* show = SceneObject::Create("PointShowHero", hero);
  h->pointShowHero = show;
  // The hoverboard under the feet while the shield acts.
  SceneObject* shield = Visual(*hero, "Shield", {0, 0.1f, 0}, {1.2f, 0.15f, 2.4f}, {0.2f, 0.85f, 0.95f, 1});
  shield->SetActive(false);
  h->heroShieldObj = shield;
  return h;
}

namespace {

// Creates the sound manager as a root object, so hiding the world does not switch it off. Music
// has a source of its own on the music bus; the other sources go to the effects bus.
void BuildSound() {
  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->audioSource = Minigame::AddSoundSource(sound->gameObject(), "Effects", false, audio::Bus::Effects);
  sound->loopAudioSource = Minigame::AddSoundSource(sound->gameObject(), "Music", true, audio::Bus::Music);
  sound->loopAudioSource->clip = "music_subway";
  for (int i = 0; i < 4; ++i)
    sound->audioSourceList.emplace_back(
        Minigame::AddSoundSource(sound->gameObject(), "Pooled" + std::to_string(i), false, audio::Bus::Effects));
  // The clips of content/sounds/clips.json's "subway" entry.
  sound->audioCoinCollect = "EatCoin";
  sound->heroJump = "sfx_subway_jump";
  sound->heroJumpSide = "sfx_subway_jump_side";
  sound->heroSlide = "sfx_subway_slide";
  sound->heroDie = "sfx_subway_die";
  sound->powerup = "sfx_subway_powerup";
  sound->audioSurprise = "sfx_subway_surprise";
  sound->audioParReborn = "sfx_subway_reborn";
  sound->audioParColSkis = "sfx_subway_shield_hit";
  sound->audioTrapoline = "sfx_subway_trampoline";
  sound->audioRocket = "sfx_subway_rocket";
}

}  // namespace

// The one source of the pace values, built on the first call; later calls return the same constant
// object.
const RunnerPace& Pace() {
  static const RunnerPace pace;
  return pace;
}

// Copies the pace onto the hero and, if given, the track. It only assigns, so repeating it is
// harmless. A null track is skipped, as is the gravity scale when the hero has no rigidbody.
void ApplyPace(HeroController& hero, TerrainController* track) {
  const RunnerPace& p = Pace();
  if (track) track->numEditSpeed = p.numEditSpeed;
  hero.speedMoveLeftRight = p.speedMoveLeftRight;
  hero.speedMoveBack = p.speedMoveBack;
  hero.speedJumpNormal = p.speedJumpNormal;
  if (auto* body = hero.GetComponent<physics::Rigidbody>()) body->gravityScale = p.gravityScale;
}

// Builds the whole scene in dependency order: the managers come before the panels that bind to
// them, and the hero before the track's pace is applied. The segment templates named by the pool
// are registered separately, beforehand.
void BuildSubwayScene() {
  // The track's own pieces never meet each other: only the hero's contacts count.
  const int hero = Layer(kLayerHero), barrier = Layer(kLayerBarrier), terrain = Layer(kLayerTerrain);
  // Hero against barrier and hero against terrain are left out of this list, since the run depends
  // on those contacts.
  physics::Physics::IgnoreLayerCollision(barrier, barrier);
  physics::Physics::IgnoreLayerCollision(barrier, terrain);
  physics::Physics::IgnoreLayerCollision(terrain, terrain);
  physics::Physics::IgnoreLayerCollision(hero, hero);

  scene3d::Fog& fog = scene3d::fog();
  fog.enabled = true;
  fog.start = 70.0f;
  fog.end = 130.0f;
  fog.color = {0.62f, 0.78f, 0.92f, 1.0f};

  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<scene3d::Camera>();
  // The background takes the fog's colour so that fully fogged pieces blend into it. Fog is
  // complete at 130 and the far plane lies at 160, so pieces have faded out before they are
  // clipped; keep the far plane beyond the fog's end.
  cam->backgroundColor = fog.color;
  cam->farClipPlane = 160.0f;
  auto* follow = camera->AddComponent<CameraController>();
  follow->originPoint = {0.0f, 6.5f, -9.5f};
  follow->originAngle = {20.0f, 0.0f, 0.0f};
  // The camera takes the follow pose at once. From 6.5 up and tilted 20 degrees down, its centre
  // line meets the ground about 17.9 ahead of it, which is some 8.4 in front of the origin.
  camera->transform().SetPosition(follow->originPoint);
  camera->transform().SetEulerAngles(follow->originAngle);

  SceneObject* managers = SceneObject::Create("SubwayManager");
  auto* manager = managers->AddComponent<MinigameManager>();
  BuildSound();

  SceneObject* world = SceneObject::Create("MainGame");
  world->AddComponent<CheckActiveMain>();
  SceneObject* pools = SceneObject::Create("PoolTerrains");
  auto* pool = pools->AddComponent<CreatePoolTerrains>();
  SetupPool(*pool, TrackSequences());
  SceneObject* others = SceneObject::Create("PoolOthers");
  // The loader sits with the manager, outside the world it is given, so it stays active while that
  // world is hidden.
  auto* loader = managers->AddComponent<LoadController>();
  loader->gameMain = world;
  loader->poolTerrains = pools;
  loader->poolOthers = others;
  manager->mainGame = world;

  HeroController* h = BuildHero(*world);
  manager->_mainCharacter = &h->gameObject();
  auto* track = SceneObject::Create("TerrainController", world)->AddComponent<TerrainController>();
  ApplyPace(*h, track);
  SceneObject* curve = SceneObject::Create("CurvedWorld", world);
  auto* bend = curve->AddComponent<CurvedController>();
  // The last two pairs are zero in both bounds and speeds, so only the first two contribute. The
  // second pair's upper bound is 0, unlike the first, which is symmetric.
  bend->bounds = {glm::vec2{-0.0012f, 0.0012f}, glm::vec2{-0.0008f, 0.0f}, glm::vec2{0, 0}, glm::vec2{0, 0}};
  bend->speeds = {glm::vec2{-0.00002f, 0.00002f}, glm::vec2{-0.00001f, 0.00001f}, glm::vec2{0, 0}, glm::vec2{0, 0}};
  // Under the world root: the page starts (and clears the game onto the
  // built pool) when loading shows the world.
  SceneObject* pageObject = SceneObject::Create("PageMainGame", world);
  auto* page = pageObject->AddComponent<PageMainGame>();
  page->parentCam = camera;
  SceneObject* reborn = SceneObject::Create("ParReborn", world);
  reborn->AddComponent<scene3d::ParticleSystem>();
  page->parReborn = reborn;
  SceneObject* speed = SceneObject::Create("ParSpeedFly", world);
  speed->AddComponent<scene3d::ParticleSystem>();
  page->parSpeedFly = speed;
  // Hidden only after all its children are built and wired. Objects added under the world later
  // would still be inactive until it is shown.
  world->SetActive(false);

  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // Without a gameplay panel there is neither an input surface nor power-up boxes, and the
  // manager's box fields stay unset.
  if (SceneObject* gameplay = manager->minigameGameplayPanel.get()) BuildRunnerPanel(*gameplay, *manager, *page);
  // The countdown label likewise depends on the canvas; without one the manager's label stays
  // unset.
  if (panels.canvas) {
    SceneObject* label = ui::CreateUiChild(*panels.canvas, "Countdown", {0, 150}, {600, 300});
    // Over the gameplay panel, under the others.
    label->SetSiblingIndex(1);
    auto* text = label->AddComponent<ui::Text>();
    text->raycastTarget = false;
    text->fontSize = 160;
    label->SetActive(false);
    manager->countdownLabel = text;
  }
  // Start, restart and end are bound to this manager instance, while quitting goes through a
  // static call and needs none.
  Minigame::BindRunFramePanels(panels, {Minigame::OnManager(manager, &MinigameManager::StartGame),
                                        Minigame::OnManager(manager, &MinigameManager::RestartGame),
                                        Minigame::OnManager(manager, &MinigameManager::EndGame),
                                        [] { MinigameManager::QuitMinigame(); }});
}

// Templates go first so that they are known by the time the scene is built. The builder itself is
// only stored here, not run.
void RegisterSubwayScene() {
  RegisterSegmentTemplates();
  engine::Engine::Get().RegisterScene(SceneManagerHelper::kMinigameSubway, BuildSubwayScene);
}

}  // namespace Minigame_Subway

namespace minigames {
void InstallSubway() { Minigame_Subway::RegisterSubwayScene(); }
}  // namespace minigames
