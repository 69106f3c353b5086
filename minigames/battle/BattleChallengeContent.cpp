/*
 * Builds the child objects of the four challenge panels and hands them back through the panels'
 * own fields. Each builder hangs its objects under the panel it is given; swipe layouts, the ring
 * pattern and the arrows are left inactive, with references stored in the panel's list. Input
 * travels the other way: a touched swipe point switches itself off and reports to its panel, and
 * the tap area of the ring ends the shrink challenge. The bonus panel instead receives template
 * names, because its collectables are built from templates registered with the engine.
 */
#include "minigames/battle/BattleChallengeContent.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Battle {

namespace {
ui::Image* AddImage(engine::SceneObject& o, const char* sprite, glm::vec4 color) {
  auto* image = o.AddComponent<ui::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

struct Layout {
  const char* name;
  std::vector<glm::vec2> points;
};

// Five points each, in the order a finger meets them.
const std::vector<Layout>& SwipeLayouts() {
  static const std::vector<Layout> layouts{
      {"PatternLine", {{-300, 0}, {-150, 0}, {0, 0}, {150, 0}, {300, 0}}},
      {"PatternDiagonal", {{-240, -240}, {-120, -120}, {0, 0}, {120, 120}, {240, 240}}},
      {"PatternArc", {{-280, -120}, {-160, 60}, {0, 140}, {160, 60}, {280, -120}}},
      {"PatternZigzag", {{-300, -100}, {-150, 100}, {0, -100}, {150, 100}, {300, -100}}},
  };
  return layouts;
}
}  // namespace

void SwipePoint::OnPointerDown(ui::PointerEventData&) { Collect(); }
// Entering counts only while the pointer is down, so hovering over a point does not collect it.
void SwipePoint::OnPointerEnter(ui::PointerEventData& e) {
  if (e.pressed) Collect();
}
// A press and a slide can both reach the same point, so the active check makes the second call do
// nothing. The point is switched off before the panel is told, so PointCollected already finds it
// inactive.
void SwipePoint::Collect() {
  if (!gameObject().activeInHierarchy()) return;
  gameObject().SetActive(false);
  if (MinigameAttackSwipe* s = swipe.get()) s->PointCollected();
}

// Patterns are appended to the panel's list, so call this once per panel.
void BuildSwipePatterns(MinigameAttackSwipe& swipe) {
  for (const Layout& layout : SwipeLayouts()) {
    engine::SceneObject* pattern = ui::CreateUiChild(swipe.gameObject(), layout.name, {0, 0}, {800, 600});
    int n = 0;
    for (glm::vec2 p : layout.points) {
      // Neighbouring points must not overlap, or one press could land on two. The tightest spacing
      // is 120 on one axis, in the diagonal and the arc, which leaves 10 between points 110 wide.
      engine::SceneObject* point = ui::CreateUiChild(*pattern, "Point" + std::to_string(n++), p, {110, 110});
      AddImage(*point, "battle_swipe_point", {1, 0.85f, 0.2f, 1});
      point->AddComponent<SwipePoint>()->swipe = &swipe;
    }
    pattern->SetActive(false);
    swipe.patterns.emplace_back(pattern);
  }
}

void BuildShrinkPatterns(MinigameAttackShrink& shrink) {
  // Child 0 the target circle, child 1 the ring; the tap button covers both.
  engine::SceneObject* pattern = ui::CreateUiChild(shrink.gameObject(), "PatternRing", {0, 0}, {400, 400});
  AddImage(*ui::CreateUiChild(*pattern, "Target", {0, 0}, {200, 200}), "battle_shrink_target", {1, 1, 1, 0.8f});
  AddImage(*ui::CreateUiChild(*pattern, "Ring", {0, 0}, {384, 384}), "battle_shrink_ring", {1, 0.3f, 0.2f, 1});
  // As wide as the portrait screen: a tap anywhere around the ring counts.
  engine::SceneObject* tap = ui::CreateUiChild(*pattern, "Tap", {0, 0}, {1080, 1400});
  AddImage(*tap, "", {0, 0, 0, 0});
  // The click handler holds a Ref instead of a raw pointer, so a click after the panel is gone
  // finds null and does nothing.
  engine::Ref<MinigameAttackShrink> ref(&shrink);
  tap->AddComponent<ui::Button>()->onClick += [ref] {
    if (MinigameAttackShrink* s = ref.get()) s->Finish();
  };
  pattern->SetActive(false);
  shrink.patterns.emplace_back(pattern);
}

void BuildBlockArrows(MinigameBlock& block) {
  // Indexed by SwipeDirection: left, right, up, down.
  const glm::vec2 at[4] = {{-250, 0}, {250, 0}, {0, 250}, {0, -250}};
  const char* names[4] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"};
  // The display draws no rotation, so each way has its own picture.
  const char* sprites[4] = {"battle_block_arrow_left", "battle_block_arrow_right", "battle_block_arrow_up",
                            "battle_block_arrow_down"};
  // The index is the direction, so entries from an earlier call have to go before the four are
  // added.
  block.arrows.clear();
  // The same i selects position, name and sprite; reordering one array means reordering all three.
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* arrow = ui::CreateUiChild(block.gameObject(), names[i], at[i], {200, 200});
    AddImage(*arrow, sprites[i], {1, 1, 1, 1});
    arrow->SetActive(false);
    block.arrows.emplace_back(arrow);
  }
}

void BuildBonusContent(MinigameBonus& bonus) {
  engine::Engine& e = engine::Engine::Get();
  // Returns the function that fills a collectable's root object. It runs long after this call has
  // ended, so sprite and colour are captured by value.
  auto collectable = [](const char* sprite, glm::vec4 color) {
    return [sprite, color](engine::SceneObject& root) {
      auto* rt = root.AddComponent<ui::RectTransform>();
      rt->SetSizeDelta({140, 140});
      AddImage(root, sprite, color);
      root.AddComponent<ui::Button>();
    };
  };
  // The templates belong to the engine, not to the panel, so a later call on the same engine keeps
  // the ones already registered.
  if (!e.HasTemplate(kHealthBonusTemplate))
    e.RegisterTemplate(kHealthBonusTemplate, collectable("battle_bonus_health", {0.3f, 1, 0.4f, 1}));
  if (!e.HasTemplate(kDamageBonusTemplate))
    e.RegisterTemplate(kDamageBonusTemplate, collectable("battle_bonus_damage", {1, 0.4f, 0.3f, 1}));
  bonus.healthBonusTemplate = kHealthBonusTemplate;
  bonus.damageBonusTemplate = kDamageBonusTemplate;
  // Collectables appear anywhere in the middle of the screen.
  engine::SceneObject* box = ui::CreateUiChild(bonus.gameObject(), "SpawnBox", {-400, -250}, {800, 500});
  bonus.spawnBox = box->GetComponent<ui::RectTransform>();
}

}  // namespace Minigame_Battle
