/*
 * Presents the result of a run or a battle and books what follows from it: experience, pass
 * points, a chest for a win and a save. Init and InitBattle fill in the names and scores and both
 * end in Apply, which works out the ELO change, starts its animation and picks the win or the lose
 * presentation. The animation walks the change point by point, and each step passes through
 * DrawProgress, which applies the fills and texts computed by EloProgressLookFor. The ELO bonus,
 * need flags and chest come from the entry panel, which has to have stored them before.
 */
#include "minigames/framework/MinigameSummaryPanel.h"

#include <algorithm>
#include <cstdlib>

#include "economy/DazeRediManager.h"
#include "economy/RewardBox.h"
#include "economy/ShopManager.h"
#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"

namespace Minigame {

namespace {

void SetText(const engine::Ref<ui::Text>& label, std::string text) {
  if (ui::Text* t = label.get()) t->SetText(std::move(text));
}

void Show(const engine::Ref<engine::SceneObject>& object, bool show) {
  if (engine::SceneObject* o = object.get()) o->SetActive(show);
}

// The share of the way from `from` to `to`, kept within 0 and 1: 1250 between 1000 and 1500 gives
// 0.5. An empty or reversed range would divide by zero or flip the sign, so it reads as full once
// `to` is reached and as empty before.
float Position(int value, int from, int to) {
  if (to <= from) return value >= to ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(value - from) / static_cast<float>(to - from), 0.0f, 1.0f);
}

// The battle's ELO change stands for a clear win or loss.
constexpr int kBattleScore = 10000;

}  // namespace

EloProgressLook EloProgressLookFor(int before, int change, int t, const int* next) {
  EloProgressLook look;
  look.delta = Helper::ToSignedInt(change);
  const int a = before + change;
  // Below zero the delta text is the one thing set, so DrawProgress leaves the label, bars and
  // marker as they were.
  if (a < 0) return look;
  look.drawn = true;
  if (!next) {
    // The top rank has nothing to climb to.
    look.label = Helper::SpaceFormatInt(a);
    look.base = look.gain = look.loss = 1.0f;
    return look;
  }
  const int u = *next;
  look.label = Helper::SpaceFormatInt(a) + " / " + Helper::SpaceFormatInt(u);
  if (change == 0) {
    look.base = look.gain = look.loss = Position(before, t, u);
  } else if (change > 0) {
    look.loss = 0.0f;
    // When the climb has entered a new rank, the old ELO lies before this bar's start. From 1490
    // by 20 into the range 1500 to 2000, base is 0 and gain is 10 / 500 = 0.02.
    look.base = before <= t ? 0.0f : Position(before, t, u);
    look.gain = Position(a, t, u);
    look.marker = EloProgressLook::Follow::Gain;
  } else {
    look.gain = 0.0f;
    // The reverse case, a drop out of a higher rank: from 1510 by -20 into the range 1000 to 1500,
    // loss is full and base is 490 / 500 = 0.98.
    look.loss = before > u ? 1.0f : Position(before, t, u);
    look.base = Position(a, t, u);
  }
  return look;
}

void MinigameSummaryPanel::OnEnable() {
  if (ui::Image* a = playerAvatar.get()) a->sprite = AccountManager::GetPlayerAvatarSprite();
  SetText(playerNameLabel, AccountManager::playerName());
}

void MinigameSummaryPanel::Init(MinigameType type, int playerScore) {
  gameObject().SetActive(true);
  _minigameType = type;
  if (ShopManager* shop = ShopManager::Instance()) shop->SpecialOfferTrigger_MinigameGames();
  LeagueManager* leagues = LeagueManager::Instance();
  if (leagues) leagues->SetBestScore(type, playerScore);
  // Without a league manager or an opponent the name is blank and the opposing score 0, so a
  // positive score wins and a score of 0 is a tie.
  FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr;
  const int opponentScore = opponent ? opponent->GetOpponentScore(type) : 0;
  SetText(playerScoreLabel, Helper::SpaceFormatInt(playerScore));
  SetText(opponentNameLabel, opponent ? opponent->UserName() : std::string());
  SetText(opponentScoreLabel, Helper::SpaceFormatInt(opponentScore));
  // A tie is a loss.
  Apply(type, false, playerScore, opponentScore, playerScore > opponentScore);
}

// A battle has no points, so both score labels are blanked and no best score is set. The outcome
// reaches the ELO calculation as 10000 against 0, or the reverse.
void MinigameSummaryPanel::InitBattle(MinigameType type, bool playerWin) {
  gameObject().SetActive(true);
  _minigameType = type;
  if (ShopManager* shop = ShopManager::Instance()) shop->SpecialOfferTrigger_MinigameGames();
  LeagueManager* leagues = LeagueManager::Instance();
  FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr;
  SetText(playerScoreLabel, "");
  SetText(opponentNameLabel, opponent ? opponent->UserName() : std::string());
  SetText(opponentScoreLabel, "");
  Apply(type, true, playerWin ? kBattleScore : 0, playerWin ? 0 : kBattleScore, playerWin);
}

void MinigameSummaryPanel::Apply(MinigameType type, bool battle, int playerScore, int opponentScore, bool win) {
  ShowWellness();
  LeagueManager* leagues = LeagueManager::Instance();
  // Read before the gain is calculated, so the animation and the defeat report start from the old
  // ELO whatever that call does to the stored one.
  const int before = leagues ? leagues->CurrentELO(type) : 0;
  MinigameEntryPanel* entry = MinigameEntryPanel::Instance.get();
  const float bonus = entry ? entry->StoredEloBonus() : 0.0f;
  eloChange_ = leagues ? leagues->CalculateELOGain(type, playerScore, opponentScore, bonus) : 0;
  StartRoutine("AnimateElo", AnimateElo(before, eloChange_));
  won_ = win;
  Show(statsBonuses, win);
  const constants_tsv& c = TSV::Data().constants;
  const int reportedScore = battle ? 0 : playerScore;
  if (win) {
    AnalyticsManager::minigame_victory_x(type, reportedScore, eloChange_);
    if (!battle) ActiveDino::AddExperience(static_cast<float>(c.minigame_win_exp_add));
    WinPresentation();
  } else {
    AnalyticsManager::minigame_defeat_x(type, reportedScore, before);
    if (!battle) ActiveDino::AddExperience(static_cast<float>(c.minigame_defeat_exp_add));
    LosePresentation();
  }
  if (DazeRediManager* pass = DazeRediManager::Instance()) pass->AddPoints(c.minigame_dazeredi_add);
  // The save comes last so that it follows the experience, the pass points and the chest, which is
  // added inside WinPresentation.
  GameData::InvokeSave();
}

void MinigameSummaryPanel::ShowWellness() {
  MinigameEntryPanel* entry = MinigameEntryPanel::Instance.get();
  const WellnessSnapshot s = entry ? entry->snapshot() : WellnessSnapshot{};
  Show(energyGreenFill, s.energyBonus);
  Show(energyRedFill, s.energyPenalty);
  Show(starvationGreenFill, s.starvationBonus);
  Show(hygieneGreenFill, s.hygieneBonus);
  Show(moodGreenFill, s.moodBonus);
}

void MinigameSummaryPanel::WinPresentation() {
  Show(winBG, true);
  Show(loseBG, false);
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) {
    avatars->PlayerWin();
    Invoke("PlayAvatarAnimations_PlayerWin", 0.5f, [this] { PlayAvatarAnimations_PlayerWin(); });
  }
  MinigameEntryPanel* entry = MinigameEntryPanel::Instance.get();
  const int chest = entry ? entry->StoredChestID() : 0;
  // The chest is granted here, not just shown, so running this method twice for one result would
  // grant two.
  EquipmentManager::AddChest(chest);
  if (RewardBox* box = eggRewardBox.get()) box->SetChestRewardWithAmount(chest, EquipmentManager::GetChestAmount());
  AudioManager::Play("Win");
  Show(winPanel, true);
  Show(losePanel, false);
  if (PlayerSettings::MainTutorialVariant() == 2 && PlayerSettings::CanShowTutorialPartII()) {
    const std::string& name = GameAssets::gameAssets().contentTutorialTemplate;
    if (!name.empty() && engine::Engine::Get().HasTemplate(name)) engine::Instantiate(name);
  }
}

void MinigameSummaryPanel::LosePresentation() {
  Show(loseBG, true);
  Show(winBG, false);
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) {
    avatars->OpponentWin();
    Invoke("PlayAvatarAnimations_PlayerLose", 0.5f, [this] { PlayAvatarAnimations_PlayerLose(); });
  }
  AudioManager::Play("Lose");
  Show(losePanel, true);
  Show(winPanel, false);
}

// Runs half a second after the presentation began, so it looks up the avatars and the opponent
// afresh. The winner plays emote 1 and the loser emote 2; the lose variant swaps them.
void MinigameSummaryPanel::PlayAvatarAnimations_PlayerWin() {
  MinigameDinoAvatars* avatars = minigameAvatars.get();
  LeagueManager* leagues = LeagueManager::Instance();
  if (!avatars) return;
  avatars->PlayPlayerAnimation(ActiveDino::GetEquippedEmoteID(1));
  if (FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr)
    avatars->PlayOpponentAnimation(opponent->GetRandomDino().GetEmoteID(2));
}

void MinigameSummaryPanel::PlayAvatarAnimations_PlayerLose() {
  MinigameDinoAvatars* avatars = minigameAvatars.get();
  LeagueManager* leagues = LeagueManager::Instance();
  if (!avatars) return;
  avatars->PlayPlayerAnimation(ActiveDino::GetEquippedEmoteID(2));
  if (FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr)
    avatars->PlayOpponentAnimation(opponent->GetRandomDino().GetEmoteID(1));
}

// The avatars are hidden first, and the event's handlers run while the panel is still active.
void MinigameSummaryPanel::BttnContinueClick() {
  if (MinigameDinoAvatars* avatars = minigameAvatars.get()) avatars->HideAvatars();
  continueEvent.Raise();
  gameObject().SetActive(false);
}

// Draws the old state, holds it for half a second, then moves one point every 0.05 seconds: a
// change of 20 takes about 1.5 seconds. Apply does not wait for it.
engine::Routine MinigameSummaryPanel::AnimateElo(int before, int change) {
  LeagueManager* leagues = LeagueManager::Instance();
  if (!leagues) co_return;
  const league_rank* rank = leagues->GetLeagueRankByELO(before);
  const league_rank* next = rank ? leagues->GetLeagueRank(rank->rank_id + 1) : nullptr;
  DrawProgress(before, 0, rank, next);
  if (LeagueRankMedal* medal = rankMedal.get()) medal->SetBadge(_minigameType);
  co_await engine::Seconds{0.5};
  const int sign = change < 0 ? -1 : 1;
  for (int i = 1; i <= std::abs(change); ++i) {
    // Fetched again after each wait, since the manager may have gone in the meantime.
    leagues = LeagueManager::Instance();
    if (!leagues) co_return;
    // The rank is looked up at each step, so the medal and the bar's range switch as a threshold
    // is crossed. The clamp serves this lookup; DrawProgress gets the plain change, so from 5 by
    // -8 the delta counts on to -8 while the bars stop at 0.
    const int e = std::max(0, before + i * sign);
    rank = leagues->GetLeagueRankByELO(e);
    next = rank ? leagues->GetLeagueRank(rank->rank_id + 1) : nullptr;
    if (LeagueRankMedal* medal = rankMedal.get(); medal && rank) medal->SetMedalByRankID(rank->rank_id);
    DrawProgress(before, i * sign, rank, next);
    co_await engine::Seconds{0.05};
  }
}

// A null `next` is passed on as null, not as a threshold of 0, because that is how
// EloProgressLookFor recognises the top rank.
void MinigameSummaryPanel::DrawProgress(int before, int change, const league_rank* rank, const league_rank* next) {
  const int threshold = rank ? rank->rank_elo_threshold : 0;
  const int nextThreshold = next ? next->rank_elo_threshold : 0;
  const EloProgressLook look = EloProgressLookFor(before, change, threshold, next ? &nextThreshold : nullptr);
  SetText(deltaEloText, look.delta);
  if (!look.drawn) return;
  SetText(eloProgressLabel, look.label);
  if (ui::Image* b = eloProgressBar.get()) b->SetFillAmount(look.base);
  if (ui::Image* b = winProgressBar.get()) b->SetFillAmount(look.gain);
  if (ui::Image* b = loseProgressBar.get()) b->SetFillAmount(look.loss);
  ui::Image* followed = look.marker == EloProgressLook::Follow::Gain ? winProgressBar.get() : eloProgressBar.get();
  if (ui::RectTransform* marker = deltaEloObject.get(); marker && followed) {
    ui::RectTransform* rect = ui::RectTransform::Of(&followed->gameObject());
    const float width = rect ? rect->rect().width : 0.0f;
    marker->SetAnchoredPositionX(width * followed->fillAmount);
  }
}

}  // namespace Minigame
