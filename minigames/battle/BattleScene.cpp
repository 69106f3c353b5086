/*
 * Builds the battle's scene objects in code: camera, managers, sounds, and one canvas with the
 * HUD, the team selection and the attack challenges. RegisterBattleScene hands the engine two
 * builders, BuildArena for the template and BuildBattleScene for the scene. The arena is not part
 * of the scene at first; MinigameManager::StartGame instantiates it by the name stored in
 * battleDinosTemplate. The builders wire the parts by storing references on the manager, the
 * panels and the animation controller. Panels are built complete and then switched off, to be
 * shown when their step comes.
 */
#include "minigames/battle/BattleScene.h"

#include <algorithm>
#include <string>

#include "foundation/SceneManagerHelper.h"
#include "foundation/UiBuild.h"
#include "home/shell/HomeScene.h"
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
#include "pet/model/DinoManager.h"
#include "minigames/framework/SoundSources.h"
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

// Adds the image to the given object itself, not to a child; the default white leaves the sprite
// untinted.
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
using uibuild::Anchored;
// The button is returned so the caller can change it afterwards, as BuildSelection does with
// interactable.
template <class F>
ui::Button* Btn(SceneObject& o, const char* sprite, F onClick) {
  Img(o, sprite);
  auto* b = o.AddComponent<ui::Button>();
  b->onClick += onClick;
  return b;
}
const glm::vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f};

// --- the arena (template) ---

// A world-space canvas over the unit's head; the bar turns to the camera and
// scales with its distance. Nothing on it takes a tap, so a tap on an enemy
// reaches the enemy's collider through it.
BattleDinoUI* HealthBar(SceneObject& unit) {
  SceneObject* root = ui::CreateUiObject("HealthBar", &unit);
  root->transform().SetLocalPosition({0, 2.4f, 0});
  root->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  // In canvas units: at BattleDinoUI's scales of 0.0012 to 0.003, a width of 420 becomes about 0.5
  // to 1.26 world units. The main camera starts about 11.5 from the middle player unit's bar, past
  // the 11 units where the scale tops out, so that bar shrinks only when the camera comes closer.
  root->GetComponent<ui::RectTransform>()->SetSizeDelta({420, 160});
  ui::CreateUiObject("Frame", root);
  auto* bar = root->AddComponent<BattleDinoUI>();
  // The five fills share one place and size. Redraw shows a percentage through fillAmount, which
  // needs the Filled type; bar2 gets roughly the part that bar leaves empty.
  auto fill = [root](const char* name, const char* sprite) {
    ui::Image* image = Img(*ui::CreateUiChild(*root, name, {30, 0}, {300, 40}), sprite);
    image->type = ui::Image::Type::Filled;
    image->fillMethod = ui::Image::FillMethod::Horizontal;
    image->raycastTarget = false;
    return image;
  };
  bar->bar = fill("Bar", "battle_bar_fill");
  bar->bar2 = fill("Bar2", "battle_bar_back");
  // Created in the order red, orange, green, so that the upper colours that Redraw fades in lie
  // over the lower ones.
  bar->redBar = fill("RedBar", "battle_bar_red");
  bar->orangeBar = fill("OrangeBar", "battle_bar_orange");
  bar->greenBar = fill("GreenBar", "battle_bar_green");
  bar->dinoNumber = Txt(*root, "DinoNumber", {-160, 0}, {60, 60});
  bar->damageLabel = Txt(*root, "DamageLabel", {30, 60}, {300, 60});
  for (ui::Text* t : {bar->dinoNumber.get(), bar->damageLabel.get()}) t->raycastTarget = false;
  root->SetActive(false);
  return bar;
}

// T must have dinoSlotID, avatar, shadow and UI. The position is local to the side's parent
// object. The slot, 0 to 2, is more than a place in the row: it is also the team slot by which the
// hooks look up a dino, so it must match the selection's slots.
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

// Starts inactive, so that building three cameras per player unit selects none of them.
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
    // i = 0, 1, 2 gives x = -2.2, 0 and 2.2, a row centred on its parent.
    const float x = static_cast<float>(i - 1) * 2.2f;
    auto* p = ArenaUnit<BattlePlayerDino>(*players, "PlayerDino", i, {x, 0, 0});
    p->attackVCam1 = Cam(p->gameObject(), "AttackVCam1");
    p->attackVCam2 = Cam(p->gameObject(), "AttackVCam2");
    p->defendVCam = Cam(p->gameObject(), "DefendVCam");
  }
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 2.2f;
    auto* e = ArenaUnit<BattleEnemyDino>(*enemies, "EnemyDino", i, {x, 0, 0});
    // Covers the standing model (an adult is about 1 wide, 2 tall and 2 long).
    auto* box = e->gameObject().AddComponent<physics::BoxCollider>();
    // Half the height of 2.1, so the box stands on the ground and reaches from y = 0 to 2.1. With
    // units 2.2 apart and boxes 1.3 wide, 0.9 stays free between neighbours, so the boxes do not
    // overlap.
    box->center = {0, 1.05f, 0};
    box->size = {1.3f, 2.1f, 2.1f};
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
  // The opponent's cards cannot be moved into a slot and get no drag handler. A draggable card is
  // given its list as originalParent, the place it belongs to outside a slot.
  if (draggable) {
    auto* drag = o->AddComponent<ItemDragHandler>();
    drag->originalParent = &list;
  }
  return card;
}

// The own and the borrow list share one place; the tabs switch them.
SceneObject* List(SceneObject& parent, const char* name, int cards, const char* cardName,
                  std::vector<engine::Ref<BattleDinoSelectionItem>>& out) {
  // Centred at x = -150 with a width of 600, the list covers -450 to 150, which leaves the right
  // side to the tabs.
  SceneObject* list = Anchored(parent, name, kCentre, kCentre, {-150, -270}, {600, 470});
  auto* layout = list->AddComponent<CardListLayout>();
  for (int i = 0; i < cards; ++i) {
    BattleDinoSelectionItem* card = Card(*list, cardName + std::to_string(i), true);
    card->gameObject().SetActive(false);
    out.emplace_back(card);
  }
  // The trailing child cards return in front of.
  ui::CreateUiChild(*list, "End", {0, 0}, {10, 10});
  // Runs last, when the cards and the End child are in place.
  layout->Arrange();
  return list;
}

// Tabs rest at the right edge (anchored x from it, to their own right edge),
// beside the lists.
DinoSelectionModeButton* Tab(SceneObject& parent, const char* name, float y, SelectionMode mode, SceneObject* own,
                             SceneObject* borrow) {
  // The pivot is the right edge too: x = 115 puts 115 of the tab's 200 units past the edge and
  // leaves 85 inside.
  SceneObject* o = Anchored(parent, name, {1, 0.5f}, {1, 0.5f}, {115, y}, {200, 140});
  Img(*o, "battle_tab");
  auto* tab = o->AddComponent<DinoSelectionModeButton>();
  tab->selectionMode = mode;
  tab->_rectTransform = o->GetComponent<ui::RectTransform>();
  SceneObject* sprite = ui::CreateUiChild(*o, "Selected", {0, 0}, {200, 140});
  tab->selectedSprite = Img(*sprite, "battle_tab_selected");
  sprite->SetActive(false);
  tab->selectedIcon = Img(*ui::CreateUiChild(*o, "Icon", {0, 0}, {90, 90}),
                          mode == SelectionMode::NORMAL ? "battle_tab_own" : "battle_tab_borrow");
  // Each tab knows both lists, since choosing one must show its list and hide the other.
  tab->normalDinoList = own;
  tab->borrowDinoList = borrow;
  // The click handler holds a Ref, not the bare pointer, and does nothing if the tab is no longer
  // there.
  engine::Ref<DinoSelectionModeButton> ref(tab);
  o->AddComponent<ui::Button>()->onClick += [ref] {
    if (DinoSelectionModeButton* t = ref.get()) t->BttnModeClicked();
  };
  return tab;
}

// Portrait, from the top: the info button, the opponent's three cards, the
// three team slots, the lists with their tabs, the start button.
DinoSelectionPanel* BuildSelection(SceneObject& canvas) {
  SceneObject* root = uibuild::Stretched("DinoSelection", &canvas);
  auto* panel = root->AddComponent<DinoSelectionPanel>();
  SceneObject* opponents = Anchored(*root, "Opponent", kTop, kTop, {0, -200}, {720, 220});
  for (int i = 0; i < 3; ++i) {
    BattleDinoSelectionItem* card = Card(*opponents, "Card" + std::to_string(i), false);
    card->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-240.0f + 240.0f * i, 0});
    panel->opponentDinoList.emplace_back(card);
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject* slot =
        Anchored(*root, "Slot" + std::to_string(i), kCentre, kCentre, {-270.0f + 270.0f * i, 230}, {220, 260});
    Img(*slot, "battle_slot");
    Img(*ui::CreateUiChild(*slot, "Frame", {0, 0}, {180, 220}), "battle_slot_frame");
    panel->dinoSlotList.emplace_back(slot->AddComponent<ItemSlotHandler>());
  }
  // At least one card is built, also without a DinoManager or with an empty list; five dinos give
  // five cards. The count is taken while the scene is built.
  int own = 1;
  if (DinoManager* dinos = DinoManager::Instance()) own = std::max(own, static_cast<int>(dinos->dinoList().size()));
  SceneObject* ownList = List(*root, "OwnList", own, "Own", panel->normalDinoList);
  SceneObject* borrowList = List(*root, "BorrowList", 6, "Borrow", panel->borrowDinoList);
  // The lists overlap, so only the own list starts visible.
  borrowList->SetActive(false);
  SceneObject* tabs = ui::CreateUiChild(*root, "Buttons", {0, -270}, {0, 470});
  auto* tabsRect = tabs->GetComponent<ui::RectTransform>();
  // Anchors at both sides with a width of 0 stretch the holder over the whole parent, so the tabs'
  // anchor at x = 1 is the right edge of the selection panel.
  tabsRect->SetAnchorMin({0, 0.5f});
  tabsRect->SetAnchorMax({1, 0.5f});
  Tab(*tabs, "TabOwn", 90, SelectionMode::NORMAL, ownList, borrowList);
  Tab(*tabs, "TabBorrow", -90, SelectionMode::BORROW, ownList, borrowList);
  SceneObject* start = Anchored(*root, "StartButton", kBottom, kBottom, {0, 90}, {420, 150});
  panel->bttnStartBattle = Btn(*start, "battle_start", [] {
    if (MinigameManager* m = MinigameManager::Instance()) m->StartGame();
  });
  // The button starts disabled, under a half-transparent cover of the same place and size; the
  // panel gets both references so it can change them together.
  panel->bttnStartBattle->interactable = false;
  SceneObject* cover = Anchored(*root, "StartCover", kBottom, kBottom, {0, 90}, {420, 150});
  Img(*cover, "", {0, 0, 0, 0.5f});
  panel->bttnStartBattleBlend = cover;
  engine::Ref<DinoSelectionPanel> ref(panel);
  Btn(*Anchored(*root, "InfoButton", kTopRight, kTopRight, {-30, -30}, {110, 110}), "battle_info", [ref] {
    if (DinoSelectionPanel* p = ref.get()) p->ShowBattleInfo();
  });
  root->SetActive(false);
  return panel;
}

// --- HUD and challenges ---

// The attack order runs along the top, the forfeit in the top right corner.
SceneObject* BuildHud(GameplayPanel& hud) {
  SceneObject* root = &hud.gameObject();
  // Six icons, one for each unit of the arena. They run from x = -375 in steps of 110 to 175, so
  // the row ends at about 225, while the forfeit button begins at 370 on a canvas 1080 wide.
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = Anchored(*root, "Order" + std::to_string(i), kTop, kTop, {-375.0f + 110.0f * i, -60}, {100, 100});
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
    // RefreshAttackOrder pairs icon i with entry i of the attack order, so the list must be filled
    // from left to right.
    hud.attackOrderList.emplace_back(icon);
  }
  Btn(*Anchored(*root, "Forfeit", kTopRight, kTopRight, {-30, -50}, {140, 120}), "battle_forfeit", [] {
    if (MinigameManager* m = MinigameManager::Instance()) m->EndGame();
  });
  root->SetActive(false);
  return root;
}

template <class T>
T* Challenge(SceneObject& canvas, const char* name) {
  return uibuild::Stretched(name, &canvas)->template AddComponent<T>();
}

// The challenges are deactivated once their content is built. The animation controller holds the
// references, and MinigameManager reaches them through it, to answer isBonusShown and to hide the
// slow-motion ones in CloseBattle.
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

  // This object stays active while its icons are hidden, so that BattleInfoLabel can wake and
  // register itself as Instance before the first hit.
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

}  // namespace

// The order matters: the manager and the animation controller exist before the panels, as the
// results of BuildHud and BuildSelection are stored on the one and BuildChallenges fills the
// other.
void BuildBattleScene() {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->tag = "MainCamera";
  // Far enough back that the portrait view holds both rows, side units too.
  camera->transform().SetLocalPosition({0, 8, -13});
  camera->transform().LookAt({0, 0.5f, 1});
  camera->AddComponent<scene3d::Camera>();
  camera->AddComponent<physics::PhysicsRaycaster>();

  SceneObject* managers = SceneObject::Create("BattleManager");
  auto* manager = managers->AddComponent<MinigameManager>();
  managers->AddComponent<BattleController>();
  auto* anim = managers->AddComponent<BattleAnimationController>();
  // Must be the name RegisterBattleScene uses; if no template has this name, StartGame logs an
  // error and starts no battle.
  manager->battleDinosTemplate = kArenaTemplate;

  // Two sources, so that stopping the looping music does not cut an effect short. A clip name left
  // empty would be silent, as PlayShot skips it.
  auto* sound = SceneObject::Create("SoundManager")->AddComponent<SoundManager>();
  sound->audioSource = Minigame::AddSoundSource(sound->gameObject(), "Effects", false, audio::Bus::Effects);
  sound->loopAudioSource = Minigame::AddSoundSource(sound->gameObject(), "Music", true, audio::Bus::Music);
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

  // Portrait: laid out for 1080x1920, scaled to the screen's width.
  SceneObject* canvas = ui::CreateUiObject("BattleCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
  auto* hud = uibuild::Stretched("Gameplay", &*canvas)->AddComponent<GameplayPanel>();
  manager->gameplayPanel = BuildHud(*hud);
  manager->dinoSelectionPanel = BuildSelection(*canvas);
  BuildChallenges(*canvas, *anim);

  // The team selection's info button opens the battle information popup.
  home::BuildPopupController();

  // The shared run panels: the entry's Continue leads to the team
  // selection, the summary's and the pause panel's exits leave the battle.
  Minigame::RunFramePanels panels = Minigame::BuildRunFramePanels(*manager);
  // The battle's summary has nothing after it: Continue leaves too.
  Minigame::BindRunFramePanels(panels, {Minigame::OnManager(manager, &MinigameManager::StartDinoSelection), {}, {},
                                        Minigame::OnManager(manager, &MinigameManager::ExitMinigame)});
}

// The template is registered only if the engine does not have it yet, while the scene is
// registered on each call. It has to run before StartGame looks for the template.
void RegisterBattleScene() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate(kArenaTemplate)) e.RegisterTemplate(kArenaTemplate, [](SceneObject& root) { BuildArena(root); });
  e.RegisterScene(SceneManagerHelper::kMinigameBattle, BuildBattleScene);
}

}  // namespace Minigame_Battle

namespace minigames {
// Lies outside Minigame_Battle, as the entry through which the battle is added to the engine.
void InstallBattle() { Minigame_Battle::RegisterBattleScene(); }
}  // namespace minigames
