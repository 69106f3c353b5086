/*
 * Builds and updates the league ladder. Awake creates the rows from the league configuration, and
 * Init binds the panel to one minigame, restarts the season timer and refreshes rows, medal and
 * ELO bar. RefreshEloBar first lays the rows out, then reads their positions back to work out the
 * bar's height and the scroll position. The order of rankBoxes matters throughout, as the bar
 * takes an entry's index to be its rank id less one.
 */
#include "minigames/framework/ArcadeLeaguePanel.h"

#include <algorithm>

#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/engine/Engine.h"

namespace UI::Arcade {

namespace {

// Share of the way between two thresholds, held to 0 to 1. If the upper one is not above the
// lower, it jumps from 0 to 1 at the upper one, which avoids a division by zero.
float Position(float value, float from, float to) {
  if (to <= from) return value >= to ? 1.0f : 0.0f;
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

}  // namespace

// Row heights are negative, measured from the holder's top, so H + y is the height above its foot.
// Take H 660, y {-550, -330, -110} and T {100, 200, 300}: ELO 50 in rank 0 gives 55, ELO 150 in
// rank 1 gives 110 + 220 * 0.5 = 220, and ELO 425 in rank 3 gives 660 - 110 * 0.5 = 605.
float ArcadeLeaguePanel::BarHeight(float H, const std::vector<float>& y, const std::vector<int>& T, int e, int k) {
  const int n = static_cast<int>(std::min(y.size(), T.size()));
  if (n == 0) return 0.0f;
  const float elo = static_cast<float>(e);
  if (k <= 0) return (H + y[0]) * Position(elo, 0.0f, static_cast<float>(T[0]));
  if (k >= n) {
    const float top = static_cast<float>(T[n - 1]);
    return H + y[n - 1] * (1.0f - Position(elo, top, top + kTopRankSpan));
  }
  return H + y[k - 1] + (y[k] - y[k - 1]) * Position(elo, static_cast<float>(T[k - 1]), static_cast<float>(T[k]));
}

void ArcadeLeaguePanel::Awake() {
  instance_ = this;
  BuildLadder();
}

void ArcadeLeaguePanel::OnDestroy() {
  // Clears the shared pointer only if it still names this panel, so a newer one that has taken
  // over stays registered.
  if (instance_.get() == this) instance_.reset();
}

void ArcadeLeaguePanel::BuildLadder() {
  const LeagueManager* leagues = LeagueManager::Instance();
  engine::SceneObject* holder = rankBoxHolder.get();
  if (!leagues || !holder) return;
  for (const league_rank& rank : leagues->_leagueConfig.leagueConfig.league_ranks) {
    // Rank 0 is the start below the first threshold and gets no row.
    if (rank.rank_id == 0) continue;
    engine::SceneObject* row = engine::Instantiate(rank.rank_type < 0 ? rewardBoxTemplate : rankBoxTemplate, holder);
    LeagueRankBox* box = row ? row->GetComponent<LeagueRankBox>() : nullptr;
    if (!box) continue;
    box->Init(rank);
    rankBoxes.emplace_back(box);
    // Each new row goes above the earlier ones, so ranks listed in rising order end with the
    // highest on top, while rankBoxes keeps the configuration's order.
    row->SetAsFirstSibling();
    row->SetActive(true);
  }
}

// Rows stack down from the holder's top in sibling order; the holder grows
// to hold them all, so its bottom is where the bar starts.
void ArcadeLeaguePanel::LayoutRows() {
  engine::SceneObject* holder = rankBoxHolder.get();
  if (!holder) return;
  float at = 0.0f;
  for (engine::SceneObject* child : holder->children()) {
    if (!child->activeSelf() || !child->GetComponent<LeagueRankBox>()) continue;
    ui::RectTransform* r = ui::GetRectTransform(child);
    r->SetAnchorMin({0.5f, 1.0f});
    r->SetAnchorMax({0.5f, 1.0f});
    r->SetPivot({0.5f, 0.5f});
    // Row centres fall at -110, -330, -550 for the default row height of 220.
    r->SetAnchoredPosition({0.0f, -(at + rowHeight * 0.5f)});
    at += rowHeight;
  }
  ui::RectTransform* h = ui::GetRectTransform(holder);
  h->SetSizeDelta({h->sizeDelta().x, at});
}

void ArcadeLeaguePanel::Init(MinigameType type) {
  minigameType = type;
  if (ui::Image* icon = minigameIcon.get()) icon->sprite = GameAssets::GetMinigameSprite(type);
  if (ui::Text* name = minigameNameLabel.get()) name->text = Helper::GetMinigameName(type);
  RefreshTimer();
  // Without this, each opening of the panel would add another repeating timer.
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 1.0f, 1.0f, [this] { RefreshTimer(); });
  for (auto& row : rankBoxes)
    if (LeagueRankBox* box = row.get()) box->Refresh();
  RefreshEloBar();
}

void ArcadeLeaguePanel::RefreshTimer() {
  const LeagueManager* leagues = LeagueManager::Instance();
  if (ui::Text* label = leagueTimerLabel.get(); label && leagues)
    label->text = Helper::TimeSpanLeftToString(leagues->LeagueTimeLeft(minigameType));
}

void ArcadeLeaguePanel::RefreshEloBar() {
  const LeagueManager* leagues = LeagueManager::Instance();
  if (!leagues) return;
  if (LeagueRankMedal* medal = leagueRankMedal.get()) medal->Set(minigameType, leagues->CurrentRankType(minigameType));
  // Must come before the reads below: it sets the holder's height and the row positions that
  // BarHeight works from.
  LayoutRows();
  engine::SceneObject* holder = rankBoxHolder.get();
  const float H = holder ? ui::GetRectTransform(holder)->size().y : 0.0f;
  const int e = leagues->CurrentELO(minigameType);
  const league_rank* reached = leagues->GetLeagueRankByELO(e);
  const int k = reached ? reached->rank_id : 0;
  std::vector<float> y;
  std::vector<int> T;
  for (auto& row : rankBoxes) {
    LeagueRankBox* box = row.get();
    // Stops instead of skipping, since a gap would shift the later rows against their rank ids.
    if (!box) break;
    y.push_back(ui::GetRectTransform(&box->gameObject())->localPosition().y);
    T.push_back(box->rankELO());
  }
  const float height = BarHeight(H, y, T, e, k);
  if (ui::RectTransform* bar = eloProgressBar.get()) bar->SetSizeDelta({bar->sizeDelta().x, height});
  if (ui::Text* label = eloProgressLabel.get()) label->text = std::to_string(e);
  if (ui::ScrollRect* scroll = ladderScroll.get()) {
    // Puts the bar's tip in the middle of the view, where 0 is the bottom and 1 the top: H 1760,
    // view 1160 and height 880 give (880 - 580) / 600 = 0.5.
    const float view = scroll->viewRect() ? scroll->viewRect()->size().y : 0.0f;
    // A ladder shorter than its view does not scroll.
    if (H > view) scroll->SetVerticalNormalizedPosition(std::clamp((height - view * 0.5f) / (H - view), 0.0f, 1.0f));
  }
}

}  // namespace UI::Arcade
