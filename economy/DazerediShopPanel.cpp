/*
 * Draws the season pass tab of the shop: a scrolling column of tier rows, the time left and the
 * button that buys the premium track. Build lays the objects out while the panel is inactive;
 * Awake hooks up the button, and OnEnable builds the rows if needed, refreshes them, starts the
 * countdown and draws the progress. A row remembers its tier id and asks DazeRediManager for the
 * state, so it shows a change only after a refresh. Without a running season a notice takes the
 * place of the list.
 */
#include "economy/DazerediShopPanel.h"

#include <algorithm>

#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/UiBuild.h"
#include "libs/Localization/Labels.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"

namespace {

ui::RectTransform* Rect(engine::SceneObject* o) { return ui::GetRectTransform(o); }

using uibuild::Child;

ui::Text* Label(const char* name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
  return Child(name, parent, pos, size)->AddComponent<ui::Text>();
}

ui::Button* MakeButton(const char* name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
  engine::SceneObject* o = Child(name, parent, pos, size);
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = "bttn_green";
  image->type = ui::Image::Type::Sliced;
  return o->AddComponent<ui::Button>();
}

RewardBox* MakeRewardBox(const char* name, engine::SceneObject* parent, glm::vec2 pos) {
  return RewardBox::AddWithParts(Child(name, parent, pos, {180, 180}));
}

// A bar grows to the right from its left edge.
ui::RectTransform* Bar(const char* name, engine::SceneObject* parent, glm::vec2 pos) {
  // Starts at width 0; SetWidth later changes the width and keeps the height of 16.
  engine::SceneObject* o = Child(name, parent, pos, {0, 16});
  Rect(o)->SetPivot({0.0f, 0.5f});
  o->AddComponent<ui::Image>()->raycastTarget = false;
  return Rect(o);
}

// Limited to 0..1, and 0 for an empty range, which would otherwise divide by zero. Share below has
// no such limit, so its callers cap the result themselves.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f); }

// A share of a stretch; a stretch of no length counts as passed.
float Share(float from, float to, float x) { return to > from ? (x - from) / (to - from) : 1.0f; }

}  // namespace

// ---- tier row -------------------------------------------------------------------------------

void DazerediShopBox::BuildTemplate(engine::SceneObject& root) {
  Rect(&root)->SetSizeDelta({1000, 200});
  auto* box = root.AddComponent<DazerediShopBox>();
  box->background = Child("Background", &root, {0, 0}, {1000, 200});
  auto* stripe = box->background->AddComponent<ui::Image>();
  stripe->sprite = "panel_stripe";
  stripe->type = ui::Image::Type::Sliced;
  stripe->raycastTarget = false;
  box->completeBg = Child("CompleteBg", &root, {0, 0}, {1000, 200});
  auto* complete = box->completeBg->AddComponent<ui::Image>();
  complete->sprite = "panel_stripe_complete";
  complete->type = ui::Image::Type::Sliced;
  complete->raycastTarget = false;
  // Stays hidden until SetProgress finds the tier reached.
  box->completeBg->SetActive(false);
  box->freeReward = MakeRewardBox("FreeReward", &root, {-300, 0});
  box->premiumReward = MakeRewardBox("PremiumReward", &root, {300, 0});
  box->botProgress = Bar("BotProgress", &root, {-20, -100});
  box->topProgress = Bar("TopProgress", &root, {-20, 100});
  engine::SceneObject* marker = Child("BoxProgress", &root, {0, 0}, {120, 120});
  box->boxProgress = marker->AddComponent<ui::Image>();
  box->boxProgress->type = ui::Image::Type::Filled;
  box->boxProgress->raycastTarget = false;
  box->tierLabel = Label("Tier", marker, {0, 0}, {120, 120});
  box->bttnClaim = MakeButton("BttnClaim", &root, {0, -70}, {200, 60});
  box->bttnClaim->gameObject().SetActive(false);
}

// Points below the start of a stretch give a negative width, which is drawn as 0.
void DazerediShopBox::SetWidth(ui::RectTransform* bar, float width) {
  if (bar) bar->SetSizeDelta({std::max(width, 0.0f), bar->sizeDelta().y});
}
float DazerediShopBox::topWidth() const { return topProgress ? topProgress->sizeDelta().x : 0.0f; }
float DazerediShopBox::botWidth() const { return botProgress ? botProgress->sizeDelta().x : 0.0f; }

void DazerediShopBox::Init(const dazeredi_tier& tier) {
  tierID = tier.tier_id;
  // Stripes alternate by the place the row has at this moment, so the result depends on when Init
  // is called.
  if (background) background->SetActive(gameObject().GetSiblingIndex() % 2 == 1);
  // Hooked up once, even if Init runs again for the row. The handler holds a Ref instead of a bare
  // pointer, so a click after the row is gone does nothing.
  if (bttnClaim && clickHandler_ == 0) {
    engine::Ref<DazerediShopBox> self(this);
    clickHandler_ = bttnClaim->onClick.Add([self] {
      if (DazerediShopBox* b = self.get()) b->BttnClaimClick();
    });
  }
  if (tierLabel) {
    tierLabel->text = std::to_string(tier.tier_id);
    const DazeRediManager* pass = DazeRediManager::Instance();
    // Without a manager the current tier counts as 0, so tiers numbered from 1 up stay white.
    const int current = pass ? pass->CurrentTierID() : 0;
    tierLabel->color = tier.tier_id == current  ? goldTextColor
                       : tier.tier_id < current ? greyTextColor
                                                : glm::vec4(1.0f);
  }
  Refresh();
  ShowReward(freeReward.get(), tier.rewards_free);
  ShowReward(premiumReward.get(), tier.rewards_premium);
}

// Reads the state by tierID, which is why Init sets that before calling here. One claim button
// serves both tracks and shows while either has a reward waiting.
void DazerediShopBox::Refresh() {
  const DazeRediManager* pass = DazeRediManager::Instance();
  if (!pass) return;
  if (bttnClaim) bttnClaim->gameObject().SetActive(pass->IsRewardToClaim(tierID));
  if (freeReward) freeReward->RewardClaimed(pass->IsFreeRewardClaimed(tierID));
  if (premiumReward) premiumReward->RewardClaimed(pass->IsPremiumRewardClaimed(tierID));
}

// The first part present wins, in the order soft currency, hard currency, item, emote, chest, room
// skin: a reward of 100 soft and a chest shows just the 100. A missing reward, or one with no part
// to show, hides the box.
void DazerediShopBox::ShowReward(RewardBox* box, const std::optional<dazeredi_rewards>& reward) {
  if (!box) return;
  engine::SceneObject& o = box->gameObject();
  if (!reward) return o.SetActive(false);
  // One part stands for the record; claiming grants all of it.
  const dazeredi_rewards& r = *reward;
  o.SetActive(true);
  if (r.reward_soft > 0)
    box->SetCurrencyReward(r.reward_soft, CurrencyType::SOFT);
  else if (r.reward_hard > 0)
    box->SetCurrencyReward(r.reward_hard, CurrencyType::HARD);
  else if (r.reward_item_id >= 0 && r.reward_item_shard_amount > 0)
    box->SetItemReward(r.reward_item_id, r.reward_item_shard_amount);
  else if (r.reward_emote_id >= 0 && r.reward_emote_shard_amount > 0)
    box->SetEmoteReward(r.reward_emote_id, r.reward_emote_shard_amount);
  else if (r.reward_chest >= 0)
    box->SetChestReward(r.reward_chest, 1);
  else if (r.reward_room_skin_id >= 0)
    box->SetRoomSkinReward(r.reward_room_skin_id);
  else
    o.SetActive(false);
}

void DazerediShopBox::ClearProgress() {
  SetWidth(botProgress.get(), 0);
  SetWidth(topProgress.get(), 0);
  if (boxProgress) boxProgress->SetFillAmount(0);
  if (completeBg) completeBg->SetActive(false);
}

// Draws one row's part of the way: x is the player's points, r this tier's need, p the need of the
// tier before and q that of the tier after. It writes only the parts that have been passed, so
// ClearProgress has to run first or an old fill would stay.
void DazerediShopBox::SetProgress(float r, float p, float q, float x, bool firstRow) {
  if (x >= r) {
    SetWidth(botProgress.get(), kBotBar);
    if (boxProgress) boxProgress->SetFillAmount(1);
    // The start of the stretch to the next tier belongs to this row. With r 200, q 300 and 230
    // points the top bar asks for 300 units, capped at kTopBar.
    SetWidth(topProgress.get(), std::min(Share(r, q, x) * 1000.0f, kTopBar));
    if (completeBg) completeBg->SetActive(true);
    return;
  }
  if (firstRow) {
    // No row lies below the first one to draw the start of its stretch, so its bottom bar grows
    // from zero points and the marker fills from kBotBar to kFirstRowSpan.
    const float a = Share(p, r, x) * kFirstRowSpan;
    SetWidth(botProgress.get(), std::min(a, kBotBar));
    if (boxProgress) boxProgress->SetFillAmount(InverseLerp(kBotBar, kFirstRowSpan, a));
    return;
  }
  // The first 380 units of the stretch are drawn in the row below.
  const float a = Share(p, r, x) * 1000.0f;
  // With p 100 and r 200, 130 points give 300 and draw nothing here; 150 give 500, a bar of 120
  // before the cap and an empty marker; 190 give 900, which fills the marker to (900 - 760) / 240,
  // about 0.58.
  if (a < 380.0f) return;
  SetWidth(botProgress.get(), std::min(a - 380.0f, kBotBar));
  if (boxProgress) boxProgress->SetFillAmount(InverseLerp(760.0f, 1000.0f, a));
}

void DazerediShopBox::BttnClaimClick() {
  DazeRediManager* pass = DazeRediManager::Instance();
  if (!pass) return;
  const dazeredi_tier* tier = pass->GetDazeRediTier(tierID);
  if (!tier) return;
  if (freeReward) freeReward->RewardClaimed(true);
  if (premiumReward && pass->IsPremiumUnlocked()) premiumReward->RewardClaimed(true);
  auto fly = [](RewardBox* box, const std::optional<dazeredi_rewards>& r, bool queued) {
    if (!box || !r || !r->HasCurrency() || !queued || !flyCurrency) return;
    flyCurrency(Rect(&box->gameObject())->position(), r->GetCurrencyType());
  };
  // Has to come before ClaimTierRewards, which takes the tier off the queues these two checks
  // read; after it no currency would fly.
  fly(freeReward.get(), tier->rewards_free, pass->IsFreeRewardUnlocked(tierID));
  fly(premiumReward.get(), tier->rewards_premium, pass->IsPremiumRewardUnlocked(tierID));
  pass->ClaimTierRewards(tierID);
  if (bttnClaim) bttnClaim->gameObject().SetActive(false);
}

// ---- the tab ---------------------------------------------------------------------------------

DazerediShopPanel* DazerediShopPanel::Build(engine::SceneObject& panel) {
  // BuildRows makes its rows from a template, so it is registered before the tab can wake.
  engine::Engine::Get().RegisterTemplate(DazerediShopBox::kTemplate, DazerediShopBox::BuildTemplate);
  const bool wasActive = panel.activeSelf();
  // The fields are in place before the tab wakes.
  panel.SetActive(false);
  auto* tab = panel.AddComponent<DazerediShopPanel>();
  tab->timeLeftLabel = Label("TimeLeft", &panel, {0, 700}, {600, 80});
  tab->bttnBuyPremium = MakeButton("BttnBuyPremium", &panel, {300, 600}, {300, 100});
  tab->premiumCostLabel = Label("Cost", &tab->bttnBuyPremium->gameObject(), {0, 0}, {300, 100});
  // The view catches drags over its whole area and clips the rows, for
  // drawing and taps alike, so none reaches over the top bar or the premium
  // button. The content hangs from the view's top edge.
  engine::SceneObject* list = Child("List", &panel, {0, -100}, {1000, 1200});
  list->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  list->AddComponent<ui::RectMask2D>();
  tab->dazerediBoxList = list->AddComponent<ui::ScrollRect>();
  tab->dazerediBoxList->horizontal = false;
  engine::SceneObject* content = Child("Content", list, {0.5f, 1.0f}, {0, 0}, {1000, 1200});
  // With the pivot at the top, the content grows downwards when BuildRows sets its height, and the
  // row positions count on that.
  Rect(content)->SetPivot({0.5f, 1.0f});
  tab->dazerediBoxList->content = Rect(content);
  tab->dazerediBoxHolder = content;
  tab->dazerediNotStarted = Child("NotStarted", &panel, {0, 0}, {800, 400});
  auto* notStarted = tab->dazerediNotStarted->AddComponent<ui::Text>();
  notStarted->raycastTarget = false;
  auto* label = tab->dazerediNotStarted->AddComponent<ZNT::Localization::LocalizedLabel>();
  label->display = notStarted;
  label->referenceSize = notStarted->fontSize;
  label->localizationId = kNotStartedText;
  tab->dazerediNotStarted->SetActive(false);
  panel.SetActive(wasActive);
  return tab;
}

void DazerediShopPanel::Awake() {
  instance_ = this;
  dazerediBoxes.clear();
  if (bttnBuyPremium) {
    engine::Ref<DazerediShopPanel> self(this);
    buyHandler_ = bttnBuyPremium->onClick.Add([self] {
      if (DazerediShopPanel* p = self.get()) p->BttnBuyPremiumClick();
    });
  }
  const DazeRediManager* pass = DazeRediManager::Instance();
  if (pass && pass->IsDazeRediActive()) BuildRows();
}

void DazerediShopPanel::OnDestroy() {
  // Another tab may have taken over as the instance by now; its entry is left in place.
  if (instance_.get() == this) instance_.reset();
}

void DazerediShopPanel::BuildRows() {
  const DazeRediManager* pass = DazeRediManager::Instance();
  engine::SceneObject* holder = dazerediBoxHolder.get();
  // Both Awake and OnEnable call this, and built_ keeps the rows from being made twice.
  if (!pass || !holder || built_) return;
  built_ = true;
  const auto& tiers = pass->GetDazeRediTierList();
  dazerediBoxes.reserve(tiers.size());
  for (const dazeredi_tier& tier : tiers) {
    engine::SceneObject* row = engine::Instantiate(dazerediBoxTemplate, holder);
    if (!row) return;
    auto* box = row->GetComponent<DazerediShopBox>();
    if (!box) return;
    box->Init(tier);
    dazerediBoxes.emplace_back(box);
    // Putting each new row in front leaves the last tier first among the siblings. The move must
    // follow Init, which reads the sibling index: after the move each row would read 0 and none
    // would show its stripe.
    row->SetAsFirstSibling();
    row->SetActive(true);
  }
  // Rows stack downwards from the top of the content, last tier first.
  const float n = static_cast<float>(dazerediBoxes.size());
  if (ui::RectTransform* content = dazerediBoxList ? dazerediBoxList->content.get() : nullptr)
    content->SetSizeDelta({content->sizeDelta().x, rowHeight * n});
  // Row i has n - 1 - i rows above it, and the 0.5 aims at its middle. With three rows the last
  // tier sits half a row height below the top edge and the first tier two and a half.
  for (size_t i = 0; i < dazerediBoxes.size(); ++i)
    if (DazerediShopBox* b = dazerediBoxes[i].get()) {
      ui::RectTransform* row = Rect(&b->gameObject());
      row->SetAnchorMin({0.5f, 1.0f});
      row->SetAnchorMax({0.5f, 1.0f});
      row->SetAnchoredPosition({0.0f, -rowHeight * (n - 1.0f - static_cast<float>(i) + 0.5f)});
    }
}

void DazerediShopPanel::OnEnable() {
  const DazeRediManager* pass = DazeRediManager::Instance();
  if (bttnBuyPremium) bttnBuyPremium->gameObject().SetActive(pass && pass->CanBuyPremium());
  if (premiumCostLabel) premiumCostLabel->text = std::to_string(pass ? pass->GetPremiumCost() : -1);
  const bool active = pass && pass->IsDazeRediActive();
  if (active) {
    // Rows have to exist before they can be refreshed or filled. Rows built earlier need the
    // refresh because tiers may have been reached or claimed while the tab was hidden.
    BuildRows();
    RefreshBoxes();
    Countdown();
    UpdateProgressBar();
  }
  if (dazerediNotStarted) dazerediNotStarted->SetActive(!active);
  if (dazerediBoxList) dazerediBoxList->gameObject().SetActive(active);
}

// Stops the repeating countdown while the tab is hidden; OnEnable starts it again.
void DazerediShopPanel::OnDisable() { CancelInvoke(kCountdown); }

void DazerediShopPanel::RefreshBoxes() {
  for (auto& b : dazerediBoxes)
    if (DazerediShopBox* box = b.get()) box->Refresh();
}

// Schedules itself again each second until the time left is negative, where it returns without a
// new call. A time left of exactly zero still shows and gets one more tick.
void DazerediShopPanel::Countdown() {
  const DazeRediManager* pass = DazeRediManager::Instance();
  if (!pass) return;
  const TimeSpan left = pass->GetTimeLeftToEnd();
  if (left < TimeSpan::Zero()) {
    if (timeLeftLabel) timeLeftLabel->text = kEnded;
    if (bttnBuyPremium) bttnBuyPremium->gameObject().SetActive(false);
    if (dazerediBoxList) dazerediBoxList->gameObject().SetActive(false);
    if (dazerediNotStarted) dazerediNotStarted->SetActive(true);
    return;
  }
  if (timeLeftLabel) timeLeftLabel->text = Helper::TimeSpanLeftToString(left);
  Invoke(kCountdown, 1.0f, [this] { Countdown(); });
}

void DazerediShopPanel::UpdateProgressBar() {
  const DazeRediManager* pass = DazeRediManager::Instance();
  if (!pass) return;
  const auto& tiers = pass->GetDazeRediTierList();
  for (auto& b : dazerediBoxes)
    if (DazerediShopBox* box = b.get()) box->ClearProgress();
  const float x = static_cast<float>(pass->GetPoints());
  // Box i belongs to tier i, and there can be fewer boxes than tiers if BuildRows stopped early.
  const size_t n = std::min(tiers.size(), dazerediBoxes.size());
  for (size_t i = 0; i < n; ++i) {
    DazerediShopBox* box = dazerediBoxes[i].get();
    if (!box) continue;
    const float r = static_cast<float>(tiers[i].points_required);
    const float p = i == 0 ? 0.0f : static_cast<float>(tiers[i - 1].points_required);
    // A last row (or a season of one tier) fills against its own need plus 100.
    const float q = i + 1 < tiers.size() ? static_cast<float>(tiers[i + 1].points_required) : r + 100.0f;
    box->SetProgress(r, p, q, x, i == 0);
  }
  // Scrolls to the current tier. With ten rows and tier 4 the content moves up 8.5 - 4 = 4.5 row
  // heights; if ids count from 1 in list order, that row's middle lies 6.5 down the content and so
  // ends two row heights below the view's top.
  if (ui::RectTransform* content = dazerediBoxList ? dazerediBoxList->content.get() : nullptr)
    content->SetAnchoredPositionY(rowHeight * (static_cast<float>(n) - 1.5f) -
                                  rowHeight * static_cast<float>(pass->CurrentTierID()));
}

void DazerediShopPanel::BttnBuyPremiumClick() {
  DazeRediManager* pass = DazeRediManager::Instance();
  ShopManager* shop = ShopManager::Instance();
  // The button may still show as a season ends under it.
  if (!pass || !shop || !pass->CanBuyPremium()) return;
  const int cost = pass->GetPremiumCost();
  if (!shop->PurchasePossible(cost, CurrencyType::HARD)) {
    pet::Call(pet::Hooks().showPopupNotEnoughCurrency, cost, CurrencyType::HARD);
    return;
  }
  // Debited only after CanBuyPremium and the balance check have passed, because UnlockPremium
  // returns without effect when the premium is already owned or the season is not running.
  shop->DebitBalance(cost, CurrencyType::HARD);
  pass->UnlockPremium();
  if (bttnBuyPremium) bttnBuyPremium->gameObject().SetActive(false);
  // The unlock can queue premium rewards for tiers reached long before, so their claim buttons
  // have to appear now.
  RefreshBoxes();
}
