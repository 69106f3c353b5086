/*
 * Creates the object tree of the shop screen in code and hands each object to the component that
 * uses it. BuildShopContent registers the card template, makes the controller with its three
 * inactive panels, fills them and adds the tab row last. Small helpers place pictures, labels and
 * buttons around the parent's centre, and the larger builders are put together from them. Cells
 * and cards get their offers later, through the references set here and by child index, so the
 * order of children in the grids matters.
 */
#include "home/shop/ShopScreenBuild.h"

#include <functional>
#include <string>

#include "economy/DailytasksShopPanel.h"
#include "economy/DazerediShopPanel.h"
#include "foundation/UiBuild.h"
#include "home/shop/ShopController.h"
#include "home/shop/ShopOfferBox.h"
#include "home/shop/ShopShopPanel.h"
#include "home/shop/SpecialOfferListSnap.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace home {
namespace {

using engine::SceneObject;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
// One carousel page and the visible offer area are this wide. A card is made 40 narrower, which
// leaves a gap to its neighbour.
constexpr float kCardWidth = 900.0f;

SceneObject* Rect(const std::string& name, SceneObject* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
  return uibuild::Child(name, parent, anchor, at, size);
}

using uibuild::Stretched;

// Pictures take no pointer hits unless asked, so one laid over a button doesn't swallow its
// clicks.
ui::Image* Picture(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size, bool hits = false) {
  auto* image = Rect(name, parent, kCentre, at, size)->AddComponent<ui::Image>();
  image->raycastTarget = hits;
  return image;
}

ui::Text* Label(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size) {
  return uibuild::Label(name, parent, kCentre, at, size);
}

SceneObject* Button(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size,
                    std::function<void()> onClick, const std::string& sprite = {}) {
  return uibuild::Button(name, parent, kCentre, at, size, std::move(onClick), sprite);
}

RewardBox* MakeRewardBox(const std::string& name, SceneObject* parent, glm::vec2 at) {
  SceneObject* o = Rect(name, parent, kCentre, at, {160.0f, 160.0f});
  auto* box = o->AddComponent<RewardBox>();
  box->itemImage = Picture("Item", o, {0.0f, 0.0f}, {160.0f, 160.0f});
  // Anchored to the parent's bottom edge, unlike the other parts, which are placed from its
  // centre.
  box->amountBox = Rect("AmountBox", o, {0.5f, 0.0f}, {0.0f, 20.0f}, {160.0f, 40.0f});
  box->amountLabel = Label("Amount", box->amountBox.get(), {0.0f, 0.0f}, {160.0f, 40.0f});
  box->rarityIcon = Picture("Rarity", o, {-60.0f, 60.0f}, {40.0f, 40.0f});
  SceneObject* badge = Rect("EggBadge", o, kCentre, {60.0f, 60.0f}, {40.0f, 40.0f});
  box->eggTypeSprite = Picture("EggType", badge, {0.0f, 0.0f}, {40.0f, 40.0f});
  return box;
}

// A soft-pack or hot-deal cell.
ShopOfferBox* Cell(const std::string& name, SceneObject* parent, glm::vec2 at) {
  // The frame picture is the cell's own object. The component and all parts go on or under it, so
  // switching the cell off hides everything at once.
  ui::Image* frame = Picture(name, parent, at, {260.0f, 260.0f});
  frame->sprite = "shop_card";
  frame->type = ui::Image::Type::Sliced;
  SceneObject* o = &frame->gameObject();
  auto* box = o->AddComponent<ShopOfferBox>();
  box->offerIcon = Picture("Icon", o, {0.0f, 25.0f}, {150.0f, 150.0f});
  box->offerAmount = Label("Amount", o, {0.0f, 105.0f}, {240.0f, 40.0f});
  box->rarityIcon = Picture("Rarity", o, {-95.0f, 95.0f}, {50.0f, 50.0f});
  // chestBadge() returns the egg sprite's parent, so the sprite needs this object of its own. With
  // the picture placed directly under the cell, hiding the badge would hide the whole cell.
  SceneObject* badge = Rect("EggBadge", o, kCentre, {95.0f, 95.0f}, {50.0f, 50.0f});
  box->eggTypeSprite = Picture("EggType", badge, {0.0f, 0.0f}, {50.0f, 50.0f});
  SceneObject* buy = Button(
      "BuyButton", o, {0.0f, -85.0f}, {220.0f, 70.0f}, [box] { box->BttnBuyClick(); }, "bttn_buy");
  box->bttnBuy = buy;
  // A child of the button, so the price disappears with it once a deal is bought.
  box->offerPrice = Label("Price", buy, {0.0f, 0.0f}, {200.0f, 60.0f});
  ui::Image* claimed = Picture("Claimed", o, {0.0f, -85.0f}, {220.0f, 70.0f});
  claimed->sprite = "offer_claimed";
  claimed->preserveAspect = true;
  box->offerClaimed = &claimed->gameObject();
  box->offerClaimed->SetActive(false);
  return box;
}

void RegisterCardTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // Building the screen again finds the template already there and stops, which keeps it
  // registered once.
  if (e.HasTemplate(kSpecialOfferCard)) return;
  e.RegisterTemplate(kSpecialOfferCard, [](SceneObject& root) {
    ui::RectTransform* r = ui::GetRectTransform(&root);
    // Anchors and pivot at the left middle make a card's x the distance of its left edge from the
    // grid's: with pages of 900, card 2 is placed at 1800.
    r->SetAnchorMin({0.0f, 0.5f});
    r->SetAnchorMax({0.0f, 0.5f});
    r->SetPivot({0.0f, 0.5f});
    r->SetSizeDelta({kCardWidth - 40.0f, 440.0f});
    // The card's background takes no hits, so a drag that starts on it can reach the carousel
    // behind.
    root.AddComponent<ui::Image>()->raycastTarget = false;
    auto* card = root.AddComponent<SpecialOfferBox>();
    card->offerIcon = Picture("Icon", &root, {-300.0f, 60.0f}, {220.0f, 220.0f});
    card->shopIDLabel = Label("ShopID", &root, {0.0f, 210.0f}, {600.0f, 50.0f});
    // SpecialOfferBox::Init shows or hides the label's parent, so this badge must hold nothing but
    // the discount.
    SceneObject* badge = Rect("DealBadge", &root, kCentre, {340.0f, 190.0f}, {140.0f, 80.0f});
    card->dealLabel = Label("Deal", badge, {0.0f, 0.0f}, {140.0f, 80.0f});
    card->timerLabel = Label("Timer", &root, {-300.0f, -120.0f}, {240.0f, 50.0f});
    SceneObject* rewards = Rect("Rewards", &root, kCentre, {120.0f, 60.0f}, {600.0f, 200.0f});
    // Four boxes 170 apart, centred on the row: x is -255, -85, 85 and 255. Each is 160 wide,
    // which leaves 10 between them.
    for (int i = 0; i < 4; ++i)
      card->rewardBoxList.emplace_back(
          MakeRewardBox("RewardBox" + std::to_string(i), rewards, {-255.0f + 170.0f * static_cast<float>(i), 0.0f}));
    // The click handler asks the reference for the card at each click and does nothing when it
    // comes back empty.
    engine::Ref<SpecialOfferBox> self(card);
    SceneObject* buy = Button(
        "BuyButton", &root, {120.0f, -160.0f}, {300.0f, 90.0f},
        [self] {
          if (SpecialOfferBox* c = self.get()) c->BttnBuyClick();
        },
        "bttn_buy");
    card->offerPrice = Label("Price", buy, {0.0f, 0.0f}, {280.0f, 80.0f});
  });
}

ShopModeButton* TabButton(const std::string& name, SceneObject* tabs, float x, ShopMode mode) {
  // Starts with an empty handler, because the ShopModeButton that the click must reach is added to
  // this same object afterwards; the real handler joins onClick once it exists.
  SceneObject* o = Button(
      name, tabs, {x, -35.0f}, {320.0f, 160.0f}, [] {}, "bttn_tab");
  auto* button = o->AddComponent<ShopModeButton>();
  button->shopMode = mode;
  o->GetComponent<ui::Button>()->onClick.Add([button] { button->BttnModeClicked(); });
  ui::Image* sprite = Picture("SelectedSprite", o, {0.0f, 0.0f}, {320.0f, 160.0f});
  sprite->sprite = "bttn_tab_selected";
  sprite->type = ui::Image::Type::Sliced;
  sprite->gameObject().SetActive(false);
  button->selectedSprite = sprite;
  const char* icon = mode == ShopMode::SHOP ? "icon_tab_shop" : mode == ShopMode::DAZEREDI ? "icon_tab_pass" : "icon_tab_tasks";
  // The tab's own icon, dimmed, so an unselected tab still says what it
  // opens; the highlight's icon fades in over it when the tab is selected.
  ui::Image* plainIcon = Picture("Icon", o, {0.0f, 10.0f}, {100.0f, 100.0f});
  plainIcon->sprite = icon;
  plainIcon->color = {1.0f, 1.0f, 1.0f, 0.6f};
  ui::Image* selectedIcon = Picture("SelectedIcon", o, {0.0f, 10.0f}, {100.0f, 100.0f});
  selectedIcon->sprite = icon;
  button->selectedIcon = selectedIcon;
  // The shop tab gets no alert mark, so its alertIcon stays unset.
  if (mode != ShopMode::SHOP) {
    ui::Image* alert = Picture("AlertIcon", o, {130.0f, 60.0f}, {50.0f, 50.0f});
    alert->sprite = "icon_alert";
    alert->gameObject().SetActive(false);
    button->alertIcon = &alert->gameObject();
  }
  return button;
}

void BuildShopTab(SceneObject* panel) {
  auto* shop = panel->AddComponent<ShopShopPanel>();
  SceneObject* holder = Stretched("ShopOfferHolder", panel);
  shop->shopOfferHolder = holder;

  // Special offers: a horizontal carousel of cards, one page per card.
  // From the bottom: the tab row (to 265), soft packs, hot deals, offers
  // (to 1700, under the top bar).
  SceneObject* offers = Rect("SpecialOffers", holder, {0.5f, 0.0f}, {0.0f, 1470.0f}, {kCardWidth, 460.0f});
  shop->specialOffersPanel = offers;
  SceneObject* carousel = Stretched("Carousel", offers);
  // Fully transparent: it is there to give the carousel a surface for drags, including the gaps
  // between cards.
  ui::Image* hit = carousel->AddComponent<ui::Image>();
  hit->color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto* scroll = carousel->AddComponent<ui::ScrollRect>();
  scroll->vertical = false;
  // Anchored and pivoted at the left, so the content grows to the right as cards are added and
  // page 0 stays in place.
  SceneObject* grid = Rect("Grid", carousel, {0.0f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, 440.0f});
  ui::GetRectTransform(grid)->SetPivot({0.0f, 0.5f});
  // The scroll view and its content are set before the snap component is added, because
  // SpecialOfferListSnap::Awake reads both once and keeps them.
  scroll->content = ui::GetRectTransform(grid);
  auto* snap = carousel->AddComponent<SpecialOfferListSnap>();
  // RefreshSpecialOffersGrid reads this width back to space the cards, so paging and spacing stay
  // equal.
  snap->_itemSize = kCardWidth;
  shop->specialOffersGrid = grid;
  shop->specialOfferTemplate = kSpecialOfferCard;

  // Hot deals: two rows of three, the countdown and the paid renewal.
  SceneObject* deals = Rect("HotDeals", holder, {0.5f, 0.0f}, {0.0f, 900.0f}, {1000.0f, 620.0f});
  shop->hotDealsTimerLabel = Label("TimerLabel", deals, {-250.0f, 290.0f}, {400.0f, 60.0f});
  SceneObject* refresh = Button(
      "RefreshButton", deals, {300.0f, 290.0f}, {260.0f, 70.0f}, [shop] { shop->BttnRefreshHotDealsClick(); },
      "bttn_refresh");
  shop->hotDealsRefreshCostLabel = Label("Cost", refresh, {0.0f, 0.0f}, {240.0f, 60.0f});
  SceneObject* dealGrid = Stretched("Grid", deals);
  // Columns come from i % 3 and rows from i / 3: cell 4 is in column 1 and row 1, at (0, -180).
  // RefreshHotDealsGrid pairs child i with saved deal i, so these cells must be the grid's first
  // children, in this order.
  for (int i = 0; i < 6; ++i)
    Cell("Deal" + std::to_string(i), dealGrid,
         {-300.0f + 300.0f * static_cast<float>(i % 3), 100.0f - 280.0f * static_cast<float>(i / 3)});
  shop->hotDealsGrid = dealGrid;

  // Soft packs.
  SceneObject* soft = Rect("SoftPacks", holder, {0.5f, 0.0f}, {0.0f, 420.0f}, {1000.0f, 280.0f});
  // Child i later becomes the pack "soft_i", so the order from left to right is the order of the
  // ids.
  for (int i = 0; i < 3; ++i) Cell("Soft" + std::to_string(i), soft, {-300.0f + 300.0f * static_cast<float>(i), 0.0f});
  shop->softGrid = soft;
}

}  // namespace

void BuildShopContent(SceneObject* shopScreen) {
  RegisterCardTemplate();
  SceneObject* root = Stretched("ShopController", shopScreen);
  auto* controller = root->AddComponent<ShopController>();

  // Each tab opens its own panel; the season pass and the daily tasks fill
  // theirs.
  SceneObject* shopPanel = Stretched("ShopPanel", root);
  // Switched off before its components are added, so that ShopShopPanel::OnEnable doesn't run
  // until the labels and grids it reads have been set.
  shopPanel->SetActive(false);
  controller->shopPanel = shopPanel;
  SceneObject* pass = Stretched("DazerediPanel", root);
  pass->SetActive(false);
  controller->dazerediPanel = pass;
  SceneObject* tasks = Stretched("DailytasksPanel", root);
  tasks->SetActive(false);
  controller->dailytasksPanel = tasks;
  DazerediShopPanel::Build(*pass);
  DailytasksShopPanel::Build(*tasks);
  BuildShopTab(shopPanel);

  // Wired while inactive: a button reads its badge and rises when enabled.
  SceneObject* tabs = Rect("Tabs", root, {0.5f, 0.0f}, {0.0f, 150.0f}, {1080.0f, 200.0f});
  tabs->SetActive(false);
  // Buttons 320 wide at steps of 340 leave 20 between them and span -500 to 500 in the 1080 wide
  // row.
  TabButton("ShopTab", tabs, -340.0f, ShopMode::SHOP);
  TabButton("DazerediTab", tabs, 0.0f, ShopMode::DAZEREDI);
  TabButton("DailytasksTab", tabs, 340.0f, ShopMode::DAILYTASKS);
  tabs->SetActive(true);
}

}  // namespace home
