/*
 * Builds the match scene in code: camera, managers, sounds, board, rules and panels, then joins
 * the panels' events to the steps of MinigameManager. Order matters, because components find each
 * other through fields set here. The LevelManager's object stays inactive until its tiers, board
 * and labels are in place, and is then switched on. RegisterMatchScene hands the builder to the
 * engine under the scene's name, so registering builds nothing yet.
 */
#include "minigames/match/MatchScene.h"

#include <string>

#include "home/shell/HomeScene.h"
#include "foundation/SceneManagerHelper.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "minigames/match/BoostButtons.h"
#include "minigames/match/CameraHandler.h"
#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/MatchMinigameManager.h"
#include "minigames/match/MatchTemplates.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/SoundManager.h"
#include "minigames/match/Targets.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Match {

namespace {

using engine::SceneObject;
using namespace Scripts;

// Tier 0 is the opening level alone, so every run starts on it.
// Levels 13 to 15 start with bonus pieces side by side, one of each pairing.
constexpr const char* kTiers[] = {"1", "2;3;4;13", "5;6;7;8;14", "9;10;11;12;15"};

// Each source sits on a child object of its own, so the effects and the music can differ in loop
// and bus. With playOnAwake off, nothing sounds until SoundManager asks for it.
audio::AudioSource* Source(SceneObject& parent, const char* name, bool loop, audio::Bus bus) {
  auto* s = SceneObject::Create(name, &parent)->AddComponent<audio::AudioSource>();
  s->loop = loop;
  s->playOnAwake = false;
  s->bus = bus;
  return s;
}

// Anchors at opposite corners make the rect follow its parent's size. The object must already have
// a RectTransform, as the pointer is used unchecked.
void Stretch(SceneObject& o) {
  auto* rt = o.GetComponent<ui::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
}

// The moves, the goal slots, the regeneration notice and the boosts' row.
void BuildPanel(SceneObject& frameGameplay, LevelManager& lm, CameraHandler& camera) {
  SceneObject* root = ui::CreateUiChild(frameGameplay, "MatchPanel", {0, 0}, {0, 0});
  Stretch(*root);
  // The free area between the goals bar and the boosts' row: the camera
  // zooms until the board fits it. It draws nothing and takes no taps.
  SceneObject* area = ui::CreateUiChild(*root, "BoardArea", {0, 0}, {0, 0});
  auto* areaRect = area->GetComponent<ui::RectTransform>();
  areaRect->SetAnchorMin({0, 0});
  areaRect->SetAnchorMax({1, 1});
  areaRect->SetSizeDelta({-80, -700});  // 40 a side, 250 below, 450 above
  // Centred, the 700 units taken off the height would leave 350 above and below; the shift of 100
  // down turns that into 450 above and 250 below.
  areaRect->SetAnchoredPosition({0, -100});
  camera.rect = areaRect;
  // Under the score bar and the pause control, which are drawn (and hit) first.
  root->SetAsFirstSibling();
  SceneObject* bar = ui::CreateUiChild(*root, "GoalsBar", {0, -330}, {1000, 200});
  auto* barRect = bar->GetComponent<ui::RectTransform>();
  // Both anchors at the top centre, so the bar's offset of -330 counts down from the top edge and
  // holds on screens of other heights.
  barRect->SetAnchorMin({0.5f, 1});
  barRect->SetAnchorMax({0.5f, 1});
  auto* barImage = bar->AddComponent<ui::Image>();
  barImage->color = {0.1f, 0.15f, 0.3f, 0.6f};
  // The bar and its parts are for display only; as raycast targets they would catch taps meant for
  // what lies beneath.
  barImage->raycastTarget = false;

  SceneObject* moves = ui::CreateUiChild(*bar, "MovesLabel", {-380, 0}, {200, 160});
  auto* movesText = moves->AddComponent<ui::Text>();
  movesText->raycastTarget = false;
  lm.movesLeftLabel = movesText;

  SceneObject* targets = ui::CreateUiChild(*bar, "Targets", {110, 0}, {720, 180});
  auto* container = targets->AddComponent<LevelHandle::TargetContainer>();
  for (int i = 0; i < LevelHandle::kGoalSlots; ++i) {
    // Slots are 180 apart and start at -270: slot 0 sits at -270, slot 1 at -90, slot 2 at 90. At
    // a width of 170 this leaves a gap of 10 between neighbours.
    SceneObject* slotObject = ui::CreateUiChild(*targets, "Target" + std::to_string(i), {-270.0f + 180.0f * i, 0},
                                                {170, 170});
    auto* slot = slotObject->AddComponent<LevelHandle::TargetObject>();
    auto* image = ui::CreateUiChild(*slotObject, "Image", {0, 15}, {110, 110})->AddComponent<ui::Image>();
    image->raycastTarget = false;
    slot->targetImage = image;
    auto* amount = ui::CreateUiChild(*slotObject, "Amount", {0, -60}, {160, 50})->AddComponent<ui::Text>();
    amount->raycastTarget = false;
    slot->amountLabel = amount;
    SceneObject* check = ui::CreateUiChild(*slotObject, "Check", {40, -40}, {60, 60});
    auto* checkImage = check->AddComponent<ui::Image>();
    checkImage->sprite = "match_check";
    checkImage->raycastTarget = false;
    check->SetActive(false);
    slot->checkIcon = check;
    // A slot starts hidden, with its check mark hidden as well, and joins the container's list in
    // order from left to right.
    slotObject->SetActive(false);
    container->targetObjectList.emplace_back(slot);
  }

  SceneObject* regen = ui::CreateUiChild(*root, "RegenText", {0, 0}, {900, 160});
  auto* regenLabel = regen->AddComponent<ui::Text>();
  regenLabel->SetText("No moves! Shuffling...");
  regenLabel->raycastTarget = false;
  // Stays hidden until RegenLevelRoutine shows it through lm.regenText; the callback of a finished
  // squeeze hides it again.
  regen->SetActive(false);
  lm.regenText = regen;

  SceneObject* boosts = ui::CreateUiChild(*root, "Boosts", {0, 120}, {1000, 200});
  auto* boostsRect = boosts->GetComponent<ui::RectTransform>();
  // Anchored to the bottom centre, so the 120 counts up from the lower edge, as the goals bar
  // counts down from the upper one.
  boostsRect->SetAnchorMin({0.5f, 0});
  boostsRect->SetAnchorMax({0.5f, 0});
  BuildBoostButtons(*boosts);
}

}  // namespace

// The caller gets a pointer to the static table itself, valid for the whole program and not to be
// freed; count becomes 4, one for each tier string.
const char* const* MatchTiers(int& count) {
  count = static_cast<int>(std::size(kTiers));
  return kTiers;
}

void BuildMatchScene() {
  // Comes first, so the templates are registered before any object of this scene exists that could
  // ask for one.
  RegisterMatchTemplates();

  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  auto* cam = camera->AddComponent<scene3d::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 10.0f;
  cam->backgroundColor = {0.35f, 0.55f, 0.85f, 1};
  camera->transform().SetPosition({-15, 0, -10});
  camera->AddComponent<physics::Physics2DRaycaster>();
  auto* handler = camera->AddComponent<CameraHandler>();

  SceneObject* managers = SceneObject::Create("MatchManager");
  auto* manager = managers->AddComponent<MinigameManager>();

  SceneObject::Create("Pooler")->AddComponent<Pool::ObjectPooler>();

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->audioSource = Source(sound->gameObject(), "Effects", false, audio::Bus::Effects);
  sound->loopAudioSource = Source(sound->gameObject(), "Music", true, audio::Bus::Music);
  sound->loopAudioSource->clip = "music_match";
  sound->click = "sfx_match_click";
  sound->itemExplosion = "sfx_match_item_explosion";
  sound->bombExplosion = "sfx_match_bomb_explosion";
  sound->bonusAppear = "sfx_match_bonus_appear";
  sound->ballExplosion = "sfx_match_ball_explosion";
  sound->rocketSound = "sfx_match_rocket";
  sound->noMatch = "sfx_match_no_match";
  sound->cash = "sfx_match_cash";
  sound->pinWheelSound = {"sfx_match_pinwheel_1", "sfx_match_pinwheel_2", "sfx_match_pinwheel_3"};

  auto* field = SceneObject::Create("Field")->AddComponent<LevelHandle::Field>();
  handler->field = field;

  // The level manager parses its ladder in Awake: the tiers go on before.
  SceneObject* rules = SceneObject::Create("LevelManager");
  rules->SetActive(false);
  auto* lm = rules->AddComponent<LevelManager>();
  for (const char* tier : kTiers) lm->levels.emplace_back(tier);
  // Speed over the fall's time: a piece gathers pace, then holds it.
  lm->fallingCurve = scene3d::AnimationCurve::Linear(0, 8, 0.5f, 24);
  lm->field = field;

  // The first-play tutorial and the panels open their popups here.
  home::BuildPopupController();
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // A frame without a gameplay panel leaves the labels, the regeneration notice and the camera's
  // board area unset; LevelManager tests its own handles before use for that reason.
  if (panels.gameplay) {
    lm->minigameGameplayPanel = panels.gameplay;
    BuildPanel(panels.gameplay->gameObject(), *lm, *handler);
  }
  // Awake runs now and sets LevelManager::Instance. Until this line the static handle does not
  // point to this manager, which is why BuildPanel is given it by reference.
  rules->SetActive(true);

  engine::Ref<MinigameManager> run(manager);
  // Turns a member function into a callback without arguments. The callback holds a weak handle,
  // so an event raised after the manager is destroyed does nothing.
  auto on = [run](void (MinigameManager::*op)()) {
    return [run, op] {
      if (MinigameManager* m = run.get()) (m->*op)();
    };
  };
  if (panels.entry) panels.entry->continueEvent += on(&MinigameManager::StartMinigame);
  if (panels.gameover) {
    // The game-over panel offers two ways on: restart adds moves and resumes the same board, while
    // continue goes to EndGame, which hides the panel and closes the run with the score reached.
    panels.gameover->restartAction += on(&MinigameManager::RestartGame);
    panels.gameover->continueAction += on(&MinigameManager::EndGame);
  }
  if (panels.summary) {
    // Both ways out of the summary lead to QuitMinigame, as does the pause panel's exit below,
    // which thereby skips EndGame.
    panels.summary->exitEvent += on(&MinigameManager::QuitMinigame);
    panels.summary->continueEvent += on(&MinigameManager::QuitMinigame);
  }
  if (panels.pause) panels.pause->exitMinigameEvent += on(&MinigameManager::QuitMinigame);
}

void RegisterMatchScene() { engine::Engine::Get().RegisterScene(SceneManagerHelper::kMinigameMatch, BuildMatchScene); }

}  // namespace Minigame_Match

namespace minigames {
void InstallMatch() { Minigame_Match::RegisterMatchScene(); }
}  // namespace minigames
