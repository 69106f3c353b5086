/*
 * Holds the label animation, price choice and sort order as free functions over plain values, so
 * slots with different table columns can share them.
 */
#include "pet/care/ConsumableSlot.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace pet {

void ShowAmountLabel(ui::Text* label, int siblingIndex) {
  if (!label) return;
  float index = static_cast<float>(siblingIndex);
  engine::Transform& t = label->transform();
  tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  // Same timing as the piece's own pop-in: siblings 0 and 1 start at once, sibling 3 after 0.1
  // seconds.
  tween::Scale(t, 1.0f, 0.5f).SetEase(tween::Ease::OutBack).SetDelay(std::max(0.0f, (index - 1.0f) * 0.05f));
}

void ResetAmountLabel(ui::Text* label) {
  if (!label) return;
  tween::Kill(label->transform());
  label->transform().SetLocalScale(glm::vec3(1.0f));
}

std::string CostText(int hard, int soft) { return fmt::format("{}", hard > 0 ? hard : soft); }

std::string CostIcon(int hard) {
  const GameAssetsSO& assets = GameAssets::gameAssets();
  // For whole numbers this is the same test as in CostText, so icon and amount name the same
  // currency.
  return hard >= 1 ? assets.hardIcon : assets.softIcon;
}

int CompareSlots(bool firstStocked, bool secondStocked, float firstEffect, float secondEffect, int firstId,
                 int secondId) {
  if (firstStocked != secondStocked) return firstStocked ? -1 : 1;
  // Reached only when both are stocked or both are empty: effects 30 and 20 give -1, equal effects
  // fall through to the ids.
  if (firstEffect != secondEffect) return firstEffect > secondEffect ? -1 : 1;
  return firstId < secondId ? -1 : (firstId > secondId ? 1 : 0);
}

}  // namespace pet
