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

// The dino as a drop target. While foam is out it takes pointer hits only
// when a bath piece is carried: the rest of the time a finger over the dino
// reaches the bubbles behind it.
class ConsumableBathDropdown : public engine::Component, public ui::IDropHandler {
 public:
  // The bath panel's backdrop, which holds taps off the room: it gives way
  // to the foam too.
  engine::Ref<ui::Graphic> panelBackdrop;

  void OnDrop(ui::PointerEventData& e) override;
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<ui::Graphic> _graphic;
};

class BathBubbleAnimation : public engine::Component, public ui::IPointerEnterHandler {
 public:
  glm::vec3 _originalScale{1.0f};
  engine::Ref<physics::Collider2D> _collider;  // off while popped
  engine::Ref<scene3d::SpriteRenderer> _spriteRenderer;
  engine::Event<> onBubblePop;

  // How many bubbles are out (enabled) now.
  static int shown() { return shown_; }

  void SetSprite(int bathID);
  void DoScaleShow();
  void DoScaleHide();

  void OnPointerEnter(ui::PointerEventData& e) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline int shown_ = 0;
};
