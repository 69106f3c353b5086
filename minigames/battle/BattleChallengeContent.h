#pragma once
// The scene content of the battle's challenges, built in code: the swipe
// layouts and their points, the shrink challenge's ring pattern, the block
// challenge's arrows and the two collectable templates. Positions are
// anchored positions in the challenge panel, which is centred on screen.
#include "platform/ui/PointerEvents.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Minigame_Battle {

class MinigameAttackSwipe;
class MinigameAttackShrink;
class MinigameBlock;
class MinigameBonus;

inline constexpr const char* kHealthBonusTemplate = "BattleBonusHealth";
inline constexpr const char* kDamageBonusTemplate = "BattleBonusDamage";

// One point of a swipe layout: collected once, when the finger presses on it
// or slides over it while down.
class SwipePoint : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerEnterHandler {
 public:
  engine::Ref<MinigameAttackSwipe> swipe;
  void OnPointerDown(ui::PointerEventData& e) override;
  void OnPointerEnter(ui::PointerEventData& e) override;
  void Collect();
};

void BuildSwipePatterns(MinigameAttackSwipe& swipe);
void BuildShrinkPatterns(MinigameAttackShrink& shrink);
void BuildBlockArrows(MinigameBlock& block);
// Registers the collectable templates on the current engine and names them
// on the panel; builds its spawn box.
void BuildBonusContent(MinigameBonus& bonus);

}  // namespace Minigame_Battle
