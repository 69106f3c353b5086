/*
 * Builds dinosaur models from registered templates and checks what dressing, animating and
 * previewing them does. The first fixture instantiates bare bodies by species and age; tests pass
 * them lists of item ids and read back which body parts are inactive and which garments are
 * active. The second fixture puts a home controller on top, with saved dinos, an inventory and a
 * dino manager, so its tests start from an active dino that is already dressed. Both rely on the
 * templates being registered before the first model is instantiated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/GameAssets.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/avatars/DinoAvatarTemplates.h"
#include "pet/avatars/DinoBodyRotation.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Tween.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

// Indexed by species number. The order has to match the three columns of the hidden-parts table
// below, since both are read with the same index.
const char* kSpeciesNames[] = {"Tyrannosaurus", "Brachiosaurus", "Triceratops"};

// The parts of a model that dressing has hidden, by name.
std::set<std::string> HiddenParts(const DinoAvatarBody& body) {
  std::set<std::string> hidden;
  for (const auto& part : body.bodyParts)
    if (part && !part->activeSelf()) hidden.insert(part->name());
  return hidden;
}

// Reads the active flag of each garment object, so a garment that exists in the list but is
// switched off does not count as worn.
std::set<std::string> WornClothes(const DinoAvatarBody& body) {
  std::set<std::string> worn;
  for (const auto& cloth : body.clothModelList)
    if (cloth && cloth->activeSelf()) worn.insert(cloth->name());
  return worn;
}

}  // namespace

// The real model templates, built from the authored model data.
class Avatars : public PetWorld {
 protected:
  Avatars() : PetWorld({.species = true, .needs = true, .inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    tween::InstallTweens();
    pet::RegisterDinoAvatarTemplates();
  }
  // Uses EXPECT and not ASSERT because a fatal gtest assertion can only stand in a function
  // returning void. A failed build therefore comes back as null, and callers have to assert on the
  // result before using it.
  DinoAvatarBody* Build(int species, const char* age = "Child") {
    engine::SceneObject* o = engine::Instantiate(std::string("DinoAvatar_") + kSpeciesNames[species] + "_" + age);
    EXPECT_NE(o, nullptr);
    return o ? o->GetComponent<DinoAvatarBody>() : nullptr;
  }
};

TEST_F(Avatars, EachSlotsItemHidesTheBodyPartsItCovers) {
  struct Case {
    int item;
    std::set<std::string> hidden[3];  // tyrannosaurus, brachiosaurus, triceratops
  };
  // An item can hide several parts, and the same item can hide different ones per species: item 2
  // takes the tail spike along with the legs on the tyrannosaurus only. An empty set means that
  // the garment is worn over a body that stays whole.
  const std::vector<Case> cases = {
      {0, {{"bodyHead_spike1"}, {"bodyHead_spike"}, {"bodyCrown"}}},
      {24, {{"bodyHead_spike1"}, {"bodyHead_spike"}, {"bodyCrown"}}},
      {12, {{"bodyHead_spike1", "bodyHead_spike2"}, {"bodyHead_spike"}, {"bodyCrown"}}},
      {4, {{}, {}, {}}},
      {1, {{"bodyTorso", "bodyTorso_spike"}, {"bodyTorso", "body_back"}, {"bodyTorso"}}},
      {28, {{"bodyTorso", "bodyTorso_spike"}, {"bodyTorso", "body_back"}, {"bodyTorso"}}},
      {9,
       {{"bodyTorso", "bodyArms", "bodyTorso_spike"},
        {"bodyTorso", "bodyArms", "body_back"},
        {"bodyTorso", "bodyArms"}}},
      {2, {{"bodyLegs", "bodyTail_spike"}, {"bodyLegs"}, {"bodyLegs"}}},
      {32, {{"bodyLegs", "bodyTail_spike"}, {"bodyLegs"}, {"bodyLegs"}}},
      {3, {{"bodyFeet"}, {"bodyFeet"}, {"bodyFeet"}}},
      {33, {{}, {}, {}}},
      {39, {{}, {}, {}}},
  };
  // One body goes through all the cases of its species without being rebuilt, so each row also
  // checks that the row before was undone. Item 4 follows item 12, for example, and expects the
  // head spikes to be back.
  for (int species = 0; species < 3; ++species) {
    DinoAvatarBody* body = Build(species);
    ASSERT_NE(body, nullptr);
    for (const Case& c : cases) {
      body->SetModelItems({c.item});
      EXPECT_EQ(HiddenParts(*body), c.hidden[species]) << kSpeciesNames[species] << " item " << c.item;
      EXPECT_EQ(WornClothes(*body), std::set<std::string>{"cloth_" + std::to_string(c.item)});
    }
  }
}

TEST_F(Avatars, DressingAgainShowsOnlyTheNewListAndTheBareBodyForEmptySlots) {
  DinoAvatarBody* body = Build(0, "Adult");
  ASSERT_NE(body, nullptr);
  body->SetModelItems({12, 9, 2, 3});
  // Item 12 hides two head parts, item 9 three parts of torso and arms, item 2 the legs and tail
  // spike, item 3 the feet: 2 + 3 + 2 + 1 = 8.
  EXPECT_EQ(HiddenParts(*body).size(), 8u);
  // An id of -1 stands for an empty slot. Item 4 hides nothing, so the feet hidden here come from
  // item 7, and the torso, arms and legs of the previous outfit must show again.
  body->SetModelItems({4, -1, -1, 7});
  EXPECT_EQ(HiddenParts(*body), std::set<std::string>{"bodyFeet"});
  EXPECT_EQ(WornClothes(*body), (std::set<std::string>{"cloth_4", "cloth_7"}));
  body->SetModelItems({-1, -1, -1, -1, -1});
  EXPECT_TRUE(HiddenParts(*body).empty());
  EXPECT_TRUE(WornClothes(*body).empty());
}

TEST_F(Avatars, AGarmentWearsItsOwnMaterial) {
  DinoAvatarBody* body = Build(2, "Teen");
  ASSERT_NE(body, nullptr);
  body->SetModelItems({5});
  auto* r = body->clothModelList[5]->GetComponent<scene3d::SkinnedMeshRenderer>();
  ASSERT_NE(r, nullptr);
  // The item id indexes the model list and the material list alike, so entries of the two must
  // stay in step. Comparing pointers proves that the shared material itself is assigned, not a
  // lookalike.
  EXPECT_EQ(r->sharedMaterial(), body->clothMaterialList[5]);
  EXPECT_EQ(r->sharedMaterial()->name, "cloth_5_mat");
}

TEST_F(Avatars, AnItemPastTheListsShowsNothingWithOneLogLine) {
  DinoAvatarBody* body = Build(1);
  ASSERT_NE(body, nullptr);
  engine::LogCapture log;
  // The unknown id comes first on purpose: item 1 after it must still be put on, so a missing
  // model skips one entry and does not end the dressing.
  body->SetModelItems({400, 1});
  EXPECT_EQ(log.Count("[DinoAvatarBody] No clothing model for item 400"), 1u);
  EXPECT_EQ(WornClothes(*body), std::set<std::string>{"cloth_1"});
  EXPECT_EQ(HiddenParts(*body), (std::set<std::string>{"bodyTorso", "body_back"}));
  // A material list shorter than the models: the garment keeps its look.
  body->clothMaterialList.resize(2);
  // The list now holds materials 0 and 1, while the model list is untouched. Item 3 therefore
  // finds a model but no material, and clearing the log keeps the earlier line out of the next
  // count.
  log.Clear();
  body->SetModelItems({3});
  EXPECT_EQ(log.Count("[DinoAvatarBody] No clothing material for item 3"), 1u);
  EXPECT_TRUE(body->clothModelList[3]->activeSelf());
}

TEST_F(Avatars, TriggersAndAnimatorSetsUseTheirNames) {
  DinoAvatarBody* body = Build(0);
  ASSERT_NE(body, nullptr);
  scene3d::Animator* a = body->animator();
  ASSERT_EQ(a, body->_animator.get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->runtimeAnimatorController(), body->_homeAnimator);
  body->PlayEmoteAnimation(7);
  // Read before any Step, while the trigger is still pending. The checks further down step first,
  // because the state name changes only once the animator has been updated.
  EXPECT_TRUE(a->IsTriggerSet("emote_7"));
  body->PlayEmoteAnimation(-1);  // ignored
  body->TriggerAnimation("home_eating");
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "home_eating");
  body->PlayBathIdle();
  Step();
  EXPECT_EQ(a->GetCurrentStateName(), "home_washing");
  // Switching sets swaps the parameters the animator knows, so the names are looked up after each
  // switch. The last switch goes back to the home set to show that the change can be reversed.
  body->SetSubwayAnimator();
  for (const char* p : {"subway_run", "subway_idle", "subway_jump", "subway_fall", "subway_slide", "subway_death"})
    EXPECT_TRUE(a->HasParameter(p)) << p;
  body->SetBattleAnimator();
  for (const char* p : {"battle_attack", "battle_hit", "battle_dodge", "battle_death", "battle_run_forward"})
    EXPECT_TRUE(a->HasParameter(p)) << p;
  body->SetHomeAnimator();
  EXPECT_TRUE(a->HasParameter("home_tap_2"));
}

// The home model of the active dino, on the real templates.
class HomeAvatar : public Avatars {
 protected:
  void SetUp() override {
    Avatars::SetUp();
    assets = GameAssetsSO::LoadFromResources();
    ASSERT_TRUE(assets);
    auto* a = engine::SceneObject::Create("GameAssets")->AddComponent<GameAssets>();
    a->_gameAssets = assets;
    NewGameDinos();
    for (auto& d : GameData::dinoData()) Hatched(d);
    // The entries run head, torso, legs, feet, with -1 for none. The two outfits differ so that a
    // test can tell whether a model wears its own dino's clothes or another's. They are written
    // before the managers start, which then begin from this data.
    GameData::dinoData()[0].equippedItems = {0, 1, -1, -1};
    GameData::dinoData()[1].equippedItems = {12, -1, 2, -1};
    StartInventory();
    dinos = StartDinos();
    dinos->InitActiveHero();
    engine::Engine::Get().BeginBuild();
    auto* root = engine::SceneObject::Create("HomeDino");
    auto* handle = engine::SceneObject::Create("Rotation", root);
    handle->AddComponent<DinoBodyRotation>();
    home = root->AddComponent<HomeDinoAvatarController>();
    // The handle and both tap areas are assigned before EndBuild, and the first Step comes after
    // it, so the controller has its references by the time it runs a frame.
    home->dinoRotation = handle;
    home->colAdult = engine::SceneObject::Create("ColAdult", root);
    home->colChild = engine::SceneObject::Create("ColChild", root);
    engine::Engine::Get().EndBuild();
    Step();
  }
  std::shared_ptr<GameAssetsSO> assets;
  DinoManager* dinos = nullptr;
  HomeDinoAvatarController* home = nullptr;
};

TEST_F(HomeAvatar, ShowsTheActiveDinoDressedAndFollowsAChange) {
  ASSERT_TRUE(home->currentAvatar);
  EXPECT_FALSE(home->dinoRotation->activeSelf());
  int first = ActiveDino::ID();
  EXPECT_EQ(home->currentAvatar->dinoType, ActiveDino::dino_type());
  EXPECT_NEAR(home->currentDinoBody->transform().localEulerAngles().y, 180.0f, 0.01f);
  EXPECT_TRUE(home->colChild->activeSelf());
  EXPECT_FALSE(home->colAdult->activeSelf());
  // Picks whichever of the first two dinos is not active, so the test does not depend on which one
  // the manager chose at the start.
  int other = first == GameData::dinoData()[1].ID ? GameData::dinoData()[0].ID : GameData::dinoData()[1].ID;
  dinos->ChangeActiveHero(other);
  Step();
  ASSERT_TRUE(home->currentAvatar);
  EXPECT_EQ(home->currentAvatar->dinoType, ActiveDino::dino_type());
  // Exactly one body may remain under the controller. A second one would mean that the previous
  // model was left in place beside the new one.
  EXPECT_EQ(home->gameObject().GetComponentsInChildren<DinoAvatarBody>(true).size(), 1u);
}

TEST_F(HomeAvatar, TheLevelUpModelOfAnotherDinoWearsItsOwnClothes) {
  Dedu* active = ActiveDino::dino();
  Dedu* other = nullptr;
  // Looks for a dino whose outfit differs from the active one. With equal outfits the final
  // comparison would also pass if the model were dressed from the wrong dino.
  for (Dedu* d : dinos->dinoList())
    if (d != active && d->data().equippedItems != active->data().equippedItems) other = d;
  ASSERT_NE(other, nullptr);
  home->SetDinoAvatar(other);
  ASSERT_TRUE(home->currentAvatar);
  std::set<std::string> expected;
  for (int id : other->data().equippedItems)
    if (id >= 0) expected.insert("cloth_" + std::to_string(id));
  EXPECT_EQ(WornClothes(*home->currentAvatar), expected);
}

TEST_F(HomeAvatar, BathPoseLiftsAChildAndEndsAtTheOrigin) {
  home->PlayBathIdle(true);
  EXPECT_NEAR(home->currentDinoBody->transform().position().y, 0.4f, 1e-4f);
  home->PlayBathIdle(false);
  EXPECT_NEAR(glm::length(home->currentDinoBody->transform().position()), 0.0f, 1e-5f);
}

TEST_F(HomeAvatar, TapsPlayTheirTriggerUnlessTappingIsOffOrAPopupIsOpen) {
  scene3d::Animator* a = home->currentAvatar->animator();
  bool popup = true;
  // The hook captures the flag by reference, so setting popup to false later changes its answer
  // without installing it again.
  pet::Hooks().isPopupActive = [&] { return popup; };
  home->Head();
  EXPECT_FALSE(a->IsTriggerSet("home_tap_1"));
  popup = false;
  home->EnableAvatarTapping(false);
  // Switching taps off also deactivates the child's tap area, and a direct call to Body must be
  // ignored as well.
  EXPECT_FALSE(home->colChild->activeSelf());
  home->Body();
  EXPECT_FALSE(a->IsTriggerSet("home_tap_2"));
  home->EnableAvatarTapping(true);
  home->Body();
  EXPECT_TRUE(a->IsTriggerSet("home_tap_2"));
}

TEST_F(HomeAvatar, AVictoryEmoteFromAnEmptyListPlaysNothingWithOneLogLine) {
  tables->emotes.clear();
  engine::LogCapture log;
  home->PlayRandomVictoryEmote();
  EXPECT_EQ(log.Count("[HomeDinoAvatarController] No victory emote to play"), 1u);
}

TEST_F(HomeAvatar, AVictoryEmoteIsAWinEmote) {
  home->PlayRandomVictoryEmote();
  // The fixture's only plain WIN emotes are 6 and 13.
  scene3d::Animator* a = home->currentAvatar->animator();
  EXPECT_TRUE(a->IsTriggerSet("emote_6") || a->IsTriggerSet("emote_13"));
}

TEST_F(HomeAvatar, PreviewPutsOneItemIntoItsSlotOfACopy) {
  home->PreviewDinoItem(static_cast<int>(ItemType::LEGS), 10, false);
  EXPECT_TRUE(home->currentAvatar->clothModelList[10]->activeSelf());
  // The count is taken on the saved outfit: the model wears item 10 while the dino's own list has
  // no entry for it, so a preview never ends up in the save.
  EXPECT_EQ(std::count(ActiveDino::dinoData()->equippedItems.begin(), ActiveDino::dinoData()->equippedItems.end(), 10),
            0);
  home->UnequipAllItems();
  EXPECT_TRUE(WornClothes(*home->currentAvatar).empty());
}

// The model dresses HEAD to FEET only: a weapon-typed preview is refused.
TEST_F(HomeAvatar, APreviewOfATypeWithoutASlotChangesNothingWithOneLogLine) {
  // Dresses the model first, so that the refused preview has something it could wrongly change.
  // The comparison at the end needs a worn set that is not empty.
  home->PreviewDinoItem(static_cast<int>(ItemType::LEGS), 10, false);
  const std::set<std::string> worn = WornClothes(*home->currentAvatar);
  engine::LogCapture log;
  home->PreviewDinoItem(static_cast<int>(ItemType::WEAPON), 3, false);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("[HomeDinoAvatarController] Item 3 of type 4 has no slot"));
  EXPECT_EQ(WornClothes(*home->currentAvatar), worn);
}
