/*
 * Builds the row of boost buttons in code and wires each one to the panel they share. A press goes
 * to the button's SpendBoostGame, and the button's own events then come back here to lock or
 * unlock the row and to scale the icon. Each button is put together while inactive and switched on
 * last.
 */
#include "minigames/match/BoostButtons.h"

#include "minigames/match/Boosts.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChild.h"

namespace Minigame_Match {

namespace {

using Scripts::Boosts::BoostButton;
using Scripts::Boosts::BoostPanel;
using Scripts::Boosts::BoostType;

// One button of the row: its object's name, the boost it spends and its picture.
struct Slot {
  const char* name;
  BoostType type;
  const char* sprite;
};
constexpr Slot kSlots[] = {{"Hammer", BoostType::Hammer, "match_boost_hammer"},
                           {"Torpedo", BoostType::Torpedo, "match_boost_torpedo"},
                           {"Pot", BoostType::Pot, "match_boost_pot"},
                           {"Random", BoostType::Random, "match_boost_shuffle"}};
constexpr float kSpacing = 250, kSize = 190;

}  // namespace

void BuildBoostButtons(engine::SceneObject& row) {
  auto* panel = row.AddComponent<BoostPanel>();
  engine::Ref<BoostPanel> panelRef(panel);
  for (size_t i = 0; i < std::size(kSlots); ++i) {
    const Slot& slot = kSlots[i];
    // Centres the four slots on the row: with a spacing of 250 they stand at -375, -125, 125 and
    // 375. The 1.5 is half of the last index, so it must change if a slot is added.
    const float x = (static_cast<float>(i) - 1.5f) * kSpacing;
    engine::SceneObject* root = ui::CreateUiChild(row, slot.name, {x, 0}, {kSize, kSize});
    root->SetActive(false);  // wired before it wakes and reads its stock
    auto* image = root->AddComponent<ui::Image>();
    image->sprite = slot.sprite;
    image->preserveAspect = true;
    auto* pressable = root->AddComponent<ui::Button>();
    auto* button = root->AddComponent<BoostButton>();
    button->boostType = slot.type;
    // The icon is the button's root, so the scaling below takes the badge, counter and lock along
    // with the picture.
    button->icon = root;

    // The stock, on a badge at the lower right.
    engine::SceneObject* badge = ui::CreateUiChild(*root, "Badge", {62, -62}, {84, 64});
    auto* badgeImage = badge->AddComponent<ui::Image>();
    badgeImage->color = {0.12f, 0.16f, 0.3f, 0.9f};
    badgeImage->raycastTarget = false;
    auto* counter = ui::CreateUiChild(*root, "Counter", {62, -62}, {84, 64})->AddComponent<ui::Text>();
    counter->fontSize = 44;
    counter->raycastTarget = false;
    button->guiCounter = counter;

    // Over a locked button; the press still reaches the button, which
    // ignores it.
    engine::SceneObject* lock = ui::CreateUiChild(*root, "Lock", {0, 0}, {kSize, kSize});
    auto* lockImage = lock->AddComponent<ui::Image>();
    lockImage->sprite = "match_boost_lock";
    lockImage->preserveAspect = true;
    lockImage->raycastTarget = false;
    lock->SetActive(false);
    button->lockObject = lock;

    // The handlers hold Refs and test them before use, as the button or the panel may be gone when
    // an event is raised.
    engine::Ref<BoostButton> ref(button);
    pressable->onClick += [ref] {
      if (ref) ref->SpendBoostGame();
    };
    // The armed boost stands out from its row.
    button->OnSelected += [ref, panelRef] {
      // The button already counts as selected when this event is raised, so the panel locks only
      // the others.
      if (panelRef) panelRef->Selected();
      if (ref && ref->icon) tween::Scale(ref->icon->transform(), 1.15f, 0.15f);
    };
    button->OnUnSelected += [ref, panelRef] {
      if (panelRef) panelRef->UnSelected();
      if (ref && ref->icon) tween::Scale(ref->icon->transform(), 1.0f, 0.15f);
    };
    panel->buttons.emplace_back(button);
    root->SetActive(true);
  }
}

}  // namespace Minigame_Match
