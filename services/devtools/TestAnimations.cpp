/*
 * Steps a row of dino models through animations and item choices. Start instantiates the models
 * and fills one item list per slot; SetAnim and StepSlot then wrap their index, write the label
 * and apply the result to the bodies in dinoList. Start must run first: until then there are no
 * bodies to change, and an item step returns at once on its empty list.
 */
#include "services/devtools/TestAnimations.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace devtools {
namespace {

// A layer belongs to a single object, so the model's children need it too or the camera would
// leave them out.
void SetLayer(engine::SceneObject& o, int layer) {
  o.layer = layer;
  for (engine::SceneObject* child : o.children()) SetLayer(*child, layer);
}

// The position in kSlots is both the slot number and the item_type, 0 to 3, so its order must
// agree with equippedItems and the item table.
struct Slot {
  std::vector<int> TestAnimations::*list;
  engine::Ref<ui::Text> TestAnimations::*label;
  const char* labelFormat;
};
constexpr Slot kSlots[] = {{&TestAnimations::headList, &TestAnimations::headLabel, "HEAD {0}"},
                           {&TestAnimations::torsoList, &TestAnimations::torsoLabel, "TORSO {0}"},
                           {&TestAnimations::legsList, &TestAnimations::legsLabel, "LEGS {0}"},
                           {&TestAnimations::feetList, &TestAnimations::feetLabel, "FEET {0}"}};

// The home's triggers after the seventeen emotes, in step order from 17.
constexpr const char* kHomeTriggers[] = {"home_tap_1", "home_tap_2", "home_eating"};
// The runner's moves after its run (steps 23 to 25).
constexpr const char* kRunnerTriggers[] = {"subway_slide", "subway_jump", "subway_fall"};
// The battle's moves after its idle (steps 27 to 30).
constexpr const char* kBattleTriggers[] = {"battle_attack", "battle_hit", "battle_dodge", "battle_death"};

void SetText(const engine::Ref<ui::Text>& label, const std::string& text) {
  if (ui::Text* t = label.get()) t->text = text;
}

}  // namespace

void TestAnimations::Start() {
  const GameAssetsSO& assets = gameAssets ? *gameAssets : GameAssets::gameAssets();
  auto& engine = engine::Engine::Get();
  for (const TemplateName& name : assets.dinoAvatarTemplateList) {
    if (name.empty() || !engine.HasTemplate(name)) {
      engine::Log::Error(fmt::format("[TestAnimations] No model template {0}", name));
      continue;
    }
    engine::SceneObject* model = engine::Instantiate(name, &gameObject());
    if (!model) continue;
    SetLayer(*model, gameObject().layer);
    // The sibling index counts the models actually made, so a skipped name leaves no gap: the
    // third model stands at 2.8.
    model->transform().SetLocalPosition({static_cast<float>(model->GetSiblingIndex()) * kSpacing, 0.0f, 0.0f});
    if (auto* body = model->GetComponentInChildren<DinoAvatarBody>(true)) dinoList.emplace_back(body);
  }
  const DataTSV& tables = dataTSV ? *dataTSV : TSV::Data();
  // Index 0 means wearing nothing, which is where equippedItemsIDs starts.
  for (const Slot& slot : kSlots) (this->*slot.list) = {-1};
  for (const item_tsv& row : tables.items.rows()) {
    const int type = static_cast<int>(row.item_type);
    if (type >= 0 && type < 4) (this->*kSlots[type].list).push_back(row.item_id);
  }
}

void TestAnimations::StepSlot(int slot, int value) {
  const Slot& s = kSlots[slot];
  const std::vector<int>& list = this->*s.list;
  if (list.empty()) return;
  const int last = static_cast<int>(list.size()) - 1;
  int index = equippedItemsIDs[slot] + value;
  // Steps past either end wrap. In a list {-1, 5, 9}, going back from index 0 gives 2 and item 9,
  // and going on from 2 gives 0, which takes the item off.
  if (index < 0) index = last;
  if (index > last) index = 0;
  equippedItemsIDs[slot] = index;
  equippedItems[slot] = list[static_cast<size_t>(index)];
  SetText(this->*s.label, fmt::format(fmt::runtime(s.labelFormat), equippedItems[slot]));
  const std::vector<int> items(equippedItems.begin(), equippedItems.end());
  for (const auto& body : dinoList)
    if (DinoAvatarBody* b = body.get()) b->SetModelItems(items);
}

void TestAnimations::SetAnim(int value) {
  int n = animID + value;
  // Keeps the step within 0 to 30, on which the trigger array indices in ApplyAnim rely.
  if (n < 0) n = kLastAnimStep;
  if (n > kLastAnimStep) n = 0;
  animID = n;
  SetText(animLabel, fmt::format("ANIM {0}", n));
  for (const auto& body : dinoList)
    if (DinoAvatarBody* b = body.get()) ApplyAnim(*b, n);
}

// The animator of a range is set before its move is played. A trigger's index is the step less the
// start of its range: 18 gives home_tap_2, 24 subway_jump and 28 battle_hit, while 26 sends none
// and leaves the battle idle.
void TestAnimations::ApplyAnim(DinoAvatarBody& body, int step) const {
  scene3d::Animator* animator = body.animator();
  if (step <= 21) {
    body.SetHomeAnimator();
    if (step <= 16)
      body.PlayEmoteAnimation(step);
    else if (step <= 19)
      body.TriggerAnimation(kHomeTriggers[step - 17]);
    else if (step == 20)
      body.PlayBathIdle();
    else
      body.PlayHomeIdle();
  } else if (step <= 25) {
    body.SetSubwayAnimator();
    if (!animator) return;
    // A bool stays as it was set, so steps 23 to 25 turn the run off before their trigger.
    animator->SetBool("subway_run", step == 22);
    if (step > 22) animator->SetTrigger(kRunnerTriggers[step - 23]);
  } else {
    body.SetBattleAnimator();
    if (step > 26) body.TriggerAnimation(kBattleTriggers[step - 27]);
  }
}

}  // namespace devtools
