/*
 * Keeps a single dino model as a child of this object and passes the home screens' requests on to
 * it. Start shows the active dino and subscribes to changes; each change runs SetActiveDinoAvatar
 * again, which calls ReplaceModel, then sets the facing, the rotation handle, the tap colliders
 * and the clothes. ReplaceModel clears and refills currentDinoBody and currentAvatar, and the
 * animation and dressing methods do nothing while the reference they use is null. The egg template
 * has no DinoAvatarBody, so an egg leaves currentAvatar null and is reached through egg() instead.
 */
#include "pet/avatars/HomeDinoAvatarController.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/avatars/DinoBodyRotation.h"
#include "pet/model/DinoManager.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace {
constexpr const char* kWiggle = "PlayWiggleAnim";

// The model is drawn by the camera of its holder's layer.
void SetLayer(engine::SceneObject& o, int layer) {
  o.layer = layer;
  for (engine::SceneObject* child : o.children()) SetLayer(*child, layer);
}

DinoBodyRotation* RotationOf(const engine::Ref<engine::SceneObject>& handle) {
  engine::SceneObject* o = handle.get();
  return o ? o->GetComponent<DinoBodyRotation>() : nullptr;
}
}  // namespace

void HomeDinoAvatarController::OnAwake() {
  IsInitialized = true;
  if (engine::SceneObject* handle = dinoRotation.get()) handle->SetActive(false);
}

void HomeDinoAvatarController::Start() {
  // Until this is set OnEnable does not subscribe, so the first model is built before a change
  // event can arrive here.
  started_ = true;
  SetActiveDinoAvatar();
  Subscribe();
}

void HomeDinoAvatarController::OnEnable() {
  if (started_) Subscribe();
}

void HomeDinoAvatarController::OnDisable() {
  CancelInvoke();
  Unsubscribe();
}

void HomeDinoAvatarController::Subscribe() {
  // An id of 0 or more means subscribed, so a repeated call adds no second handler. The handler
  // captures this, which is why OnDisable has to remove it.
  if (activeDinoHandler_ >= 0) return;
  activeDinoHandler_ = DinoManager::onActiveDinoChanged += [this] { SetActiveDinoAvatar(); };
}

void HomeDinoAvatarController::Unsubscribe() {
  if (activeDinoHandler_ < 0) return;
  DinoManager::onActiveDinoChanged -= activeDinoHandler_;
  activeDinoHandler_ = -1;
}

bool HomeDinoAvatarController::ReplaceModel(const Dedu& dino) {
  if (engine::SceneObject* old = currentDinoBody.get()) {
    // Hidden first, so the old model does not show beside the new one should its destruction take
    // effect later.
    old->SetActive(false);
    engine::Destroy(old);
  }
  // Cleared before the template check: on failure the old model is gone and both references stay
  // null.
  currentDinoBody = nullptr;
  currentAvatar = nullptr;
  TemplateName name = GameAssets::GetDinoAvatarTemplate(dino.dinoType(), static_cast<int>(dino.dinoAge()));
  if (name.empty() || !engine::Engine::Get().HasTemplate(name)) {
    engine::Log::Error(fmt::format("{}No model template for dino {}", TAG, dino.ID()));
    return false;
  }
  engine::SceneObject* model = engine::Instantiate(name, &gameObject());
  if (!model) return false;
  SetLayer(*model, gameObject().layer);
  currentDinoBody = model;
  currentAvatar = model->GetComponent<DinoAvatarBody>();
  return true;
}

void HomeDinoAvatarController::SetActiveDinoAvatar() {
  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  if (!ReplaceModel(*dino)) return;
  engine::SceneObject* model = currentDinoBody.get();
  if (dino->dinoAge() == DinoAge::EGG) {
    model->transform().SetLocalEulerAngles({0, 100, 0});
    if (EggModel* e = egg()) e->InitDinoEgg();
  } else {
    model->transform().SetLocalEulerAngles({0, 180, 0});
  }
  // SetBody stores the model's present rotation as the rest pose, so the facing has to be set
  // before this.
  if (DinoBodyRotation* rotation = RotationOf(dinoRotation)) rotation->SetBody(&model->transform());
  ApplyTapColliders(dino->dinoAge());
  RefreshDinoItems();
}

// The level-up popup shows the dino that levelled up, which need not be the
// active one: it wears its own clothes.
void HomeDinoAvatarController::SetDinoAvatar(Dedu* dino) {
  if (!dino || !ReplaceModel(*dino)) return;
  engine::SceneObject* model = currentDinoBody.get();
  model->transform().SetLocalEulerAngles({0, 180, 0});
  if (DinoBodyRotation* rotation = RotationOf(dinoRotation)) rotation->SetBodyToRotate(&model->transform());
  ApplyTapColliders(dino->dinoAge());
  Dress(dino->data().equippedItems);
}

// The adult collider serves each age but CHILD, eggs included.
void HomeDinoAvatarController::ApplyTapColliders(DinoAge age) {
  if (engine::SceneObject* c = colChild.get()) c->SetActive(tappingEnabled && age == DinoAge::CHILD);
  if (engine::SceneObject* c = colAdult.get()) c->SetActive(tappingEnabled && age != DinoAge::CHILD);
}

void HomeDinoAvatarController::Dress(const std::vector<int>& itemIDs) {
  if (DinoAvatarBody* body = currentAvatar.get()) body->SetModelItems(itemIDs);
}

void HomeDinoAvatarController::RefreshDinoItems() {
  if (DinoData* data = ActiveDino::dinoData()) Dress(data->equippedItems);
}

void HomeDinoAvatarController::RefreshDinoBattleItems() {
  if (DinoData* data = ActiveDino::dinoData()) Dress(data->equippedBattleItems);
}

void HomeDinoAvatarController::PreviewDinoItem(const std::shared_ptr<PetCore::Item>& previewItem, bool battleMode) {
  if (!previewItem) return;
  PreviewDinoItem(static_cast<int>(previewItem->type()), previewItem->id(), battleMode);
}

void HomeDinoAvatarController::PreviewDinoItem(int itemType, int itemID, bool battleMode) {
  DinoData* data = ActiveDino::dinoData();
  engine::SceneObject* model = currentDinoBody.get();
  if (!data || !model) return;
  // A copy, so the preview leaves the dino's own equipment alone, and RefreshDinoItems or
  // RefreshDinoBattleItems can bring the real outfit back.
  std::vector<int> items = battleMode ? data->equippedBattleItems : data->equippedItems;
  // The model dresses four slots, HEAD to FEET; a type past them has none.
  if (itemType < 0 || itemType > static_cast<int>(ItemType::FEET)) {
    engine::Log::Warning(fmt::format("{}Item {} of type {} has no slot", TAG, itemID, itemType));
    return;
  }
  // Short lists are padded with -1, the empty slot: with 1 entry and type 3, the list grows to 4,
  // and slots 1 and 2 hold -1.
  if (static_cast<size_t>(itemType) >= items.size()) items.resize(static_cast<size_t>(itemType) + 1, -1);
  items[static_cast<size_t>(itemType)] = itemID;
  if (DinoAvatarBody* body = model->GetComponent<DinoAvatarBody>()) body->SetModelItems(items);
}

// Changes only the model; the dino's data keeps its items, so the next refresh dresses it again.
void HomeDinoAvatarController::UnequipAllItems() { Dress({-1, -1, -1, -1, -1}); }

void HomeDinoAvatarController::PlayEatingAnimation() {
  if (DinoAvatarBody* body = currentAvatar.get()) body->TriggerAnimation("home_eating");
}

void HomeDinoAvatarController::PlayEmoteAnimation(int emoteID) {
  if (DinoAvatarBody* body = currentAvatar.get()) body->PlayEmoteAnimation(emoteID);
}

void HomeDinoAvatarController::PlayRandomVictoryEmote() {
  std::vector<int> wins;
  for (const emote_tsv& row : TSV::Data().emotes)
    if (row.emote_type == EmoteType::WIN) wins.push_back(row.emote_id);
  if (wins.empty()) {
    engine::Log::Warning(fmt::format("{}No victory emote to play", TAG));
    return;
  }
  // With 3 win emotes the draw is Range(0, 3), meant as an index of 0 to 2; this depends on Range
  // leaving out its upper bound.
  PlayEmoteAnimation(wins[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(wins.size())))]);
}

void HomeDinoAvatarController::PlayHomeIdle() {
  if (DinoAvatarBody* body = currentAvatar.get()) body->PlayHomeIdle();
}

void HomeDinoAvatarController::PlayBathIdle(bool value) {
  DinoAvatarBody* body = currentAvatar.get();
  engine::SceneObject* model = currentDinoBody.get();
  if (!body || !model) return;
  engine::Transform& t = model->transform();
  // The lift is added to the current position, so calls with true and false should alternate;
  // false puts the model at the world origin.
  if (value) {
    body->PlayBathIdle();
    DinoAge age = ActiveDino::dino_age();
    if (age == DinoAge::CHILD || age == DinoAge::EGG) t.SetPosition(t.position() + t.up() * 0.4f);
  } else {
    body->PlayHomeIdle();
    t.SetPosition(glm::vec3(0.0f));
  }
}

EggModel* HomeDinoAvatarController::egg() const {
  engine::SceneObject* model = currentDinoBody.get();
  if (!model) return nullptr;
  // EggModel is a plain interface and not a component, so the components on the model's root are
  // cast one by one; children are not searched.
  for (auto& c : model->components())
    if (auto* e = dynamic_cast<EggModel*>(c.get())) return e;
  return nullptr;
}

void HomeDinoAvatarController::PlayWiggleLoop() {
  if (!egg()) return;
  // Each refresh of a ready egg asks again; one loop is enough.
  CancelInvoke(kWiggle);
  // The first wiggle has no delay, the next ones follow every 2 seconds. The egg is looked up anew
  // each time, because the model may be replaced between two runs; with no egg a run does nothing.
  // OnDisable ends the loop.
  InvokeRepeating(kWiggle, 0.0f, 2.0f, [this] {
    if (EggModel* e = egg()) e->PlayWiggleAnim();
  });
}

void HomeDinoAvatarController::OpenEgg() {
  if (EggModel* e = egg()) e->PlayOpenParticle();
}

void HomeDinoAvatarController::EnableAvatarRotation(bool value) {
  if (engine::SceneObject* handle = dinoRotation.get()) handle->SetActive(value);
}

void HomeDinoAvatarController::EnableAvatarTapping(bool value) {
  tappingEnabled = value;
  ApplyTapColliders(ActiveDino::dino_age());
}

void HomeDinoAvatarController::EnableFakeShadow(bool value) {
  if (engine::SceneObject* shadow = fakeShadow.get()) shadow->SetActive(value);
}

void HomeDinoAvatarController::Head() {
  // Checks tappingEnabled here as well as through the colliders, and ignores taps while a popup is
  // up. An egg has no currentAvatar, so a tap on it plays neither sound nor animation.
  if (!tappingEnabled || !currentAvatar || pet::Ask(pet::Hooks().isPopupActive)) return;
  AudioManager::Play("Hit");
  currentAvatar->TriggerAnimation("home_tap_1");
}

void HomeDinoAvatarController::Body() {
  if (!tappingEnabled || !currentAvatar || pet::Ask(pet::Hooks().isPopupActive)) return;
  AudioManager::Play("Hit");
  currentAvatar->TriggerAnimation("home_tap_2");
}
