/*
 * Runs one timed round: Init picks a pattern and starts the ring's tween and a timer of equal
 * length, and a tap or the timer ends it with a score for the callback. The flag running_ lets
 * only the first of the two report.
 */
#include "minigames/battle/MinigameAttackShrink.h"

#include <algorithm>
#include <utility>

#include "foundation/tables/TSV.h"
#include "platform/engine/Random.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Battle {

float MinigameAttackShrink::ScoreForScale(float scale) {
  // Each side of the best scale has its own slope: 1.76 gives (1.76 - 3) / (0.52 - 3) = 0.5, and
  // 0.36 gives (0.36 - 0.2) / (0.52 - 0.2) = 0.5.
  float from = scale >= kRingBest ? kRingStart : kRingEnd;
  return std::clamp((scale - from) / (kRingBest - from), 0.0f, 1.0f);
}

engine::SceneObject* MinigameAttackShrink::ring() const {
  engine::SceneObject* p = selectedPattern.get();
  return selectedPatternID == 0 && p ? p->GetChild(1) : nullptr;
}

void MinigameAttackShrink::Init(std::function<void(float)> callback) {
  CancelInvoke("Finish");
  gameObject().SetActive(true);
  attackCallback = std::move(callback);
  for (auto& p : patterns)
    if (p) p->SetActive(false);
  selectedPatternID = patterns.empty() ? 0 : engine::Random::Range(0, static_cast<int>(patterns.size()));
  selectedPattern = patterns.empty() ? nullptr : patterns[static_cast<size_t>(selectedPatternID)];
  if (engine::SceneObject* p = selectedPattern.get()) p->SetActive(true);
  float duration = TSV::Data().minigame_battle_core.atk_shrink_duration;
  if (engine::SceneObject* r = ring()) {
    // Finish does not stop the tween after a tap, so an old one could still be writing the scale.
    tween::Kill(r->transform());
    r->transform().SetLocalScale(glm::vec3(kRingStart));
    tween::Scale(r->transform(), kRingEnd, duration).SetEase(tween::Ease::Linear);
  }
  running_ = true;
  Invoke("Finish", duration, [this] { TimeUp(); });
}

// The timer and the ring's tween end in the same frame, the timer first: the
// ring is put on its end scale, so a timeout always scores 0.
void MinigameAttackShrink::TimeUp() {
  if (engine::SceneObject* r = ring()) tween::Complete(r->transform());
  Finish();
}

void MinigameAttackShrink::Finish() {
  if (!running_) return;
  running_ = false;
  CancelInvoke("Finish");
  float score = 0;
  if (engine::SceneObject* r = ring()) score = ScoreForScale(r->transform().localScale().x);
  if (engine::SceneObject* p = selectedPattern.get()) p->SetActive(false);
  gameObject().SetActive(false);
  // The callback is copied because it may call Init, which replaces attackCallback while it runs.
  if (auto cb = attackCallback) cb(score);
}

}  // namespace Minigame_Battle
