/*
 * Pops an attack's result icon up to full size, then fades it out and hides it again.
 */
#include "minigames/battle/BattleInfoLabel.h"

#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace Minigame_Battle {

namespace {
engine::Ref<BattleInfoLabel>& Current() {
  static engine::Ref<BattleInfoLabel> instance;
  return instance;
}
}  // namespace

BattleInfoLabel* BattleInfoLabel::Instance() { return Current().get(); }

void BattleInfoLabel::Awake() { Current() = this; }

void BattleInfoLabel::Show(const engine::Ref<engine::SceneObject>& ref) {
  engine::SceneObject* icon = ref.get();
  if (!icon) return;
  icon->SetActive(true);
  tween::Kill(icon->transform());
  icon->transform().SetLocalScale(glm::vec3(0.0f));
  tween::Scale(icon->transform(), 1.0f, 0.3f).SetEase(tween::Ease::OutBack);
  if (ui::Graphic* g = icon->GetComponent<ui::Graphic>()) {
    // A fade left from the previous showing would dim this one and hide the icon early through its
    // OnComplete.
    tween::Kill(*g);
    g->color.a = 1.0f;
    // The callback holds a Ref and checks it, as it runs about 2.3 seconds later.
    engine::Ref<engine::SceneObject> keep(icon);
    tween::Fade(*g, 0.0f, 2.0f).SetEase(tween::Ease::Linear).SetDelay(0.3f).OnComplete([keep] {
      if (engine::SceneObject* o = keep.get()) o->SetActive(false);
    });
  }
}

}  // namespace Minigame_Battle
