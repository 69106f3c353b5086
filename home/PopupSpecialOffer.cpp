/*
 * Fills, opens, animates and closes a popup that sells one special offer. Init looks the offer up
 * in the shop, stores it in the popup's fields and only then asks for the popup to open, because
 * OpenPopup reads those fields for the rewards and the remaining time. While open, each leaf runs
 * its own self-renewing swing through named Invoke calls. Both the purchase callback and the close
 * button end in ClosePopup, which stops the swings before the object is destroyed. The template at
 * the end builds the object tree these methods expect.
 */
#include "home/PopupSpecialOffer.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "economy/SpecialOfferRewards.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "home/TopMenuController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {
namespace {

// The number of boxes built into each popup, and so the length of the list handed to
// FillSpecialOfferRewards.
constexpr int kRewardBoxes = 6;
constexpr int64_t kTicksPerHour = TimeSpan::kTicksPerSecond * 3600;
constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

}  // namespace

// Shows the largest whole unit only, since integer division drops the rest. For example, 49 hours
// gives days = 2 and the plural day text, 90 minutes gives one hour, and 30 minutes, zero or a
// negative span reaches the "< 1" line.
std::string PopupSpecialOffer::TimeLeftText(TimeSpan left) {
  const int64_t days = left.ticks / kTicksPerDay;
  // This is the total of hours, not the remainder after days, but it is used only when days is
  // below 1, so a positive value shown stays within 1 to 23.
  const int64_t hours = left.ticks / kTicksPerHour;
  if (days >= 1) return days == 1 ? "1 " + Helper::Text("timer_day") : fmt::format("{0} {1}", days, Helper::Text("timer_days"));
  if (hours >= 1)
    return hours == 1 ? "1 " + Helper::Text("timer_hour") : fmt::format("{0} {1}", hours, Helper::Text("timer_hours"));
  return "< 1 " + Helper::Text("timer_hour");
}

void PopupSpecialOffer::Init(const shop_tsv& specialOfferTSV) {
  ShopManager* shop = ShopManager::Instance();
  const SpecialOfferData* offer = shop ? shop->GetSpecialOfferData(specialOfferTSV.shop_id) : nullptr;
  if (!offer) {
    engine::Log::Warning(
        fmt::format("[PopupSpecialOffer] No active offer \"{0}\": nothing is shown", specialOfferTSV.shop_id));
    // The return matters as much as the Destroy: without it the null offer would be dereferenced
    // below.
    engine::Destroy(&gameObject());
    return;
  }
  _offerTSV = specialOfferTSV;
  _offerData = *offer;
  if (ui::Image* icon = offerIcon.get()) {
    const std::string picture = GameAssets::GetSpecialOfferSprite(_offerData.sprite_id);
    if (picture.empty())
      engine::Log::Warning(fmt::format("[PopupSpecialOffer] Offer \"{0}\" has no picture {1}", _offerData.offerID,
                                       _offerData.sprite_id));
    // An offer without a picture can still be sold, so it gets the error picture instead of
    // stopping the popup.
    icon->sprite = picture.empty() ? kErrorPicture : picture;
  }
  if (ui::Text* deal = dealLabel.get()) {
    // The template puts the label inside a badge object, and hiding that parent hides the badge
    // together with its text. A label without a parent is switched itself.
    engine::SceneObject* badge = deal->gameObject().parent() ? deal->gameObject().parent() : &deal->gameObject();
    badge->SetActive(_offerTSV.discount > 0);
    deal->text = economy::DiscountText(_offerTSV.discount);
  }
  if (ui::Text* cost = costLabel.get(); cost && _offerTSV.currency_type == CurrencyType::HARD)
    cost->text = fmt::format("{0} <sprite name=\"hard_icon\">", _offerTSV.cost_money);
  // Stays last, as opening uses the offer fields set above.
  TryToOpenPopup();
}

void PopupSpecialOffer::OpenPopup() {
  Popup::OpenPopup();
  gameObject().SetActive(true);
  economy::FillSpecialOfferRewards(_offerTSV, rewardBoxList);
  // Written once per opening; this call does not make the text count down.
  if (ui::Text* label = timeLeftLabel.get()) label->text = TimeLeftText(_offerData.offerTimer.GetTimeLeft());

  const auto ease = tween::Ease::OutBack;
  // From makes the given value the start and the laid-out value the end, so the panel grows from
  // nothing to its normal size.
  if (ui::RectTransform* r = mainPanel.get()) tween::Scale(r->transform(), 0.0f, 0.3f).SetEase(ease).From();
  if (ui::RectTransform* r = topPanel.get()) {
    tween::LocalMoveY(r->transform(), 250.0f, 0.3f).SetEase(ease).From();
    tween::Scale(r->transform(), 0.0f, 0.3f).SetEase(ease).From();
  }
  const std::pair<ui::RectTransform*, glm::vec3> leaves[] = {{leftLeaf.get(), {-220.0f, -325.0f, 0.0f}},
                                                             {rightLeaf.get(), {-150.0f, -205.0f, 0.0f}}};
  for (const auto& [leaf, from] : leaves) {
    if (!leaf) continue;
    tween::LocalMove(leaf->transform(), from, 0.5f).SetEase(ease).From();
    tween::Scale(leaf->transform(), 0.0f, 0.5f).SetEase(ease).From();
  }
  // Separate random delays keep the two leaves out of step. The shortest delay, 0.5 seconds,
  // equals the length of the leaf entrance above, so a swing does not cut into it.
  Invoke("SwingLeftLeaf", engine::Random::Range(0.5f, 1.5f), [this] { SwingLeaf(true); });
  Invoke("SwingRightLeaf", engine::Random::Range(0.5f, 1.5f), [this] { SwingLeaf(false); });
}

// Plays one swing and schedules the next. The swing takes 0.5 + 1.0 + 1.0 = 2.5 seconds and the
// next comes after 3 to 5, so the old sequence has run out before its handle is replaced.
void PopupSpecialOffer::SwingLeaf(bool left) {
  ui::RectTransform* leaf = (left ? leftLeaf : rightLeaf).get();
  if (leaf) {
    tween::Sequence& sequence = left ? _sqeuence1 : _sqeuence2;
    sequence = tween::NewSequence();
    engine::Transform& t = leaf->transform();
    sequence.Append(tween::LocalRotate(t, {0.0f, 0.0f, 10.0f}, 0.5f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, -10.0f}, 1.0f))
        .Append(tween::LocalRotate(t, {0.0f, 0.0f, 0.0f}, 1.0f));
  }
  // Sits outside the leaf check, so the timer goes on even with no leaf. The names must match
  // those that ClosePopup cancels.
  Invoke(left ? "SwingLeftLeaf" : "SwingRightLeaf", engine::Random::Range(3.0f, 5.0f), [this, left] { SwingLeaf(left); });
}

void PopupSpecialOffer::BttnBuyClick() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop || closing_) return;
  // The purchase may answer after the popup is gone, so the callback holds a Ref and checks it
  // instead of using a bare this.
  engine::Ref<PopupSpecialOffer> self(this);
  // Worked out now and captured by value, so the callback needs nothing from the popup to choose
  // the animation.
  const bool shards = _offerTSV.IsItemSpecialOffer() || _offerTSV.IsEmoteSpecialOffer();
  shop->PurchaseSpecialOffer(_offerTSV.shop_id, [self, shards](bool success) {
    if (success && shards)
      if (TopMenuController* bar = TopMenuController::Instance())
        if (UI::Animations::CoinsAnimation* coins = bar->coinsAnimation.get())
          coins->DoAnimateShards_VtS({0.5f, 0.5f, 0.0f}, 10);
    if (PopupSpecialOffer* popup = self.get()) popup->ClosePopup();
  });
}

// Runs once per popup: the flag turns away a second call, for instance when the player closes the
// popup and the purchase then answers.
void PopupSpecialOffer::ClosePopup() {
  if (closing_) return;
  closing_ = true;
  // The timers go first, so that no new swing can start on leaves whose tweens are being killed.
  CancelInvoke("SwingLeftLeaf");
  CancelInvoke("SwingRightLeaf");
  for (ui::RectTransform* r : {leftLeaf.get(), rightLeaf.get(), topPanel.get()})
    if (r) tween::Kill(*r);
  _sqeuence1.Kill();
  _sqeuence2.Kill();
  Popup::ClosePopup();
  engine::Destroy(&gameObject());
}

// Can be called repeatedly; an existing template is left as it is.
void RegisterPopupSpecialOfferTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // The factory's name for it (MenuPopupController::popupSpecialOffer).
  const std::string name = "PopupSpecialOffer";
  if (e.HasTemplate(name)) return;
  e.RegisterTemplate(name, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    auto* popup = root.AddComponent<PopupSpecialOffer>();
    auto rect = [](const char* n, engine::SceneObject* parent) { return ui::GetRectTransform(ui::CreateUiObject(n, parent)); };
    auto label = [](const char* n, engine::SceneObject* parent) {
      return ui::CreateUiObject(n, parent)->AddComponent<ui::Text>();
    };
    ui::RectTransform* main = rect("MainPanel", &root);
    popup->mainPanel = main;
    engine::SceneObject* m = &main->gameObject();
    popup->topPanel = rect("TopPanel", m);
    popup->leftLeaf = rect("LeftLeaf", m);
    popup->rightLeaf = rect("RightLeaf", m);
    popup->offerIcon = ui::CreateUiObject("OfferIcon", m)->AddComponent<ui::Image>();
    // The badge object between panel and label is required: Init switches the label's parent on
    // and off, which would otherwise be the whole main panel.
    popup->dealLabel = label("DealLabel", ui::CreateUiObject("DealBadge", m));
    popup->timeLeftLabel = label("TimeLeft", m);
    engine::SceneObject* rewards = ui::CreateUiObject("Rewards", m);
    for (int i = 0; i < kRewardBoxes; ++i) {
      engine::SceneObject* object = ui::CreateUiObject("RewardBox" + std::to_string(i), rewards);
      auto* box = object->AddComponent<RewardBox>();
      box->itemImage = ui::CreateUiObject("Item", object)->AddComponent<ui::Image>();
      box->amountBox = ui::CreateUiObject("AmountBox", object);
      box->amountLabel = label("Amount", box->amountBox.get());
      box->rarityIcon = ui::CreateUiObject("Rarity", object)->AddComponent<ui::Image>();
      box->eggTypeSprite = ui::CreateUiObject("EggType", ui::CreateUiObject("EggBadge", object))->AddComponent<ui::Image>();
      popup->rewardBoxList.emplace_back(box);
    }
    engine::SceneObject* buy = ui::CreateUiObject("BuyButton", m);
    buy->AddComponent<ui::Image>();
    // The raw pointer is captured because button and popup sit under the same root.
    buy->AddComponent<ui::Button>()->onClick += [popup] { popup->BttnBuyClick(); };
    popup->costLabel = label("Cost", buy);
    engine::SceneObject* close = ui::CreateUiObject("CloseButton", m);
    close->AddComponent<ui::Image>();
    close->AddComponent<ui::Button>()->onClick += [popup] { popup->ClosePopup(); };
  });
}

}  // namespace UI::Popups
