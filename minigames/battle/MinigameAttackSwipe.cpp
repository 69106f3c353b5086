/*
 * Runs one timed round: Init shows a random pattern, each PointCollected raises the count, and
 * Finish reports the share once, whether the last point or the timer calls it.
 */
#include "minigames/battle/MinigameAttackSwipe.h"

#include <utility>

#include "foundation/tables/TSV.h"
#include "platform/engine/Random.h"

namespace Minigame_Battle {

int MinigameAttackSwipe::totalPoints() const {
  engine::SceneObject* p = selectedPattern.get();
  return p ? static_cast<int>(p->childCount()) : 0;
}

void MinigameAttackSwipe::Init(std::function<void(float)> callback) {
  CancelInvoke("Finish");
  gameObject().SetActive(true);
  attackCallback = std::move(callback);
  collectedPoints = 0;
  for (auto& p : patterns)
    if (p) p->SetActive(false);
  selectedPattern = nullptr;
  if (!patterns.empty())
    selectedPattern = patterns[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(patterns.size())))];
  if (engine::SceneObject* p = selectedPattern.get()) {
    p->SetActive(true);
    // A pattern may have been played before, so all its points are switched on again.
    for (engine::SceneObject* point : p->children()) point->SetActive(true);
  }
  running_ = true;
  Invoke("Finish", TSV::Data().minigame_battle_core.atk_swipe_duration, [this] { Finish(); });
}

void MinigameAttackSwipe::PointCollected() {
  if (!running_) return;
  ++collectedPoints;
  // The last point ends the round early, without waiting for the timer.
  if (collectedPoints >= totalPoints()) Finish();
}

void MinigameAttackSwipe::Finish() {
  if (!running_) return;
  running_ = false;
  if (engine::SceneObject* p = selectedPattern.get()) p->SetActive(false);
  CancelInvoke("Finish");
  int total = totalPoints();
  // Three of four points give 0.75; a missing or empty pattern gives 0 instead of dividing by
  // zero.
  float score = total > 0 ? static_cast<float>(collectedPoints) / static_cast<float>(total) : 0.0f;
  // Hidden before the report, so a callback that starts the next challenge
  // on this panel finds it afresh.
  gameObject().SetActive(false);
  if (auto cb = attackCallback) cb(score);
}

}  // namespace Minigame_Battle
