/*
 * Builds the arcade's interface in code and connects it to the home screen. InstallArcade fills
 * the hooks; when the home calls the build hook with its three panels, the tiles, the league
 * ladder and the shop are created below them. Small helpers make the rectangles, pictures, labels
 * and buttons, and the builders store the results in the fields of the panel components, which
 * later fill in texts, sprites and visibility. Ladder rows are not built here directly but
 * registered as templates that ArcadeLeaguePanel instantiates, one for each rank.
 */
#include "minigames/framework/ArcadeInstall.h"

#include <string>
#include <vector>

#include "foundation/GameAssets.h"
#include "home/shell/HomeHooks.h"
#include "minigames/framework/ArcadeLeaguePanel.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "minigames/framework/ArcadeShopPanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace minigames {

namespace {

using engine::SceneObject;
using namespace UI::Arcade;

// Anchor for elements placed relative to the middle of their parent.
constexpr glm::vec2 kCentre{0.5f, 0.5f};

// Both anchors get the same point, so the element does not stretch with its parent: size is its
// real size and at is its offset from that point.
SceneObject* Rect(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  ui::RectTransform* r = ui::GetRectTransform(o);
  r->SetAnchorMin(anchor);
  r->SetAnchorMax(anchor);
  r->SetAnchoredPosition(at);
  r->SetSizeDelta(size);
  return o;
}

// Pictures take no raycasts, so a tap on an icon lying over a button reaches the button.
ui::Image* Picture(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size,
                   const std::string& sprite = {}) {
  auto* image = Rect(name, parent, kCentre, at, size)->AddComponent<ui::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

// Takes no raycasts either, as labels such as the cost lie on top of buttons. The text itself is
// left for the owning component to set.
ui::Text* Label(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size) {
  auto* text = Rect(name, parent, kCentre, at, size)->AddComponent<ui::Text>();
  text->raycastTarget = false;
  return text;
}

template <class F>
SceneObject* Button(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                    F onClick, const std::string& sprite = {}) {
  SceneObject* o = Rect(name, parent, anchor, at, size);
  // Unlike in Picture, raycastTarget is left alone here, since this image is the surface that
  // takes the tap.
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = sprite;
  auto* button = o->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(std::move(onClick));
  return o;
}

// Turns a method into a click handler that holds a Ref to its component and looks it up at each
// click; once the component is gone, the click does nothing.
template <class T, class M>
auto On(T* component, M method) {
  engine::Ref<T> ref(component);
  return [ref, method] {
    if (T* c = ref.get()) (c->*method)();
  };
}

LeagueRankMedal* Medal(SceneObject* parent, glm::vec2 at, float size) {
  SceneObject* o = Rect("RankMedal", parent, kCentre, at, {size, size});
  auto* medal = o->AddComponent<LeagueRankMedal>();
  // The badge is created first so that the smaller medal is drawn over it; at size 90 the medal is
  // 63 wide.
  medal->rankBadgeIcon = Picture("Badge", o, {0.0f, 0.0f}, {size, size});
  medal->rankMedalIcon = Picture("Medal", o, {0.0f, 0.0f}, {size * 0.7f, size * 0.7f});
  return medal;
}

// ---- tiles ---------------------------------------------------------------------------

void BuildTileButtons(ArcadeMinigameBox* box, SceneObject* group, bool second, engine::Ref<SceneObject>& alert) {
  // The second layout keeps the two buttons on the tile's top edge.
  const float y = second ? 210.0f : 50.0f;
  // Offsets count from the group's bottom left corner, and the group covers the whole tile.
  SceneObject* league = Button("LeagueButton", group, {0.0f, 0.0f}, {60.0f, y}, {90.0f, 90.0f},
                               On(box, &ArcadeMinigameBox::BttnLeagueClick), "bttn_league");
  SceneObject* badge = &Picture("AlertIcon", league, {35.0f, 35.0f}, {40.0f, 40.0f}, "icon_alert")->gameObject();
  // Hidden until ArcadeMinigameBox::Refresh finds rewards to claim.
  badge->SetActive(false);
  // The caller passes the field that belongs to this layout, so each of the two layouts keeps its
  // own alert icon.
  alert = badge;
  // Battle gets no power-up button, in line with BttnStartClick, which does not send battle
  // through the shop.
  if (box->minigameType != MinigameType::BATTLE)
    Button("PowerupButton", group, {1.0f, 0.0f}, {-60.0f, y}, {90.0f, 90.0f},
           On(box, &ArcadeMinigameBox::BttnPowerupsClick), "bttn_powerups");
  // Between the two, the run's own start: what a tutorial lifts for the
  // player to tap. Flat, so the first layout's keeps below the ELO bar.
  Button("PlayButton", group, {0.5f, 0.0f}, {0.0f, second ? y : 30.0f}, {100.0f, 56.0f},
         On(box, &ArcadeMinigameBox::BttnStartClick), "icon_play");
}

// Slot `i` of the tile grid, two to a row. The grid stands right of the
// home's need bars, which stay on screen over the arcade.
glm::vec2 TileSlot(size_t i) {
  // The row comes from an integer division made before the cast: slot 3 is in the right column of
  // the second row, at (300, 100).
  return {(i % 2 == 0 ? -180.0f : 300.0f), 400.0f - 300.0f * static_cast<float>(i / 2)};
}

// Lays the tiles out in their sibling order, so a tile a tutorial moves to
// the front takes the first slot, as a layout group would.
class ArcadeTileGrid : public engine::Component {
 public:
  // Checks the sibling order every frame instead of being told of a change; children without an
  // ArcadeMinigameBox take no slot.
  void LateUpdate() override {
    std::vector<SceneObject*> tiles;
    for (SceneObject* child : gameObject().children())
      if (child->GetComponent<ArcadeMinigameBox>()) tiles.push_back(child);
    // Positions are written only when the order differs from the last one, so an unchanged grid
    // costs just the comparison.
    if (tiles == order_) return;
    order_ = tiles;
    for (size_t i = 0; i < tiles.size(); ++i) ui::GetRectTransform(tiles[i])->SetAnchoredPosition(TileSlot(i));
  }

 private:
  // The order last laid out. These pointers are only compared, never followed, so an entry for a
  // destroyed tile does no harm here.
  std::vector<SceneObject*> order_;
};

void BuildTile(SceneObject* main, int i) {
  // The loop index is used directly as the enum value, so the tiles follow the order of
  // MinigameType.
  const auto type = static_cast<MinigameType>(i);
  SceneObject* tile = Rect("Minigame" + std::to_string(i), main, kCentre, TileSlot(static_cast<size_t>(i)),
                           {420.0f, 260.0f});
  auto* box = tile->AddComponent<ArcadeMinigameBox>();
  // Must be set before BuildTileButtons, which reads it to decide on the power-up button.
  box->minigameType = type;
  auto* image = tile->AddComponent<ui::Image>();
  image->sprite = GameAssets::GetMinigameSprite(type);
  // The whole tile is a start button; the smaller buttons are its children and lie above it.
  auto* start = tile->AddComponent<ui::Button>();
  start->targetGraphic = image;
  start->onClick.Add(On(box, &ArcadeMinigameBox::BttnStartClick));

  box->minigameELOLabel = Label("ELOLabel", tile, {30.0f, -20.0f}, {260.0f, 50.0f});
  ui::Image* bar = Picture("ELOBar", tile, {30.0f, -60.0f}, {260.0f, 24.0f});
  // The fill amount set by Refresh shows only on an image of the Filled type.
  bar->type = ui::Image::Type::Filled;
  box->minigameELOProgressBar = bar;
  box->rankMedal = Medal(tile, {-150.0f, -40.0f}, 90.0f);
  // Both button groups lie over the full tile, with anchor and pivot at its bottom left, so the
  // offsets in BuildTileButtons are measured from the tile's own edges.
  SceneObject* var1 = Rect("Bttns_var1", tile, {0.0f, 0.0f}, {0.0f, 0.0f}, {420.0f, 260.0f});
  ui::GetRectTransform(var1)->SetPivot({0.0f, 0.0f});
  SceneObject* var2 = Rect("Bttns_var2", tile, {0.0f, 0.0f}, {0.0f, 0.0f}, {420.0f, 260.0f});
  ui::GetRectTransform(var2)->SetPivot({0.0f, 0.0f});
  box->bttns_var1 = var1;
  box->bttns_var2 = var2;
  BuildTileButtons(box, var1, false, box->alertIcon_var1);
  BuildTileButtons(box, var2, true, box->alertIcon_var2);
  // The first layout is the starting state; ArcadeMinigameBox::Start then shows the one the
  // configuration asks for.
  var2->SetActive(false);

  if (type == MinigameType::BATTLE) {
    // Added after the button groups and as large as the tile, so while shown it lies over them and
    // takes their taps. Refresh shows it as long as no dino is adult.
    SceneObject* lock = Button("Locked", tile, kCentre, {0.0f, 0.0f}, {420.0f, 260.0f},
                               On(box, &ArcadeMinigameBox::LockBattleClick), "minigame_locked");
    box->minigameLocked = lock;
    box->lockInfo =
        ui::GetRectTransform(&Picture("LockInfo", lock, {0.0f, 0.0f}, {300.0f, 80.0f}, "lock_info")->gameObject());
    lock->SetActive(false);
  }
}

// ---- league ladder ---------------------------------------------------------------------

void BuildRankRow(SceneObject& root, bool withMedal) {
  // Fills a fresh template root. The variant without a medal leaves rankLabel and rankMedal unset,
  // so code using them has to allow for null.
  ui::GetRectTransform(&root)->SetSizeDelta({900.0f, 200.0f});
  auto* box = root.AddComponent<LeagueRankBox>();
  SceneObject* back = &Picture("Background", &root, {0.0f, 0.0f}, {900.0f, 200.0f})->gameObject();
  box->background = back;
  box->eloThreshold = Label("Threshold", &root, {-300.0f, -60.0f}, {200.0f, 50.0f});
  if (withMedal) {
    box->rankLabel = Label("RankName", &root, {-300.0f, 70.0f}, {260.0f, 50.0f});
    box->rankMedal = Medal(&root, {-300.0f, 10.0f}, 100.0f);
  }
  // Slot centres are 150 apart and slots 140 wide, which leaves a gap of 10: slot 0 stands at x
  // -80, slot 1 at 70.
  for (int i = 0; i < LeagueRankBox::kSlots; ++i) {
    SceneObject* o = Rect("RewardBox" + std::to_string(i), &root, kCentre,
                          {-80.0f + 150.0f * static_cast<float>(i), 0.0f}, {140.0f, 140.0f});
    auto* reward = o->AddComponent<RewardBox>();
    reward->itemImage = Picture("Item", o, {0.0f, 0.0f}, {140.0f, 140.0f});
    // The amount label is a child of this box, so hiding the box hides the number with it.
    reward->amountBox = Rect("AmountBox", o, {0.5f, 0.0f}, {0.0f, 20.0f}, {140.0f, 40.0f});
    reward->amountLabel = Label("Amount", reward->amountBox.get(), {0.0f, 0.0f}, {140.0f, 40.0f});
    reward->claimedBox = &Picture("Claimed", o, {0.0f, 0.0f}, {140.0f, 140.0f}, "reward_claimed")->gameObject();
    reward->claimedBox->SetActive(false);
    reward->rarityIcon = Picture("Rarity", o, {-50.0f, 50.0f}, {36.0f, 36.0f});
    SceneObject* egg = Rect("EggBadge", o, kCentre, {50.0f, 50.0f}, {36.0f, 36.0f});
    reward->eggTypeSprite = Picture("EggType", egg, {0.0f, 0.0f}, {36.0f, 36.0f});
    box->rewardBoxes.emplace_back(reward);
  }
  // Bound to this row's own LeagueRankBox, so each row claims for itself.
  SceneObject* claim = Button("ClaimButton", &root, kCentre, {340.0f, 0.0f}, {180.0f, 80.0f},
                              On(box, &LeagueRankBox::BttnClaimRewards), "bttn_claim");
  box->bttnClaimRewards = claim;
  claim->SetActive(false);
  // The row stays off until BuildLadder has run Init on it and turns it on, so it never shows
  // unfilled.
  root.SetActive(false);
}

void BuildLeague(SceneObject* league) {
  engine::Engine& e = engine::Engine::Get();
  // The check keeps a second build of the panels from registering the same template twice. The
  // names must match rankBoxTemplate and rewardBoxTemplate in ArcadeLeaguePanel.
  if (!e.HasTemplate("ArcadeRankBox"))
    e.RegisterTemplate("ArcadeRankBox", [](SceneObject& r) { BuildRankRow(r, true); });
  if (!e.HasTemplate("ArcadeRewardBox"))
    e.RegisterTemplate("ArcadeRewardBox", [](SceneObject& r) { BuildRankRow(r, false); });
  auto* panel = league->AddComponent<ArcadeLeaguePanel>();
  // The head stands below the top bar and right of the back button and the
  // need bars; the ladder below it.
  SceneObject* top = Rect("TopPanel", league, {0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 240.0f});
  panel->minigameIcon = Picture("MinigameIcon", top, {-250.0f, 0.0f}, {180.0f, 180.0f});
  panel->minigameNameLabel = Label("MinigameName", top, {60.0f, 50.0f}, {440.0f, 70.0f});
  panel->leagueTimerLabel = Label("LeagueTimer", top, {60.0f, -30.0f}, {440.0f, 60.0f});
  panel->leagueRankMedal = Medal(top, {380.0f, 0.0f}, 160.0f);

  // The view catches drags over its whole area, gaps between rows
  // included, and clips the rows for drawing and taps alike.
  SceneObject* view = Rect("LadderView", league, kCentre, {60.0f, -220.0f}, {900.0f, 1160.0f});
  view->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  view->AddComponent<ui::RectMask2D>();
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  // Anchor and pivot are at the top, so the holder grows downwards when LayoutRows gives it its
  // height; until then that height is 0.
  SceneObject* holder = Rect("RankBoxes", view, {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 0.0f});
  ui::GetRectTransform(holder)->SetPivot({0.5f, 1.0f});
  scroll->content = ui::GetRectTransform(holder);
  panel->ladderScroll = scroll;
  // BuildLadder adds no rows if it finds this unset, so it has to be in place by the time the
  // panel's Awake runs.
  panel->rankBoxHolder = holder;
  // The bar rises from the ladder's foot, beside the rows.
  SceneObject* bar = Rect("EloBar", holder, {0.0f, 0.0f}, {-20.0f, 0.0f}, {30.0f, 0.0f});
  ui::RectTransform* barRect = ui::GetRectTransform(bar);
  // With the pivot at the bottom, the height set by RefreshEloBar makes the bar grow upwards. The
  // bar is a child of the holder and so scrolls with the rows, but LayoutRows skips it because it
  // has no LeagueRankBox.
  barRect->SetPivot({0.5f, 0.0f});
  bar->AddComponent<ui::Image>()->raycastTarget = false;
  panel->eloProgressBar = barRect;
  panel->eloProgressLabel = Label("EloLabel", top, {60.0f, -95.0f}, {160.0f, 50.0f});
}

// ---- power-up shop ---------------------------------------------------------------------

ArcadePowerupBox* BuildPowerupRow(SceneObject* list, int i) {
  // Row centres are 220 apart and rows 200 high, so 20 stays free between them: row 0 is centred
  // 110 below the top of the list, row 1 at 330.
  SceneObject* o = Rect("Powerup" + std::to_string(i), list, {0.5f, 1.0f},
                        {0.0f, -110.0f - 220.0f * static_cast<float>(i)}, {880.0f, 200.0f});
  o->AddComponent<ui::Image>()->raycastTarget = false;
  auto* box = o->AddComponent<ArcadePowerupBox>();
  box->powerupObject = o;
  box->itemIcon = Picture("ItemIcon", o, {-380.0f, 0.0f}, {150.0f, 150.0f});
  box->powerupIcon = Picture("PowerupIcon", o, {-330.0f, 50.0f}, {50.0f, 50.0f});
  box->nameLabel = Label("Name", o, {-80.0f, 40.0f}, {400.0f, 60.0f});
  box->infoLabel = Label("Info", o, {-80.0f, -40.0f}, {400.0f, 60.0f});
  Button("InfoButton", o, kCentre, {160.0f, 40.0f}, {60.0f, 60.0f},
         On(box, &ArcadePowerupBox::ShowPopupMinigamePowerupInfo), "bttn_info");
  SceneObject* buy = Button("BuyButton", o, kCentre, {350.0f, 40.0f}, {200.0f, 80.0f},
                            On(box, &ArcadePowerupBox::BttnBuyClick), "bttn_buy");
  // Cost and currency icon are children of the buy button, so they move and hide with it.
  box->costLabel = Label("Cost", buy, {20.0f, 0.0f}, {120.0f, 60.0f});
  box->costIcon = Picture("CostIcon", buy, {-60.0f, 0.0f}, {50.0f, 50.0f});
  box->bttnBuy = buy;
  // The ad button is kept apart from bttnBuy, so each can be shown or hidden without the other.
  box->bttnBuyAD = Button("BuyADButton", o, kCentre, {350.0f, -50.0f}, {200.0f, 80.0f},
                          On(box, &ArcadePowerupBox::BttnBuyADClick), "bttn_ad");
  return box;
}

void BuildShop(SceneObject* shop) {
  auto* panel = shop->AddComponent<ArcadeShopPanel>();
  // As the league face: the head below the top bar, right of the back
  // button; the rows below it, right of the need bars.
  SceneObject* top1 = Rect("TopPanel_var1", shop, {0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 240.0f});
  // The two heads are alternatives in the same place, each with its own icon field; only the first
  // has a name label.
  panel->minigameIcon_var1 = Picture("MinigameIcon", top1, {-250.0f, 0.0f}, {180.0f, 180.0f});
  panel->minigameNameLabel = Label("MinigameName", top1, {110.0f, 0.0f}, {500.0f, 80.0f});
  SceneObject* top2 = Rect("TopPanel_var2", shop, {0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 200.0f});
  panel->minigameIcon_var2 = Picture("MinigameIcon", top2, {0.0f, 0.0f}, {180.0f, 180.0f});
  top2->SetActive(false);
  SceneObject* bot2 = Rect("BotPanel_var2", shop, {0.5f, 0.0f}, {0.0f, 150.0f}, {1000.0f, 200.0f});
  Button("StartButton", bot2, kCentre, {0.0f, 0.0f}, {400.0f, 140.0f}, On(panel, &ArcadeShopPanel::BttnStartClick),
         "bttn_start");
  // The second head and the start button's panel both begin hidden, which leaves the first head as
  // the initial face.
  bot2->SetActive(false);
  panel->topPanel_var1 = top1;
  panel->topPanel_var2 = top2;
  panel->botPanel_var2 = bot2;
  SceneObject* list = Rect("PowerupsList", shop, kCentre, {60.0f, -150.0f}, {900.0f, 1100.0f});
  panel->powerupsList = ui::GetRectTransform(list);
  // Rows are appended in index order, so powerupBoxes[i] is the i-th row from the top.
  for (int i = 0; i < ArcadeShopPanel::kRows; ++i) panel->powerupBoxes.emplace_back(BuildPowerupRow(list, i));
}

}  // namespace

void BuildArcadePanels(SceneObject& main, SceneObject& league, SceneObject& shop) {
  // BuildTile places each tile with TileSlot as well, so the grid's first pass moves nothing
  // unless the order has changed since.
  for (int i = 0; i < 6; ++i) BuildTile(&main, i);
  main.AddComponent<ArcadeTileGrid>();
  BuildLeague(&league);
  BuildShop(&shop);
}

// Only stores functions and builds nothing, so it can run before any panel exists.
void InstallArcade() {
  auto& hooks = home::Hooks();
  hooks.buildArcadePanels = BuildArcadePanels;
  // The panel is looked up when the hook is called, not when it is installed; with no panel alive
  // the call does nothing.
  hooks.arcadeLeaguePanelInit = [](MinigameType type) {
    if (ArcadeLeaguePanel* panel = ArcadeLeaguePanel::Instance()) panel->Init(type);
  };
  hooks.arcadeShopPanelInit = [](MinigameType type) {
    if (ArcadeShopPanel* panel = ArcadeShopPanel::Instance()) panel->Init(type);
  };
}

}  // namespace minigames
