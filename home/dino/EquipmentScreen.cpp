#include "home/dino/EquipmentScreen.h"

#include <functional>
#include <string>

#include "foundation/UiBuild.h"
#include "home/shell/CareWiring.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "pet/equipment/EquipmentSelectionController.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace UI::Screens {

using engine::SceneObject;
using namespace UI::Equipment;

namespace {

constexpr float kPageSize = 300.0f;
constexpr float kRaise = 0.5f;
constexpr glm::vec3 kTilt{-8.0f, 0.0f, 0.0f};
constexpr glm::vec2 kFilterColumn{190.0f, 620.0f};

void Chrome(bool show) {
  MenuController* menu = MenuController::Instance();
  if (!menu) return;
  menu->EnableSwipe(show);
  menu->ShowBottomMenu(show);
  menu->ShowSettingsButton(show);
  menu->ShowAdjustmentButton(show);
}

// The model's controller moves and turns; the model follows as its child.
void PlaceAvatar(HomeDinoAvatarController& avatar, float up, glm::vec3 euler) {
  engine::Transform& t = avatar.gameObject().transform();
  t.SetPosition(t.position() + glm::vec3(0.0f, up, 0.0f));
  t.SetRotation(engine::EulerToQuat(euler));
}

using uibuild::Button;
using uibuild::Picture;
using uibuild::Place;

ui::Text* Label(const char* name, SceneObject* parent) {
  return uibuild::Label(name, parent, {0.5f, 0.5f}, {}, {200.0f, 80.0f});
}

std::function<void()> OnWardrobe(void (EquipmentSelectionController::*action)()) {
  return [action] {
    if (EquipmentSelectionController* c = EquipmentSelectionController::Instance()) (c->*action)();
  };
}

EquipmentModeButton* Tab(SceneObject* bar, const char* name, EquipmentMode mode, float y) {
  // The tab's component must know its mode before it wakes: built inactive.
  SceneObject* holder = ui::CreateUiObject(name, bar);
  holder->SetActive(false);
  // Measured from the right edge: a tab rests 30 (80 when selected) units in
  // from it and waits past it before its entrance.
  Place(holder, {1.0f, 0.5f}, {-30.0f, y}, {220.0f, 160.0f})->SetPivot({1.0f, 0.5f});
  holder->AddComponent<ui::Image>()->sprite = "bttn_mode";
  auto* tab = holder->AddComponent<EquipmentModeButton>();
  tab->equipmentMode = mode;
  tab->selectedSprite = Picture("Selected", holder, {0.5f, 0.5f}, {}, {220.0f, 160.0f}, "bttn_mode_selected");
  tab->selectedSprite->raycastTarget = false;
  tab->selectedIcon = Picture("Icon", holder, {0.5f, 0.5f}, {}, {100.0f, 100.0f}, std::string("icon_mode_") + name);
  tab->selectedIcon->raycastTarget = false;
  auto* button = holder->AddComponent<ui::Button>();
  engine::Ref<EquipmentModeButton> self(tab);
  button->onClick.Add([self] {
    if (EquipmentModeButton* t = self.get()) t->BttnModeClicked();
  });
  holder->SetActive(true);
  return tab;
}

template <class Filter, class Type>
void Filters(SceneObject* bar, std::initializer_list<std::pair<const char*, Type>> types) {
  float y = 0.0f;
  for (const auto& [name, type] : types) {
    SceneObject* o = ui::CreateUiObject(name, bar);
    o->SetActive(false);
    // Measured from the column's left edge: at rest (x 0) a filter lies
    // beside the need bars, before its entrance (x -160) behind them.
    Place(o, {0.0f, 1.0f}, {0.0f, y}, {160.0f, 160.0f})->SetPivot({0.0f, 1.0f});
    y -= 180.0f;
    o->AddComponent<ui::Image>()->sprite = std::string("filter_") + name;
    auto* filter = o->AddComponent<Filter>();
    filter->type = type;
    filter->selectedSprite = Picture("Selected", o, {0.5f, 0.5f}, {}, {160.0f, 160.0f}, "filter_selected");
    filter->selectedSprite->raycastTarget = false;
    ui::Image* alert = Picture("Alert", o, {1.0f, 1.0f}, {-20.0f, -20.0f}, {50.0f, 50.0f}, "icon_alert");
    alert->raycastTarget = false;
    alert->gameObject().SetActive(false);
    filter->alertIcon = &alert->gameObject();
    engine::Ref<Filter> self(filter);
    o->AddComponent<ui::Button>()->onClick.Add([self] {
      if (Filter* f = self.get()) f->BttFilterClicked();
    });
    o->SetActive(true);
  }
}

}  // namespace

void EquipmentScreen::ScreenOpened() {
  if (EquipmentModeButton* battle = battleModeBttn.get()) battle->gameObject().SetActive(false);
  if (EquipmentModeButton::selectedMode() == EquipmentMode::BATTLE) {
    if (EquipmentModeButton* normal = normalModeBttn.get()) normal->Selected();
    if (GearscorePanel* panel = gearscorePanel.get()) panel->gameObject().SetActive(false);
  }
  ScreenPanel::ScreenOpened();
  if (EnvironmentController* e = EnvironmentController::Instance()) {
    e->OpenSelectionEnviro();
    e->SetSelectionAvatarCamera();
  }
  Chrome(false);
  if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance()) {
    avatar->EnableAvatarRotation(true);
    avatar->EnableAvatarTapping(false);
    PlaceAvatar(*avatar, kRaise, kTilt);
  }
}

void EquipmentScreen::ScreenClosed() {
  ScreenPanel::ScreenClosed();
  Chrome(true);
  if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance()) {
    avatar->RefreshDinoItems();
    avatar->PlayHomeIdle();
    avatar->EnableAvatarRotation(false);
    avatar->EnableAvatarTapping(true);
    PlaceAvatar(*avatar, -kRaise, glm::vec3(0.0f));
  }
  if (EnvironmentController* e = EnvironmentController::Instance()) {
    e->SetHomeAvatarCamera();
    e->RefreshWardrobeAlertIcon();
  }
}

void BuildEquipmentScreen(EquipmentScreen& screen) {
  RegisterEquipmentItemTemplate();
  SceneObject* root = &screen.gameObject();
  // Built inactive so every part is wired before anything wakes.
  const bool wasActive = root->activeSelf();
  root->SetActive(false);
  auto* controller = root->AddComponent<EquipmentSelectionController>();

  // Its right edge rests at its slide-in x (shown 20 in from the screen's
  // edge, hidden wholly past it), between the lowest mode tab and the item
  // carousel, its auto-equip button on top of it. Measured from the middle
  // as the tabs are, so it stays clear of them, and of the top bar's shop
  // icons above them, in every mode.
  SceneObject* stats = ui::CreateUiObject("GearscorePanel", root);
  Place(stats, {1.0f, 0.5f}, {230.0f, -150.0f}, {220.0f, 160.0f})->SetPivot({1.0f, 0.5f});
  auto* statsImage = stats->AddComponent<ui::Image>();
  statsImage->sprite = "panel_gearscore";
  statsImage->type = ui::Image::Type::Sliced;
  auto* gearscore = stats->AddComponent<GearscorePanel>();
  gearscore->gearscoreLabel = Label("Label", stats);
  Button("Auto", stats, {0.5f, 1.0f}, {0.0f, 55.0f}, {200.0f, 90.0f},
         OnWardrobe(&EquipmentSelectionController::BttnAutoEquip), "bttn_auto_equip");
  controller->eqStats = gearscore;
  screen.gearscorePanel = gearscore;

  // The mode tabs and the way back share one row over the whole screen, so
  // a tutorial can hide or lock them together: the tabs first, the back
  // button (added by the home's scene wiring) last.
  SceneObject* tabs = uibuild::Stretched("Bttns", root);
  screen.normalModeBttn = Tab(tabs, "Normal", EquipmentMode::NORMAL, 480.0f);
  Tab(tabs, "Emote", EquipmentMode::EMOTE, 300.0f);
  screen.battleModeBttn = Tab(tabs, "Battle", EquipmentMode::BATTLE, 120.0f);

  // The filter columns stand right of the need bars and the back button,
  // from below the back button's top down to above the item carousel.
  SceneObject* items = ui::CreateUiObject("ItemFilters", root);
  Place(items, {0.0f, 0.5f}, kFilterColumn, {160.0f, 900.0f})->SetPivot({0.0f, 1.0f});
  Filters<ItemFilterButton, ItemType>(items, {{"None", ItemType::NONE},
                                              {"Head", ItemType::HEAD},
                                              {"Torso", ItemType::TORSO},
                                              {"Legs", ItemType::LEGS},
                                              {"Feet", ItemType::FEET}});
  SceneObject* emotes = ui::CreateUiObject("EmoteFilters", root);
  Place(emotes, {0.0f, 0.5f}, kFilterColumn, {160.0f, 900.0f})->SetPivot({0.0f, 1.0f});
  Filters<EmoteFilterButton, EmoteType>(
      emotes,
      {{"None", EmoteType::NONE}, {"Welcome", EmoteType::WELCOME}, {"Win", EmoteType::WIN}, {"Lose", EmoteType::LOSE}});
  emotes->SetActive(false);
  controller->itemFilters = items;
  controller->emoteFilters = emotes;

  // The carousel: two fillers, the empty-slot entry, two fillers; the
  // entries go in front of the trailing fillers.
  SceneObject* selection = ui::CreateUiObject("ItemList", root);
  Place(selection, {0.5f, 0.0f}, {0.0f, 550.0f}, {1080.0f, 300.0f});
  selection->SetActive(false);
  SceneObject* list = ui::CreateUiObject("EquipmentList", selection);
  ui::RectTransform* listRect = ui::GetRectTransform(list);
  listRect->SetAnchorMin({0.0f, 0.5f});
  listRect->SetAnchorMax({1.0f, 0.5f});
  listRect->SetSizeDelta({0.0f, 300.0f});
  list->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the drags
  list->AddComponent<ui::RectMask2D>();
  SceneObject* content = ui::CreateUiObject("Content", list);
  ui::RectTransform* contentRect = Place(content, {0.5f, 0.5f}, {}, {kPageSize * 5, 300.0f});
  for (int i = 0; i < 2; ++i)
    Place(ui::CreateUiObject("Filler" + std::to_string(i), content), {0.5f, 0.5f}, {}, {kPageSize, 300.0f});
  SceneObject* empty = engine::Instantiate(kEquipmentItemTemplate, content);
  empty->SetName("EmptySlot");
  for (int i = 2; i < 4; ++i)
    Place(ui::CreateUiObject("Filler" + std::to_string(i), content), {0.5f, 0.5f}, {}, {kPageSize, 300.0f});
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  auto* view = list->AddComponent<ItemView>();
  view->_itemSize = kPageSize;
  view->ignorePages = 2;
  auto* pages = list->AddComponent<home::ItemViewPages>();
  pages->view = view;
  controller->itemSelection = selection;
  controller->equipmentListObject = content;
  controller->equipmentItemTemplate = empty->GetComponent<EquipmentItem>();
  controller->_itemView = pages;

  SceneObject* bar = ui::CreateUiObject("ActionBar", root);
  Place(bar, {0.5f, 0.0f}, {0.0f, 330.0f}, {600.0f, 140.0f});
  bar->SetActive(false);
  auto action = [&](const char* name, void (EquipmentSelectionController::*fn)(), const char* sprite) {
    SceneObject* b = Button(name, bar, {0.5f, 0.5f}, {}, {400.0f, 130.0f}, OnWardrobe(fn), sprite);
    b->SetActive(false);
    return b;
  };
  controller->bttnItemSelect = action("SelectButton", &EquipmentSelectionController::BttnItemSelect, "bttn_select");
  controller->bttnItemUnselect =
      action("UnselectButton", &EquipmentSelectionController::BttnItemUnselect, "bttn_unselect");
  SceneObject* buy = action("BuyButton", &EquipmentSelectionController::BttnBuy, "bttn_buy");
  controller->bttnItemBuy = buy;
  controller->bttnItemBuyLabel = Label("Price", buy);
  SceneObject* shards = action("ShardsButton", &EquipmentSelectionController::BttnItemShards, "bttn_shards");
  controller->bttnItemShards = shards;
  ui::Image* fill = Picture("Fill", shards, {0.5f, 0.5f}, {}, {380.0f, 110.0f}, "bar_shards");
  fill->type = ui::Image::Type::Filled;
  fill->raycastTarget = false;
  controller->bttnItemShardsFill = fill;
  controller->bttnItemShardsLabel = Label("Shards", shards);

  root->SetActive(wasActive);
}

}  // namespace UI::Screens
