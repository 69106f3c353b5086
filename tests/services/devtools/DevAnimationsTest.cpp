// The model test scene, reached from the cheat panel's button and stepped by
// its buttons as a developer does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "platform/scene3d/Animator.h"
#include "services/devtools/TestAnimations.h"
#include "tests/services/devtools/DevHome.h"

namespace {

// Enters the model scene through the panel's button, so a broken button fails these tests along
// with a broken scene. The pointer kept in test is plain and owns nothing; it is looked up once
// the scene is active and serves the steps that follow.
class DevAnimations : public devtest::DevHome {
 protected:
  devtools::TestAnimations* test = nullptr;

  void SetUp() override {
    DevHome::SetUp();
    OpenPanel();
    ASSERT_TRUE(Press("TestAnimations"));
    // A successful tap does not mean the scene has changed yet, so frames are run until the active
    // scene carries the expected name, within a limit of 600.
    ASSERT_TRUE(h.RunUntil([] { return engine::Engine::Get().activeScene().name == devtools::kTestAnimationsScene; },
                           600, "the test scene"));
    h.Step(2);
    test = engine::Engine::Get().FindObjectOfType<devtools::TestAnimations>();
    ASSERT_NE(test, nullptr);
  }

  std::string Label(const char* name) { return Find(name)->GetComponent<ui::Text>()->text; }

  // The step was taken on this body: its trigger is waiting or has played.
  static bool Played(const DinoAvatarBody& body, const char* trigger) {
    // A pending trigger and a state of the same name both count, because an animator clears a
    // trigger once a transition uses it. This relies on states being named after their triggers. A
    // body without an animator has played nothing.
    scene3d::Animator* a = body.animator();
    return a && (a->IsTriggerSet(trigger) || a->IsInState(trigger));
  }
};

TEST_F(DevAnimations, EveryModelStandsInARowWearingNothingAndPlayingNothingUntilAButtonIsPressed) {
  const auto& templates = GameAssets::gameAssets().dinoAvatarTemplateList;
  ASSERT_FALSE(templates.empty());
  ASSERT_EQ(test->dinoList.size(), templates.size());
  for (size_t i = 0; i < test->dinoList.size(); ++i) {
    DinoAvatarBody* body = test->dinoList[i].get();
    ASSERT_NE(body, nullptr);
    const glm::vec3 at = body->gameObject().transform().localPosition();
    // The spacing comes from the index in dinoList: model 0 stands at x 0, model 1 at 1.4 and
    // model 2 at 2.8.
    EXPECT_FLOAT_EQ(at.x, 1.4f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    for (const auto& cloth : body->clothModelList) {
      // The clothing list may hold null entries, which count as not worn.
      if (cloth) {
        EXPECT_FALSE(cloth->activeSelf()) << "model " << i << " wears " << cloth->name();
      }
    }
    for (const char* t : {"emote_0", "battle_death", "home_tap_1", "subway_slide"}) {
      EXPECT_FALSE(Played(*body, t)) << t;
    }
    if (body->animator()) {
      EXPECT_FALSE(body->animator()->GetBool("subway_run"));
    }
  }
  EXPECT_EQ(Label("AnimLabel"), "ANIM 0");
  EXPECT_EQ(Label("HeadLabel"), "HEAD -1");
  // Slot 0 is the head, as the head test below reads it; -1 in a slot means nothing is worn there.
  EXPECT_EQ(test->equippedItems, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST_F(DevAnimations, ItemListsFollowTheTableWithNoneFirst) {
  // The expected lists start with the -1 entry and then keep the table's row order, so the
  // comparison fails on a reordered list as well as on a missing item.
  std::vector<int> heads = {-1}, feet = {-1};
  for (const item_tsv& row : TSV::Data().items.rows()) {
    if (row.item_type == ItemType::HEAD) heads.push_back(row.item_id);
    if (row.item_type == ItemType::FEET) feet.push_back(row.item_id);
  }
  EXPECT_EQ(test->headList, heads);
  EXPECT_EQ(test->feetList, feet);
}

TEST_F(DevAnimations, AnimationStepsWrapAndSetTheTablesAnimatorAndTrigger) {
  ASSERT_TRUE(h.Tap("AnimPrev"));
  EXPECT_EQ(Label("AnimLabel"), "ANIM 30") << "down from 0 wraps to the battle death";
  for (const auto& ref : test->dinoList) {
    DinoAvatarBody& body = *ref.get();
    EXPECT_EQ(body.animator()->runtimeAnimatorController(), body._battleAnimator);
    EXPECT_TRUE(Played(body, "battle_death"));
  }
  ASSERT_TRUE(h.Tap("AnimNext"));
  EXPECT_EQ(Label("AnimLabel"), "ANIM 0") << "up from 30 wraps to the first emote";
  for (const auto& ref : test->dinoList) {
    DinoAvatarBody& body = *ref.get();
    EXPECT_EQ(body.animator()->runtimeAnimatorController(), body._homeAnimator);
    EXPECT_TRUE(Played(body, "emote_0"));
  }
  // Up to the runner: 22 runs, 23 slides out of the run.
  test->animID = 21;  // set-up: twenty-one presses further on
  // From 21 one press gives 22, which must switch the controller to the runner's and hold the run
  // flag; the next press gives 23, which clears the flag and sets the slide's trigger.
  ASSERT_TRUE(h.Tap("AnimNext"));
  EXPECT_EQ(Label("AnimLabel"), "ANIM 22");
  for (const auto& ref : test->dinoList) {
    EXPECT_EQ(ref->animator()->runtimeAnimatorController(), ref->_subwayAnimator);
    EXPECT_TRUE(ref->animator()->GetBool("subway_run"));
  }
  ASSERT_TRUE(h.Tap("AnimNext"));
  for (const auto& ref : test->dinoList) {
    EXPECT_FALSE(ref->animator()->GetBool("subway_run"));
    EXPECT_TRUE(Played(*ref.get(), "subway_slide"));
  }
}

TEST_F(DevAnimations, HeadSteppedDownFromNoneWearsTheLastHeadOnEveryModelAndBackShowsMinusOne) {
  ASSERT_GE(test->headList.size(), 2u);
  // Index 0 holds the -1 entry, so one step down from it wraps to the end of the list.
  const int last = test->headList.back();
  ASSERT_TRUE(h.Tap("HeadPrev"));
  EXPECT_EQ(Label("HeadLabel"), "HEAD " + std::to_string(last));
  EXPECT_EQ(test->equippedItems[0], last);
  for (const auto& ref : test->dinoList) {
    const auto& clothes = ref->clothModelList;
    // The item id doubles as the index into a model's clothing. A model whose list is too short,
    // or has a null at that index, is passed over here.
    if (last < static_cast<int>(clothes.size()) && clothes[static_cast<size_t>(last)]) {
      EXPECT_TRUE(clothes[static_cast<size_t>(last)]->activeSelf()) << ref->gameObject().name();
    }
  }
  ASSERT_TRUE(h.Tap("HeadNext"));
  EXPECT_EQ(Label("HeadLabel"), "HEAD -1") << "past the last wraps to none";
  EXPECT_EQ(test->equippedItems[0], -1);
  // The other slots step alike with their own labels.
  ASSERT_TRUE(h.Tap("FeetNext"));
  // Index 1 is the first real item because index 0 is the none entry.
  EXPECT_EQ(Label("FeetLabel"), "FEET " + std::to_string(test->feetList.at(1)));
}

TEST_F(DevAnimations, TheBackButtonReturnsToTheHome) {
  ASSERT_TRUE(h.Tap("BackButton"));
  EXPECT_TRUE(h.RunUntil(scenario::HomeUp, 600, "MainMenu"));
}

}  // namespace
