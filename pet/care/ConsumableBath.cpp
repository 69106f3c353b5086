/*
 * Runs the washing: a bath piece is dragged onto the dino, spent, and answered with foam that the
 * player pops. The dragged piece is held in one file-wide reference, which ConsumableBathDropdown
 * reads on a drop to call TryToClean. That applies the piece to the active dino, takes it from the
 * stock, asks a hook for bubbles and refreshes the slot, which shows the stock and also handles
 * buying and ad claims. Each BathBubbleAnimation counts itself in shown_ while enabled, and the
 * dropdown polls that count to decide whether the dino and the backdrop take pointer hits.
 */
#include "pet/care/ConsumableBath.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/audio/AudioManager.h"
#include "pet/model/ActiveDino.h"
#include "pet/care/ConsumableFood.h"
#include "pet/care/ConsumableLists.h"
#include "pet/care/ConsumableSlot.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/PetHooks.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace {
engine::Ref<ConsumablePiece> gBathBeingDragged;
}  // namespace

// ---- the piece ----------------------------------------------------------------------

ConsumableBathItem* ConsumableBathItem::bathBeingDragged() {
  // The cast holds because this reference is handed out only by ConsumableBathItem, through
  // beingDragged().
  return static_cast<ConsumableBathItem*>(gBathBeingDragged.get());
}
engine::Ref<ConsumablePiece>& ConsumableBathItem::beingDragged() const { return gBathBeingDragged; }

int ConsumableBathItem::Stock() const {
  return itemTSV ? EquipmentManager::GetConsumableBathCount(itemTSV->bath_id) : 0;
}

bool ConsumableBathItem::Effect(NeedStatType& need, float& value) const {
  if (!itemTSV) return false;
  need = NeedStatType::HYGIENE;
  value = itemTSV->hygiene_add;
  return true;
}

void ConsumableBathItem::Init(const consumable_bath_tsv& consumable) {
  // Only the address is kept, so the table row has to outlive the piece.
  itemTSV = &consumable;
  if (ui::Image* i = bathImage.get()) i->sprite = GameAssets::GetBathSprite(consumable.bath_id);
}

void ConsumableBathItem::TryToClean() {
  Dedu* dino = ActiveDino::dino();
  // Needs a row, a dino, stock and room for hygiene; if one is missing nothing is spent, and only
  // the slot is refreshed.
  if (itemTSV && dino && Stock() > 0 && pet::HasRoomFor(dino->hygiene(), dino->hygiene_max())) {
    AnalyticsManager::consume_hygiene_x(itemTSV->bath_id);
    ActiveDino::UseBathConsumable(*itemTSV);
    EquipmentManager::RemoveConsumableBath(itemTSV->bath_id);
    pet::Call(pet::Hooks().showBubbles, itemTSV->bath_id);
    FadeInNext();
    AudioManager::Play("Wash");
  }
  if (ConsumableBathSlot* slot = bathSlot.get()) slot->Refresh();
}

// ---- the slot -----------------------------------------------------------------------

void ConsumableBathSlot::Init(const consumable_bath_tsv& row) {
  bathTSV = &row;
  if (!bathItem) bathItem = gameObject().GetComponentInChildren<ConsumableBathItem>(true);
  // The link back lets TryToClean refresh this slot; Refresh then passes the row on to the piece.
  if (ConsumableBathItem* item = bathItem.get()) item->bathSlot = this;
  Refresh();
}

void ConsumableBathSlot::Refresh() {
  if (!bathTSV) return;
  if (ui::Text* label = bathAmountText.get()) label->SetText(fmt::format("{}", GetAmount()));
  if (ConsumableBathItem* item = bathItem.get()) item->Init(*bathTSV);
}

int ConsumableBathSlot::GetAmount() const {
  return bathTSV ? EquipmentManager::GetConsumableBathCount(bathTSV->bath_id) : 0;
}

std::string ConsumableBathSlot::GetCost() const {
  if (!bathTSV) return {};
  return pet::CostText(bathTSV->bath_hard, bathTSV->bath_soft);
}

std::string ConsumableBathSlot::GetCostIcon() const { return pet::CostIcon(bathTSV ? bathTSV->bath_hard : 0); }

bool ConsumableBathSlot::CanClaimAds() const {
  return bathTSV && bathTSV->bath_id == PlayerSettings::GetFreeAdsBathID();
}

void ConsumableBathSlot::BuyBath() {
  if (bathTSV && EquipmentManager::TryToBuyConsumableBath(bathTSV->bath_id)) Refresh();
}

void ConsumableBathSlot::ClaimBathAds() {
  if (!bathTSV) return;
  AnalyticsManager::consume_ad();
  EquipmentManager::AddConsumableBath(bathTSV->bath_id, 1);
  PlayerSettings::SetFreeAdsBathID();
  // The free ad bath may now be a different one, which affects what other rows offer, so the whole
  // list is refreshed where there is one.
  if (BathItemList* list = gameObject().GetComponentInParent<BathItemList>())
    list->RefreshBathList();
  else
    Refresh();
}

int ConsumableBathSlot::CompareTo(const ConsumableBathSlot& other) const {
  if (!bathTSV || !other.bathTSV) return 0;
  return pet::CompareSlots(GetAmount() > 0, other.GetAmount() > 0, bathTSV->hygiene_add, other.bathTSV->hygiene_add,
                           bathTSV->bath_id, other.bathTSV->bath_id);
}

void ConsumableBathSlot::OnEnable() { pet::ShowAmountLabel(bathAmountText.get(), gameObject().GetSiblingIndex()); }

void ConsumableBathSlot::OnDisable() { pet::ResetAmountLabel(bathAmountText.get()); }

void ConsumableBathDropdown::Awake() { _graphic = GetComponent<ui::Graphic>(); }

void ConsumableBathDropdown::Update() {
  // No foam: both take hits. Foam and nothing carried: neither does. Foam and a carried piece:
  // only the dino does, so the drop can land.
  const bool foam = BathBubbleAnimation::shown() > 0;
  if (ui::Graphic* g = _graphic.get()) g->raycastTarget = !foam || ConsumableBathItem::bathBeingDragged() != nullptr;
  if (ui::Graphic* g = panelBackdrop.get()) g->raycastTarget = !foam;
}

void ConsumableBathDropdown::OnDrop(ui::PointerEventData&) {
  if (ConsumableBathItem* item = ConsumableBathItem::bathBeingDragged()) item->TryToClean();
}

// ---- the foam -----------------------------------------------------------------------

void BathBubbleAnimation::Awake() {
  // Read before OnEnable sets the scale to zero; read afterwards, it would make DoScaleShow grow
  // the bubble to nothing.
  _originalScale = transform().localScale();
  if (!_collider) _collider = GetComponent<physics::Collider2D>();
  if (!_spriteRenderer) _spriteRenderer = GetComponent<scene3d::SpriteRenderer>();
}

void BathBubbleAnimation::OnEnable() {
  // Paired with the decrement in OnDisable; the two must stay balanced or the dropdown would
  // misjudge whether foam is out.
  ++shown_;
  transform().SetLocalScale(glm::vec3(0.0f));
  Invoke("DoScaleShow", engine::Random::Range(0.0f, 0.1f), [this] { DoScaleShow(); });
  if (scene3d::SpriteRenderer* s = _spriteRenderer.get()) {
    float first = engine::Random::Range(0.5f, 1.0f);
    float pulse = engine::Random::Range(0.5f, 1.0f);
    float low = engine::Random::Range(0.75f, 1.0f);
    auto seq = tween::NewSequence();
    seq.Append(tween::Fade(*s, engine::Random::Range(0.85f, 0.95f), first)).AppendCallback([s, low, pulse] {
      tween::Fade(*s, low, pulse).SetLoops(-1, tween::LoopType::Yoyo);
    });
    // Ties the sequence to the renderer, so that Kill(*s) in OnDisable reaches it; its callback
    // holds a bare pointer to that renderer.
    seq.SetTarget(*s);
  }
}

void BathBubbleAnimation::DoScaleShow() {
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(true);
  engine::Transform& t = transform();
  // The pulse swings between full size and 85 to 110 percent of it: a factor of 0.9 on scale 2
  // moves between 2 and 1.8. It starts only once the growth is complete, as both tween the scale.
  glm::vec3 pulseTo = _originalScale * engine::Random::Range(0.85f, 1.1f);
  float pulse = engine::Random::Range(0.5f, 1.0f);
  tween::Scale(t, _originalScale, engine::Random::Range(0.3f, 1.0f))
      .SetEase(tween::Ease::OutBack)
      .OnComplete([&t, pulseTo, pulse] { tween::Scale(t, pulseTo, pulse).SetLoops(-1, tween::LoopType::Yoyo); });
  tween::ShakePosition(t, 20.0f, glm::vec3(0.02f, 0.02f, 0.0f), 1, 90.0f, false, false);
}

void BathBubbleAnimation::DoScaleHide() {
  // The collider goes off first, so a shrinking bubble cannot be popped and raise onBubblePop
  // again. The kill ends the endless pulse, which would otherwise fight the shrinking. The bubble
  // stays enabled here and is still counted in shown_.
  if (physics::Collider2D* c = _collider.get()) c->SetEnabled(false);
  tween::Kill(transform());
  tween::Scale(transform(), 0.0f, engine::Random::Range(0.1f, 0.4f));
}

void BathBubbleAnimation::OnPointerEnter(ui::PointerEventData&) {
  if (pet::Ask(pet::Hooks().isPopupActive)) return;
  DoScaleHide();
  onBubblePop.Raise();
}

void BathBubbleAnimation::SetSprite(int bathID) {
  if (scene3d::SpriteRenderer* s = _spriteRenderer.get()) s->sprite = GameAssets::GetBathBubbleSprite(bathID);
}

void BathBubbleAnimation::OnDisable() {
  --shown_;
  // Drops a DoScaleShow still waiting. The yoyo loops have no end of their own, so they have to be
  // killed here too.
  CancelInvoke();
  tween::Kill(transform());
  if (scene3d::SpriteRenderer* s = _spriteRenderer.get()) tween::Kill(*s);
}
