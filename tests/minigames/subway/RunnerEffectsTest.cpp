// The runner scene's look components where a rule can go wrong: the list
// entry that opens over ten physics steps, and the fence light's cycle.
#include <memory>
#include <vector>

#include "minigames/subway/SceneEffects.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

using namespace Minigame_Subway;
using engine::SceneObject;

// Steps the look components without the game around them. One frame equals one physics step here,
// so a count of Step calls is also a count of opening steps.
class RunnerEffects : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    SteppedEngineTest::SetUp();
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step a frame
    // The fence's pauses are random; the seed makes them the same in each run.
    engine::Random::InitState(5);
  }
};

// A scroll list of entries built the way the entries find each other:
// entry / "AllElements" / "ButDown".
struct List {
  // Plain pointers into the scene; the engine owns the objects, so a list is good only within its
  // test.
  ui::ScrollRect* scroll = nullptr;
  std::vector<ButtonDownItem*> entries;
};

List MakeList(int count) {
  List list;
  SceneObject* view = SceneObject::Create("View");
  view->AddComponent<ui::RectTransform>();
  list.scroll = view->AddComponent<ui::ScrollRect>();
  // Neither value is 0, so restored values can be told from the zeros set during a change.
  list.scroll->elasticity = 0.1f;
  list.scroll->decelerationRate = 0.135f;
  SceneObject* content = ui::CreateUiChild(*view, "Content", {0, 0}, {400, 800});
  for (int i = 0; i < count; ++i) {
    // Entries start 100 apart and are 80 high, which is the closed height the test counts from.
    SceneObject* entry = ui::CreateUiChild(*content, "Entry", {0, -100.0f * float(i)}, {400, 80});
    auto* layout = entry->AddComponent<ui::LayoutElement>();
    SceneObject* all = ui::CreateUiChild(*entry, "AllElements", {0, 0}, {400, 80});
    // The item sits two levels below its entry, and the test climbs the same two parents to reach
    // the entry's rect.
    auto* item = ui::CreateUiChild(*all, "ButDown", {0, 0}, {400, 80})->AddComponent<ButtonDownItem>();
    // All items get the same scroll view and content, so a change in one entry bears on the
    // others.
    item->scrollView = list.scroll;
    item->listItems = content;
    item->layoutElement = layout;
    list.entries.push_back(item);
  }
  return list;
}

float Height(ButtonDownItem* item) { return item->layoutElement->preferredHeight(); }

TEST_F(RunnerEffects, AnEntryOpensInTenEqualStepsIgnoresClicksMeanwhileAndClosesTheOtherOne) {
  List list = MakeList(2);
  Step();
  ButtonDownItem* a = list.entries[0];
  ButtonDownItem* b = list.entries[1];
  a->ButtonClick();
  // Checked before any step: the click itself stops the list's spring and glide, not the first
  // physics step.
  EXPECT_EQ(list.scroll->elasticity, 0.0f);
  EXPECT_EQ(list.scroll->decelerationRate, 0.0f);
  std::vector<float> heights;
  for (int i = 0; i < 10; ++i) {
    // Falls after four steps, at height 112. Had the click counted, the even climb to 160 would
    // break off here.
    if (i == 4) a->ButtonClick();  // during the change: ignored
    Step();
    heights.push_back(Height(a));
  }
  // The height doubles from 80 to 160 in ten steps of 8: 88, 96 and so on, with 160 at the tenth.
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(heights[static_cast<size_t>(i)], 80.0f + 8.0f * float(i + 1)) << i;
  EXPECT_TRUE(a->isOpen());
  EXPECT_FALSE(a->running());
  EXPECT_FLOAT_EQ(a->gameObject().parent()->parent()->GetComponent<ui::RectTransform>()->rect().height, 160.0f)
      << "the entry's rect follows its layout height";
  EXPECT_FLOAT_EQ(list.scroll->elasticity, 0.1f) << "restored after opening";
  EXPECT_FLOAT_EQ(list.scroll->decelerationRate, 0.135f);

  // Opening the other entry while the first is open closes the first.
  b->ButtonDown();
  Step(3);
  // Three steps are done and seven follow. If this call started the opening afresh, the entry
  // would not be fully open after those seven.
  b->ButtonDown();  // opening again while it opens: nothing
  Step(7);
  EXPECT_TRUE(b->isOpen());
  EXPECT_FALSE(a->isOpen());
  EXPECT_FLOAT_EQ(Height(a), 80.0f);
  EXPECT_FLOAT_EQ(Height(b), 160.0f);
  // One entry closes while the other opens, both on the same scroll view. A change that took its
  // values to restore after the other had set them to 0 would put back zeros.
  EXPECT_FLOAT_EQ(list.scroll->elasticity, 0.1f) << "the scroll view's own values, not the zeros of a change";
}

// Runs the cycle twice, since the yellow material is optional and its absence shortens the cycle
// from three lights to two.
TEST_F(RunnerEffects, TheFenceLightGoesRedGreenRedWithoutYellowAndThroughYellowWithIt) {
  for (bool yellow : {false, true}) {
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* r = lamp->AddComponent<scene3d::MeshRenderer>();
    auto red = std::make_shared<scene3d::Material>("Red");
    // The fence is given no red material of its own, so the red it returns to must be the one the
    // renderer holds at the start. It is therefore set before the first step.
    r->SetSharedMaterial(red);
    auto* fence = lamp->AddComponent<ChangeLightFence>();
    fence->renderer = r;
    fence->lightGreen = std::make_shared<scene3d::Material>("Green");
    if (yellow) fence->lightYellow = std::make_shared<scene3d::Material>("Yellow");
    Step();
    EXPECT_EQ(fence->light(), ChangeLightFence::Light::red);
    std::vector<std::string> seen;
    // Every pause lies within 5 to 10 s.
    Step(60 * 4);
    EXPECT_EQ(fence->light(), ChangeLightFence::Light::red) << "no change before 5 s";
    for (int change = 0; change < 4; ++change) {
      const ChangeLightFence::Light before = fence->light();
      int frames = 0;
      // Gives up after 11 s, so a light that is stuck fails the check below instead of looping
      // forever.
      while (fence->light() == before && frames < 60 * 11) {
        Step();
        ++frames;
      }
      // Ten seconds are 600 frames, plus one for the frame in which the change is seen. For the
      // first change the 4 s already waited are not counted, so the bound is looser there.
      EXPECT_LE(frames, 60 * 10 + 1);
      // Records the material actually shown, not the state, so a light that changed without its
      // picture would be found.
      seen.push_back(r->sharedMaterial()->name);
    }
    // Yellow comes only on the way from green to red; from red the light goes straight to green.
    const std::vector<std::string> expect = yellow ? std::vector<std::string>{"Green", "Yellow", "Red", "Green"}
                                                   : std::vector<std::string>{"Green", "Red", "Green", "Red"};
    EXPECT_EQ(seen, expect) << (yellow ? "with yellow" : "without yellow");
    engine::DestroyImmediate(lamp);
  }
}

TEST_F(RunnerEffects, TheSpeedLinesStandAtMinus120OnTheReferenceScreenAndAtMostMinus110) {
  // 480 by 800 is a ratio of 0.6. The second screen is far wider, about 1.78, and there the angle
  // is held at its upper limit.
  EXPECT_NEAR(RotateParticleSpeed::AngleFor(480, 800), -120.0f, 0.01f);
  EXPECT_FLOAT_EQ(RotateParticleSpeed::AngleFor(1920, 1080), -110.0f);
}

}  // namespace
