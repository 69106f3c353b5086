#pragma once
// The BATTLE mode's gearscore: what the active dino would score with the
// centred entry put on, against what it scores now.
#include <array>
#include <memory>

#include "pet/equipment/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

class Dedu;

namespace UI::Equipment {

class GearscorePanel : public engine::Component {
 public:
  using Gear = std::array<std::shared_ptr<PetCore::Item>, 4>;

  engine::Ref<ui::Text> gearscoreLabel;
  engine::Ref<ui::RectTransform> _rectTransform;
  float preview_gearscore = 0;
  bool IsShown = false;

  static constexpr glm::vec4 kGreen{0.3f, 0.85f, 0.3f, 1.0f};
  static constexpr glm::vec4 kRed{0.9f, 0.25f, 0.2f, 1.0f};
  static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  void ShowPanel(float delay);
  void HidePanel();
  void Refresh(const std::shared_ptr<PetCore::Item>& selectedItem);
  void Refresh(int itemType, int itemID);
  void SetGearscoreLabel();

  // The dino's gearscore with that gear, by the dino's own rule.
  static float GearscoreWith(const Dedu& dino, const Gear& gear);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The active dino's battle gear with `item` (none: empty) in `slotType`;
  // false, with one log line, for a type without a slot.
  bool PreviewWith(int slotType, const std::shared_ptr<PetCore::Item>& item, int itemID);
};

}  // namespace UI::Equipment
