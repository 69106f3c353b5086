#pragma once
// One bath row of the bathroom carousel, its drop target, and the foam
// bubbles on the washed dino.
#include <string>

#include "foundation/tables/TSVRows.h"
#include "pet/care/ConsumablePiece.h"
#include "platform/engine/Event.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"

class ConsumableBathSlot;

class ConsumableBathItem : public ConsumablePiece {
 public:
  const consumable_bath_tsv* itemTSV = nullptr;
  engine::Ref<ui::Image> bathImage;
  engine::Ref<ConsumableBathSlot> bathSlot;

  static ConsumableBathItem* bathBeingDragged();

  void Init(const consumable_bath_tsv& consumable);
  void TryToClean();

 protected:
  engine::Ref<ConsumablePiece>& beingDragged() const override;
  int Stock() const override;
  bool Effect(NeedStatType& need, float& value) const override;
  ui::Image* image() const override { return bathImage.get(); }
  bool shadowFollows() const override { return true; }
};

class ConsumableBathSlot : public engine::Component {
 public:
  const consumable_bath_tsv* bathTSV = nullptr;
  engine::Ref<ui::Text> bathAmountText;
  engine::Ref<ConsumableBathItem> bathItem;

  void Init(const consumable_bath_tsv& row);
  void Refresh();
  void BuyBath();
  void ClaimBathAds();
  int GetAmount() const;
  std::string GetCost() const;
  std::string GetCostIcon() const;
  bool CanClaimAds() const;
  int CompareTo(const ConsumableBathSlot& other) const;

  void OnEnable() override;
  void OnDisable() override;
};

class ConsumableBathDropdown : public engine::Component, public ui::IDropHandler {
 public:
  void OnDrop(ui::PointerEventData& e) override;
};

class BathBubbleAnimation : public engine::Component, public ui::IPointerEnterHandler {
 public:
  glm::vec3 _originalScale{1.0f};
  engine::Ref<physics::Collider> _collider;
  engine::Ref<scene3d::SpriteRenderer> _spriteRenderer;
  engine::Event<> onBubblePop;

  void SetSprite(int bathID);
  void DoScaleShow();
  void DoScaleHide();

  void OnPointerEnter(ui::PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
