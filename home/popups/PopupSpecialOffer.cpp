/*
 * Presents one active shop offer with its picture, discount, price, remaining time and rewards,
 * and lets the player buy it. Init looks the offer up in ShopManager and keeps copies of its row
 * and data; OpenPopup fills the rewards and time, plays the entrance and schedules the leaf
 * swings. SwingLeaf reschedules itself, so the swings go on until ClosePopup cancels them. A
 * purchase reports back through a callback that may outlive the popup, which is why callbacks hold
 * an engine::Ref instead of a plain pointer. The closing_ flag makes closing happen once and
 * blocks purchases afterwards.
 */
#include "home/popups/PopupSpecialOffer.h"

#include <fmt/format.h>

#include <functional>

#include "economy/ShopManager.h"
#include "economy/SpecialOfferRewards.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "home/shell/TopMenuController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {
namespace {

// The template lays these out three to a row. A seventh box would start a third row at y -270,
// outside the 360-high rewards panel, which reaches only to -180.
constexpr int kRewardBoxes = 6;
constexpr int64_t kTicksPerHour = TimeSpan::kTicksPerSecond * 3600;
constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

}  // namespace

// Shows only the largest whole unit, rounded down: 47 hours gives the one-day text, 5 hours gives
// "5" with the plural hour text, and 30 minutes gives "< 1". Zero or negative time also ends at "<
// 1". hours is the total, not the remainder after days, but it is used only when days is below 1.
std::string PopupSpecialOffer::TimeLeftText(TimeSpan left) {
  const int64_t days = left.ticks / kTicksPerDay;
  const int64_t hours = left.ticks / kTicksPerHour;
  if (days >= 1)
    return days == 1 ? "1 " + Helper::Text("timer_day") : fmt::format("{0} {1}", days, Helper::Text("timer_days"));
  if (hours >= 1)
    return hours == 1 ? "1 " + Helper::Text("timer_hour") : fmt::format("{0} {1}", hours, Helper::Text("timer_hours"));
  return "< 1 " + Helper::Text("timer_hour");
}

void PopupSpecialOffer::Init(const shop_tsv& specialOfferTSV) {
  ShopManager* shop = ShopManager::Instance();
  // A missing shop and an offer the shop does not return are handled alike: one warning, and the
  // popup is destroyed without opening.
  const SpecialOfferData* offer = shop ? shop->GetSpecialOfferData(specialOfferTSV.shop_id) : nullptr;
  if (!offer) {
    engine::Log::Warning(
        fmt::format("[PopupSpecialOffer] No active offer \"{0}\": nothing is shown", specialOfferTSV.shop_id));
    engine::Destroy(&gameObject());
    return;
  }
  _offerTSV = specialOfferTSV;
  // Copied because the pointer refers to the shop's data, while OpenPopup still needs the timer
  // later.
  _offerData = *offer;
  if (ui::Image* icon = offerIcon.get()) {
    const std::string picture = GameAssets::GetSpecialOfferSprite(_offerData.sprite_id);
    if (picture.empty())
      engine::Log::Warning(fmt::format("[PopupSpecialOffer] Offer \"{0}\" has no picture {1}", _offerData.offerID,
                                       _offerData.sprite_id));
    // An offer without a picture is still shown and can be bought; it gets the error picture and a
    // warning in the log.
    icon->sprite = picture.empty() ? kErrorPicture : picture;
  }
  if (ui::Text* deal = dealLabel.get()) {
    // Hides the label's parent when it has one, so that the whole badge disappears when the
    // discount is 0 and not just its text. In the template that parent is DealBadge.
    engine::SceneObject* badge = deal->gameObject().parent() ? deal->gameObject().parent() : &deal->gameObject();
    badge->SetActive(_offerTSV.discount > 0);
    deal->text = economy::DiscountText(_offerTSV.discount);
  }
  if (ui::Text* cost = costLabel.get(); cost && _offerTSV.currency_type == CurrencyType::HARD)
    cost->text = fmt::format("{0} <sprite name=\"hard_icon\">", _offerTSV.cost_money);
  TryToOpenPopup();
}

void PopupSpecialOffer::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
  economy::FillSpecialOfferRewards(_offerTSV, rewardBoxList);
  // Written once per opening; SwingLeaf and the other methods here do not refresh it.
  if (ui::Text* label = timeLeftLabel.get()) label->text = TimeLeftText(_offerData.offerTimer.GetTimeLeft());

  const auto ease = tween::Ease::OutBack;
  // From() turns the given value into the starting point, so each part ends where the template
  // placed it. The layout can then be changed without touching these end positions.
  if (ui::RectTransform* r = mainPanel.get()) tween::Scale(r->transform(), 0.0f, 0.3f).SetEase(ease).From();
  if (ui::RectTransform* r = topPanel.get()) {
    tween::LocalMoveY(r->transform(), 250.0f, 0.3f).SetEase(ease).From();
    tween::Scale(r->transform(), 0.0f, 0.3f).SetEase(ease).From();
  }
  const std::pair<ui::RectTransform*, glm::vec3> leaves[] = {{leftLeaf.get(), {-220.0f, -325.0f, 0.0f}},
                                                             {rightLeaf.get(), {-150.0f, -205.0f, 0.0f}}};
  for (const auto& [leaf, from] : leaves) {
    // A layout may lack either leaf; the other one still gets its entrance.
    if (!leaf) continue;
    tween::LocalMove(leaf->transform(), from, 0.5f).SetEase(ease).From();
    tween::Scale(leaf->transform(), 0.0f, 0.5f).SetEase(ease).From();
  }
  // The leaves draw separate random delays so that they do not swing in step. The shortest, 0.5 s,
  // equals the length of their entrance above. The names matter: ClosePopup cancels these calls by
  // the same strings.
  Invoke("SwingLeftLeaf", engine::Random::Range(0.5f, 1.5f), [this] { SwingLeaf(true); });
  Invoke("SwingRightLeaf", engine::Random::Range(0.5f, 1.5f), [this] { SwingLeaf(false); });
}

void PopupSpecialOffer::SwingLeaf(bool left) {
  ui::RectTransform* leaf = (left ? leftLeaf : rightLeaf).get();
  if (leaf) {
    tween::Sequence& sequence = left ? _sqeuence1 : _sqeuence2;
    // Kept in a member so that ClosePopup can stop a swing halfway. The steps take 0.5 + 1 + 1 =
    // 2.5 s and end at angle 0, and the next swing comes 3 to 5 s after this one started, so two
    // swings of one leaf do not overlap.
    sequence = tween::NewSequence();
    engine::Transform& t = leaf->transform();
    sequence.Append(tween::LocalRotate(t, {0.0f, 0.0f, 10.0f}, 0.5f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, -10.0f}, 1.0f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 1.0f));
  }
  // Schedules the next swing even when the leaf is missing. The names must match those in
  // OpenPopup and ClosePopup.
  Invoke(left ? "SwingLeftLeaf" : "SwingRightLeaf", engine::Random::Range(3.0f, 5.0f),
         [this, left] { SwingLeaf(left); });
}

void PopupSpecialOffer::BttnBuyClick() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop || closing_) return;
  // The purchase may finish after the popup is gone, so the callback captures this reference and
  // the precomputed shards flag instead of this.
  engine::Ref<PopupSpecialOffer> self(this);
  const bool shards = _offerTSV.IsItemSpecialOffer() || _offerTSV.IsEmoteSpecialOffer();
  shop->PurchaseSpecialOffer(_offerTSV.shop_id, [self, shards](bool success) {
    // The shard effect belongs to the top bar, so it can play even if the popup has been closed
    // meanwhile. It needs a successful purchase of an item or emote offer, while the popup closes
    // on failure as well.
    if (success && shards)
      if (TopMenuController* bar = TopMenuController::Instance())
        if (UI::Animations::CoinsAnimation* coins = bar->coinsAnimation.get())
          coins->DoAnimateShards_VtS({0.5f, 0.5f, 0.0f}, 10);
    if (PopupSpecialOffer* popup = self.get()) popup->ClosePopup();
  });
}

void PopupSpecialOffer::ClosePopup() {
  // The close button and the purchase callback can both get here; the second call does nothing.
  if (closing_) return;
  closing_ = true;
  // Cancelled before the object is destroyed, since a pending call would run SwingLeaf on this
  // popup and schedule another.
  CancelInvoke("SwingLeftLeaf");
  CancelInvoke("SwingRightLeaf");
  for (ui::RectTransform* r : {leftLeaf.get(), rightLeaf.get(), topPanel.get()})
    if (r) tween::Kill(*r);
  _sqeuence1.Kill();
  _sqeuence2.Kill();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

void RegisterPopupSpecialOfferTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupSpecialOffer).
  const std::string name = "PopupSpecialOffer";
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    ui::RectTransform* rootRect = ui::GetRectTransform(&root);
    // Anchors at opposite corners with a zero size delta stretch the root over its whole parent.
    rootRect->SetAnchorMin({0.0f, 0.0f});
    rootRect->SetAnchorMax({1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    auto* popup = root.AddComponent<PopupSpecialOffer>();
    auto rect = [](const std::string& n, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
      ui::RectTransform* r = ui::GetRectTransform(ui::CreateUiObject(n, parent));
      r->SetAnchoredPosition(at);
      r->SetSizeDelta(size);
      return r;
    };
    // Pictures and labels do not receive taps, so they cannot block a button beneath them. The
    // button helper turns raycastTarget back on for its own image.
    auto image = [&](const std::string& n, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
      auto* i = rect(n, parent, at, size)->gameObject().AddComponent<ui::Image>();
      i->raycastTarget = false;
      return i;
    };
    auto label = [&](const std::string& n, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size) {
      auto* t = rect(n, parent, at, size)->gameObject().AddComponent<ui::Text>();
      t->raycastTarget = false;
      return t;
    };
    auto button = [&](const std::string& n, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size,
                      std::function<void()> onClick) {
      ui::Image* i = image(n, parent, at, size);
      i->raycastTarget = true;
      auto* b = i->gameObject().AddComponent<ui::Button>();
      b->targetGraphic = i;
      b->onClick.Add(std::move(onClick));
      return &i->gameObject();
    };
    ui::RectTransform* main = rect("MainPanel", &root, {0.0f, 0.0f}, {900.0f, 1300.0f});
    popup->mainPanel = main;
    engine::SceneObject* m = &main->gameObject();
    main->gameObject().AddComponent<ui::Image>();  // holds taps off the home below
    popup->topPanel = image("TopPanel", m, {0.0f, 600.0f}, {800.0f, 200.0f})->rectTransform();
    popup->leftLeaf = image("LeftLeaf", m, {-420.0f, -500.0f}, {160.0f, 240.0f})->rectTransform();
    popup->rightLeaf = image("RightLeaf", m, {420.0f, -400.0f}, {160.0f, 240.0f})->rectTransform();
    popup->offerIcon = image("OfferIcon", m, {0.0f, 300.0f}, {400.0f, 400.0f});
    engine::SceneObject* badge = &rect("DealBadge", m, {320.0f, 450.0f}, {180.0f, 100.0f})->gameObject();
    popup->dealLabel = label("DealLabel", badge, {0.0f, 0.0f}, {180.0f, 100.0f});
    popup->timeLeftLabel = label("TimeLeft", m, {0.0f, 60.0f}, {600.0f, 60.0f});
    engine::SceneObject* rewards = &rect("Rewards", m, {0.0f, -180.0f}, {840.0f, 360.0f})->gameObject();
    for (int i = 0; i < kRewardBoxes; ++i) {
      // Fills the grid row by row; i / 3 is an integer division, done before the cast. Box 4 is in
      // column 1 and row 1, which gives x 0 and y -90.
      const glm::vec2 at{-280.0f + 280.0f * static_cast<float>(i % 3), 90.0f - 180.0f * static_cast<float>(i / 3)};
      engine::SceneObject* object = &rect("RewardBox" + std::to_string(i), rewards, at, {160.0f, 160.0f})->gameObject();
      auto* box = object->AddComponent<RewardBox>();
      box->itemImage = image("Item", object, {0.0f, 0.0f}, {160.0f, 160.0f});
      box->amountBox = &rect("AmountBox", object, {0.0f, -60.0f}, {160.0f, 40.0f})->gameObject();
      box->amountLabel = label("Amount", box->amountBox.get(), {0.0f, 0.0f}, {160.0f, 40.0f});
      box->rarityIcon = image("Rarity", object, {-60.0f, 60.0f}, {40.0f, 40.0f});
      engine::SceneObject* egg = &rect("EggBadge", object, {60.0f, 60.0f}, {40.0f, 40.0f})->gameObject();
      box->eggTypeSprite = image("EggType", egg, {0.0f, 0.0f}, {40.0f, 40.0f});
      // Added in grid order, the order in which FillSpecialOfferRewards receives the boxes.
      popup->rewardBoxList.emplace_back(box);
    }
    // Button callbacks take this reference by copy, because the local variables here are gone when
    // a tap arrives. Each callback checks that the popup still exists before using it.
    engine::Ref<PopupSpecialOffer> self(popup);
    engine::SceneObject* buy = button("BuyButton", m, {0.0f, -500.0f}, {400.0f, 130.0f}, [self] {
      if (PopupSpecialOffer* p = self.get()) p->BttnBuyClick();
    });
    popup->costLabel = label("Cost", buy, {0.0f, 0.0f}, {380.0f, 110.0f});
    button("CloseButton", m, {390.0f, 590.0f}, {120.0f, 120.0f}, [self] {
      if (PopupSpecialOffer* p = self.get()) p->ClosePopup();
    });
  });
}

}  // namespace UI::Popups
