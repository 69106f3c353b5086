#include "minigames/battle/BattleScene.h"

#include <algorithm>
#include <string>

#include "foundation/SceneManagerHelper.h"
#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleChallengeContent.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleDinoUI.h"
#include "minigames/battle/BattleInfoLabel.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/DinoManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Battle {

namespace {

using engine::SceneObject;

ui::Image* Img(SceneObject& o, const char* sprite, glm::vec4 color = {1, 1, 1, 1}) {
  auto* image = o.AddComponent<ui::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}
ui::Text* Txt(SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
  auto* text = ui::CreateUiChild(parent, name, pos, size)->AddComponent<ui::Text>();
  return text;
}
template <class F>
ui::Button* Btn(SceneObject& parent, const char* name, glm::vec2 pos, glm::vec2 size, const char* sprite, F onClick) {
  SceneObject* o = ui::CreateUiChild(parent, name, pos, size);
  Img(*o, sprite);
  auto* b = o->AddComponent<ui::Button>();
  b->onClick += onClick;
  return b;
}

// --- the arena (template) ---

BattleDinoUI* HealthBar(SceneObject& unit) {
  SceneObject* root = SceneObject::Create("HealthBar", &unit);
  root->transform().SetLocalPosition({0, 2.2f, 0});
  root->AddComponent<ui::Canvas>();
  ui::CreateUiObject("Frame", root);
  auto* bar = root->AddComponent<BattleDinoUI>();
  auto fill = [root](const char* name, const char* sprite) {
    SceneObject* o = ui::CreateUiChild(*root, name, {0, 0}, {300, 40});
    return Img(*o, sprite);
  };
  bar->bar = fill("Bar", "battle_bar_fill");
  bar->bar2 = fill("Bar2", "battle_bar_back");
  bar->redBar = fill("RedBar", "battle_bar_red");
  bar->orangeBar = fill("OrangeBar", "battle_bar_orange");
  bar->greenBar = fill("GreenBar", "battle_bar_green");
  bar->dinoNumber = Txt(*root, "DinoNumber", {-180, 0}, {60, 60});
  bar->damageLabel = Txt(*root, "DamageLabel", {0, 60}, {300, 60});
  root->SetActive(false);
  return bar;
}

template <class T>
T* ArenaUnit(SceneObject& arena, const char* name, int slot, glm::vec3 at) {
  SceneObject* o = SceneObject::Create(std::string(name) + std::to_string(slot), &arena);
  o->transform().SetLocalPosition(at);
  T* unit = o->AddComponent<T>();
  unit->dinoSlotID = slot;
  unit->avatar = SceneObject::Create("Avatar", o);
  unit->shadow = SceneObject::Create("Shadow", o);
  unit->UI = HealthBar(*o);
  return unit;
}

SceneObject* Cam(SceneObject& parent, const char* name) {
  SceneObject* c = SceneObject::Create(name, &parent);
  c->AddComponent<BattleVCam>();
  c->SetActive(false);
  return c;
}

void BuildArena(SceneObject& root) {
  // The player's side faces +z from z = -3, the enemy's faces it from z = +3.
  SceneObject* players = SceneObject::Create("Players", &root);
  players->transform().SetLocalPosition({0, 0, -3});
  SceneObject* enemies = SceneObject::Create("Enemies", &root);
  enemies->transform().SetLocalPosition({0, 0, 3});
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 2.5f;
    auto* p = ArenaUnit<BattlePlayerDino>(*players, "PlayerDino", i, {x, 0, 0});
    p->attackVCam1 = Cam(p->gameObject(), "AttackVCam1");
    p->attackVCam2 = Cam(p->gameObject(), "AttackVCam2");
    p->defendVCam = Cam(p->gameObject(), "DefendVCam");
  }
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 2.5f;
    auto* e = ArenaUnit<BattleEnemyDino>(*enemies, "EnemyDino", i, {x, 0, 0});
    auto* box = e->gameObject().AddComponent<physics::BoxCollider>();
    box->SetEnabled(false);
    e->tapCollider = box;
  }
}

// --- team selection ---

BattleDinoSelectionItem* Card(SceneObject& list, const std::string& name, bool draggable) {
  SceneObject* o = ui::CreateUiChild(list, name, {0, 0}, {180, 220});
  Img(*o, "battle_card");
  auto* card = o->AddComponent<BattleDinoSelectionItem>();
  card->dinoAvatar = Img(*ui::CreateUiChild(*o, "Avatar", {0, 20}, {150, 150}), "");
  card->dinoGearscore = Txt(*o, "Gearscore", {0, -85}, {160, 40});
  SceneObject* icon = ui::CreateUiChild(*o, "BorrowedIcon", {70, 90}, {40, 40});
  Img(*icon, "battle_borrowed");
  icon->SetActive(false);
  card->borrowedIcon = icon;
  if (draggable) {
    auto* drag = o->AddComponent<ItemDragHandler>();
    drag->originalParent = &list;
  }
  return card;
}

SceneObject* List(SceneObject& parent, const char* name, glm::vec2 pos, int cards, const char* cardName,
                  std::vector<engine::Ref<BattleDinoSelectionItem>>& out) {
  SceneObject* list = ui::CreateUiChild(parent, name, pos, {1400, 240});
  for (int i = 0; i < cards; ++i) {
    BattleDinoSelectionItem* card = Card(*list, cardName + std::to_string(i), true);
    card->gameObject().SetActive(false);
    out.emplace_back(card);
  }
  // The trailing child cards return in front of.
  ui::CreateUiChild(*list, "End", {0, 0}, {10, 10});
  return list;
}

DinoSelectionModeButton* Tab(SceneObject& parent, const char* name, float y, SelectionMode mode, SceneObject* own,
                             SceneObject* borrow) {
  SceneObject* o = ui::CreateUiChild(parent, name, {115, y}, {200, 120});
  Img(*o, "battle_tab");
  auto* tab = o->AddComponent<DinoSelectionModeButton>();
  tab->selectionMode = mode;
  tab->_rectTransform = o->GetComponent<ui::RectTransform>();
  SceneObject* sprite = ui::CreateUiChild(*o, "Selected", {0, 0}, {200, 120});
  tab->selectedSprite = Img(*sprite, "battle_tab_selected");
  sprite->SetActive(false);
  tab->selectedIcon = Img(*ui::CreateUiChild(*o, "Icon", {0, 0}, {80, 80}),
                          mode == SelectionMode::NORMAL ? "battle_tab_own" : "battle_tab_borrow");
  tab->normalDinoList = own;
  tab->borrowDinoList = borrow;
  engine::Ref<DinoSelectionModeButton> ref(tab);
  o->AddComponent<ui::Button>()->onClick += [ref] {
    if (DinoSelectionModeButton* t = ref.get()) t->BttnModeClicked();
  };
  return tab;
}

DinoSelectionPanel* BuildSelection(SceneObject& canvas) {
  SceneObject* root = ui::CreateUiChild(canvas, "DinoSelection", {0, 0}, {1920, 1080});
  auto* panel = root->AddComponent<DinoSelectionPanel>();
  for (int i = 0; i < 3; ++i) {
    SceneObject* slot = ui::CreateUiChild(*root, "Slot" + std::to_string(i), {-300.0f + 300.0f * i, 150}, {200, 240});
    Img(*slot, "battle_slot");
    Img(*ui::CreateUiChild(*slot, "Frame", {0, 0}, {180, 220}), "battle_slot_frame");
    panel->dinoSlotList.emplace_back(slot->AddComponent<ItemSlotHandler>());
  }
  SceneObject* opponents = ui::CreateUiChild(*root, "Opponent", {0, 420}, {900, 240});
  for (int i = 0; i < 3; ++i) panel->opponentDinoList.emplace_back(Card(*opponents, "Card" + std::to_string(i), false));
  int own = 1;
  if (DinoManager* dinos = DinoManager::Instance()) own = std::max(own, static_cast<int>(dinos->dinoList().size()));
  SceneObject* ownList = List(*root, "OwnList", {0, -250}, own, "Own", panel->normalDinoList);
  SceneObject* borrowList = List(*root, "BorrowList", {0, -250}, 6, "Borrow", panel->borrowDinoList);
  borrowList->SetActive(false);
  SceneObject* tabs = ui::CreateUiChild(*root, "Tabs", {-860, -250}, {200, 300});
  Tab(*tabs, "TabOwn", 70, SelectionMode::NORMAL, ownList, borrowList);
  Tab(*tabs, "TabBorrow", -70, SelectionMode::BORROW, ownList, borrowList);
  panel->bttnStartBattle = Btn(*root, "StartButton", {700, -450}, {300, 120}, "battle_start", [] {
    if (MinigameManager* m = MinigameManager::Instance()) m->StartGame();
  });
  panel->bttnStartBattle->interactable = false;
  SceneObject* cover = ui::CreateUiChild(*root, "StartCover", {700, -450}, {300, 120});
  Img(*cover, "", {0, 0, 0, 0.5f});
  panel->bttnStartBattleBlend = cover;
  engine::Ref<DinoSelectionPanel> ref(panel);
  Btn(*root, "InfoButton", {860, 450}, {100, 100}, "battle_info", [ref] {
    if (DinoSelectionPanel* p = ref.get()) p->ShowBattleInfo();
  });
  root->SetActive(false);
  return panel;
}

// --- HUD and challenges ---

SceneObject* BuildHud(SceneObject& canvas, GameplayPanel& hud) {
  SceneObject* root = &hud.gameObject();
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = ui::CreateUiChild(*root, "Order" + std::to_string(i), {-500.0f + 110.0f * i, 470}, {100, 100});
    Img(*o, "battle_order");
    auto* icon = o->AddComponent<BattleDinoOrder>();
    icon->dinoAvatarImage = Img(*ui::CreateUiChild(*o, "Avatar", {0, 0}, {90, 90}), "");
    icon->dinoNumberLabel = Txt(*o, "Number", {35, -35}, {40, 40});
    SceneObject* border = ui::CreateUiChild(*o, "CurrentBorder", {0, 0}, {110, 110});
    Img(*border, "battle_order_current");
    SceneObject* mark = ui::CreateUiChild(*o, "CurrentIcon", {0, -70}, {40, 40});
    Img(*mark, "battle_order_arrow");
    icon->currentBorder = border;
    icon->currentIcon = mark;
    icon->SetCurrent(false);
    o->SetActive(false);
    hud.attackOrderList.emplace_back(icon);
  }
  Btn(*root, "Forfeit", {860, 470}, {120, 100}, "battle_forfeit", [] {
    if (MinigameManager* m = MinigameManager::Instance()) m->EndGame();
  });
  (void)canvas;
  root->SetActive(false);
  return root;
}

template <class T>
T* Challenge(SceneObject& canvas, const char* name) {
  SceneObject* o = ui::CreateUiChild(canvas, name, {0, 0}, {1920, 1080});
  T* c = o->template AddComponent<T>();
  return c;
}

void BuildChallenges(SceneObject& canvas, BattleAnimationController& anim) {
  auto* swipe = Challenge<MinigameAttackSwipe>(canvas, "AttackSwipe");
  BuildSwipePatterns(*swipe);
  swipe->gameObject().SetActive(false);
  auto* shrink = Challenge<MinigameAttackShrink>(canvas, "AttackShrink");
  BuildShrinkPatterns(*shrink);
  shrink->gameObject().SetActive(false);
  auto* block = Challenge<MinigameBlock>(canvas, "Block");
  BuildBlockArrows(*block);
  block->gameObject().SetActive(false);
  auto* bonus = Challenge<MinigameBonus>(canvas, "Bonus");
  BuildBonusContent(*bonus);
  bonus->gameObject().SetActive(false);
  SceneObject* button = ui::CreateUiChild(canvas, "AttackButton", {0, -300}, {300, 300});
  Img(*button, "battle_attack_button");
  auto* attack = button->AddComponent<MinigameAttackButton>();
  engine::Ref<MinigameAttackButton> ref(attack);
  button->AddComponent<ui::Button>()->onClick += [ref] {
    if (MinigameAttackButton* a = ref.get()) a->BulletTimeClick();
  };
  button->SetActive(false);
  anim.minigameAttackSwipe = swipe;
  anim.minigameAttackShrink = shrink;
  anim.minigameBonus = bonus;
  anim.attackBulletTime = attack;
  anim.blockBulletTime = block;

  SceneObject* labels = ui::CreateUiChild(canvas, "InfoLabel", {0, 200}, {400, 200});
  auto* info = labels->AddComponent<BattleInfoLabel>();
  auto icon = [labels](const char* name) {
    SceneObject* o = ui::CreateUiChild(*labels, name, {0, 0}, {300, 150});
    Img(*o, name);
    o->SetActive(false);
    return o;
  };
  info->defendSuccessIcon = icon("battle_defend_success");
  info->defendFailIcon = icon("battle_defend_fail");
  info->attackGoodIcon = icon("battle_attack_good");
  info->attackGoodCritIcon = icon("battle_attack_crit");
}

audio::AudioSource* Source(SceneObject& parent, const char* name, bool loop, audio::Bus bus) {
  auto* s = SceneObject::Create(name, &parent)->AddComponent<audio::AudioSource>();
  s->loop = loop;
  s->playOnAwake = false;
  s->bus = bus;
  return s;
}

}  // namespace

void BuildBattleScene() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetLocalPosition({0, 6, -10});
  camera->transform().LookAt({0, 0, 0});
  camera->AddComponent<scene3d::Camera>();
  camera->AddComponent<physics::PhysicsRaycaster>();

  SceneObject* managers = SceneObject::Create("BattleManager");
  auto* manager = managers->AddComponent<MinigameManager>();
  managers->AddComponent<BattleController>();
  auto* anim = managers->AddComponent<BattleAnimationController>();
  manager->battleDinosTemplate = kArenaTemplate;

  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->audioSource = Source(sound->gameObject(), "Effects", false, audio::Bus::Effects);
  sound->loopAudioSource = Source(sound->gameObject(), "Music", true, audio::Bus::Music);
  sound->loopAudioSource->clip = "music_battle";
  sound->attack = "sfx_battle_attack";
  sound->hit = "sfx_battle_hit";
  sound->criticalHit = "sfx_battle_critical_hit";
  sound->dodge = "sfx_battle_dodge";
  sound->defendSuccess = "sfx_battle_defend_success";
  sound->defendFail = "sfx_battle_defend_fail";
  sound->die = "sfx_battle_die";
  sound->run = "sfx_battle_run";
  sound->collectPowerup = "sfx_battle_collect_powerup";

  SceneObject* canvas = ui::CreateUiObject("BattleCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
  SceneObject* hudObject = ui::CreateUiChild(*canvas, "Gameplay", {0, 0}, {1920, 1080});
  auto* hud = hudObject->AddComponent<GameplayPanel>();
  manager->gameplayPanel = BuildHud(*canvas, *hud);
  manager->dinoSelectionPanel = BuildSelection(*canvas);
  BuildChallenges(*canvas, *anim);

  // The shared run panels: the entry's Continue leads to the team
  // selection, the summary's and the pause panel's exits leave the battle.
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  engine::Ref<MinigameManager> run(manager);
  auto on = [run](void (MinigameManager::*op)()) {
    return [run, op] {
      if (MinigameManager* m = run.get()) (m->*op)();
    };
  };
  if (panels.entry) panels.entry->continueEvent += on(&MinigameManager::StartDinoSelection);
  if (panels.summary) panels.summary->exitEvent += on(&MinigameManager::ExitMinigame);
  if (panels.pause) panels.pause->exitMinigameEvent += on(&MinigameManager::ExitMinigame);
}

void RegisterBattleScene() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate(kArenaTemplate)) e.RegisterTemplate(kArenaTemplate, [](SceneObject& root) { BuildArena(root); });
  e.RegisterScene(SceneManagerHelper::kMinigameBattle, BuildBattleScene);
}

}  // namespace Minigame_Battle

namespace minigames {
void InstallBattle() { Minigame_Battle::RegisterBattleScene(); }
}  // namespace minigames
