/*
 * Offers a restart after a loss and counts down to the end of the run. Init fills the labels,
 * starts the countdown and locks Continue for two seconds. There are two ways out, and both cancel
 * the pending unlock, stop the timer, raise an event and hide the panel: BttnContinueClick, which
 * the expired countdown also calls, and Restart, reached by paying or through an ad. The restart
 * counters outlive the hiding, so the next Init prices and limits further restarts by them until
 * ResetValues clears them.
 */
#include "minigames/framework/MinigameGameoverPanel.h"

#include "economy/ShopManager.h"
#include "economy/ads/AdManager.h"
#include "foundation/AccountManager.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/tables/TSV.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Selectable.h"

namespace Minigame {

// ---- countdown -------------------------------------------------------------------

RestartBarLook RestartBarLookFor(float f) {
  RestartBarLook look;
  look.bar = f / 100.0f;
  // The second bar takes the elapsed share plus, from 97 percent down, 3 points more: at a fill of
  // 98 the two bars are 0.98 and 0.02, at 50 they are 0.5 and 0.53.
  look.bar2 = 1.0f - f / 100.0f + (f <= 97.0f ? 0.03f : 0.0f);
  if (f >= 80.0f) {
    look.green = true;
  } else if (f >= 60.0f) {
    look.green = look.orange = true;
    // In the two mixed ranges the upper colour fades out while the next one stays at full alpha:
    // at 70 green is at 0.5 and orange at 1, and at 60 green reaches 0, just before the
    // orange-only range starts.
    look.greenAlpha = (f - 60.0f) / 20.0f;
  } else if (f >= 40.0f) {
    look.orange = true;
  } else if (f >= 20.0f) {
    look.orange = look.red = true;
    look.orangeAlpha = (f - 20.0f) / 20.0f;
  } else {
    look.red = true;
  }
  return look;
}

void MinigameRestartTimer::StartTimer(float seconds, std::function<void()> callback) {
  flag_is_paused = false;
  // An earlier countdown has to go first, or two routines would both subtract from _timeLeft.
  if (routine_) StopRoutine(routine_);
  _duration = _timeLeft = seconds;
  _callback = std::move(callback);
  fillValue = 100.0f;
  Draw();
  routine_ = StartRoutine(Countdown());
}

// Drops the callback without running it; this is how leaving the panel keeps the countdown from
// ending the run afterwards.
void MinigameRestartTimer::Stop() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
  _callback = nullptr;
  _timeLeft = 0.0f;
}

engine::Routine MinigameRestartTimer::Countdown() {
  for (;;) {
    if (_timeLeft <= 0.0f) {
      // Cleared before the callback, so that a Stop made inside it finds no handle and does not
      // stop the routine it is running in.
      routine_ = {};
      // The callback usually stops this timer; run it from a copy.
      if (auto callback = _callback) callback();
      co_return;
    }
    co_await engine::NextFrame{};
    if (!flag_is_paused) {
      // Unscaled time keeps the countdown going even at a time scale of 0. A pause merely skips
      // this subtraction while the loop keeps waiting frame by frame.
      _timeLeft -= engine::Time::unscaledDeltaTime();
      // With 4 of 10 seconds left the fill is 40, which shows orange alone. The check avoids
      // dividing by a zero duration.
      fillValue = _duration > 0.0f ? _timeLeft / _duration * 100.0f : 0.0f;
      Draw();
    }
  }
}

void MinigameRestartTimer::Draw() {
  const RestartBarLook look = RestartBarLookFor(fillValue);
  auto band = [&](const engine::Ref<ui::Image>& ref, bool shown, float alpha) {
    ui::Image* image = ref.get();
    if (!image) return;
    image->SetFillAmount(fillValue / 100.0f);
    image->gameObject().SetActive(shown);
    image->SetAlpha(alpha);
  };
  band(greenBar, look.green, look.greenAlpha);
  band(orangeBar, look.orange, look.orangeAlpha);
  band(redBar, look.red, look.redAlpha);
  if (ui::Image* b = bar.get()) b->SetFillAmount(look.bar);
  if (ui::Image* b = bar2.get()) b->SetFillAmount(look.bar2);
}

// ---- panel -----------------------------------------------------------------------

namespace {

void SetText(const engine::Ref<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.get()) t->SetText(std::move(text));
}

}  // namespace

void MinigameGameoverPanel::Awake() { ResetValues(); }

void MinigameGameoverPanel::OnEnable() {
  SetText(playerNameLabel, AccountManager::playerName());
  if (ui::Image* a = playerAvatar.get()) a->sprite = AccountManager::GetPlayerAvatarSprite();
}

void MinigameGameoverPanel::ResetValues() {
  _restartHardCounter = 0;
  _restartADCounter = 0;
  _restartHardCost = TSV::Data().constants.minigame_restart_cost_hard;
}

bool MinigameGameoverPanel::AdRestartPossible() const {
  AdManager* ads = AdManager::Instance();
  // The counter grows only when an ad leads to a restart, so an ad that ends without one does not
  // use up the limit.
  return _restartADCounter < TSV::Data().constants.minigame_restart_ad && ads && ads->IsMinigameRetryAdReady() &&
         ZNT::Networking::NetworkState::IsConnected();
}

bool MinigameGameoverPanel::continueClickable() const {
  engine::SceneObject* o = bttnContinue.get();
  auto* button = o ? o->GetComponent<ui::Button>() : nullptr;
  return button && button->interactable;
}

void MinigameGameoverPanel::Init(MinigameType type, int score) {
  gameObject().SetActive(true);
  minigameType = type;
  if (ShopManager* shop = ShopManager::Instance()) {
    SetText(softAmountLabel, Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::SOFT)));
    SetText(hardAmountLabel, Helper::SpaceFormatInt(shop->GetBalance(CurrencyType::HARD)));
  }
  // Moving the step on to 5 makes this a one-time report; leaving through the pause panel makes
  // the same move, so whichever comes first counts.
  if (PlayerSettings::MainTutorialStep() == 4) {
    AnalyticsManager::basic_tutorial_step_done(5, 2);
    PlayerSettings::MainTutorialStep(5);
  }
  SetText(playerScoreLabel, Helper::SpaceFormatInt(score));
  LeagueManager* leagues = LeagueManager::Instance();
  SetText(playerBestScoreLabel, "Best: " + Helper::SpaceFormatInt(leagues ? leagues->GetPlayerBestScore(type) : 0));
  // Without a league manager or an opponent the two opponent labels keep the text they had.
  if (FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr) {
    SetText(opponentNameLabel, opponent->UserName());
    SetText(opponentScoreLabel, Helper::SpaceFormatInt(opponent->GetOpponentScore(type)));
  }
  if (MinigameRestartTimer* timer = restartTimer.get())
    timer->StartTimer(static_cast<float>(TSV::Data().constants.minigame_restart_time), [this] { BttnContinueClick(); });
  const constants_tsv& c = TSV::Data().constants;
  // With a base of 10, an increment of 5 and two paid restarts so far, the price is 20.
  // BttnRestartHardClick debits this stored value, so the charge matches the label.
  _restartHardCost = c.minigame_restart_cost_hard + c.minigame_restart_cost_increment * _restartHardCounter;
  SetText(restartHardCostLabel, std::to_string(_restartHardCost));
  if (engine::SceneObject* ad = bttnRestartAD.get()) ad->SetActive(AdRestartPossible());

  engine::SceneObject* cont = bttnContinue.get();
  auto* button = cont ? cont->GetComponent<ui::Button>() : nullptr;
  auto* image = cont ? cont->GetComponent<ui::Image>() : nullptr;
  // Locked anew on each showing, so a tap carried over from play does not end the run at once.
  if (button) button->interactable = false;
  if (image) image->color = {1, 1, 1, 0.5f};
  // The Refs keep the unlock safe should the button go before the panel.
  engine::Ref<ui::Button> buttonRef(button);
  engine::Ref<ui::Image> imageRef(image);
  Invoke("UnlockContinue", 2.0f, [buttonRef, imageRef] {
    if (ui::Button* b = buttonRef.get()) b->interactable = true;
    if (ui::Image* i = imageRef.get()) i->SetAlpha(1.0f);
  });
}

void MinigameGameoverPanel::BttnContinueClick() {
  // An unlock left pending here could fire during the next showing and open Continue before its
  // two seconds are over.
  CancelInvoke();
  if (MinigameRestartTimer* timer = restartTimer.get()) timer->Stop();
  continueAction.Raise();
  gameObject().SetActive(false);
}

void MinigameGameoverPanel::Restart() {
  CancelInvoke();
  if (MinigameRestartTimer* timer = restartTimer.get()) timer->Stop();
  restartAction.Raise();
  gameObject().SetActive(false);
}

void MinigameGameoverPanel::BttnRestartHardClick() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->PurchasePossible(_restartHardCost, CurrencyType::HARD)) return;
  shop->DebitBalance(_restartHardCost, CurrencyType::HARD);
  // The higher count reaches the price and its label at the next Init, after another loss.
  ++_restartHardCounter;
  AnalyticsManager::minigame_respawn_hard_x(minigameType);
  Restart();
}

void MinigameGameoverPanel::BttnRestartADClick() {
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsMinigameRetryAdReady() || !ZNT::Networking::NetworkState::IsConnected()) return;
  // An ad can outlast the countdown, which would then end the run behind it. The second callback
  // resumes the timer; the first needs no resume, because Restart stops it and StartTimer clears
  // the pause.
  if (MinigameRestartTimer* timer = restartTimer.get()) timer->Pause();
  engine::Ref<MinigameGameoverPanel> self(this);
  ads->TryShowMinigameRetryAd(
      [self] {
        if (MinigameGameoverPanel* panel = self.get()) {
          ++panel->_restartADCounter;
          AnalyticsManager::minigame_respawn_ad_x(panel->minigameType);
          panel->Restart();
        }
      },
      [self] {
        if (MinigameGameoverPanel* panel = self.get())
          if (MinigameRestartTimer* timer = panel->restartTimer.get()) timer->Resume();
      });
}

}  // namespace Minigame
