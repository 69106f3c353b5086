// The match scene's small interface pieces: the score pop-up's rise and
// fade, drifting clouds, labels from a preference or a named property, the
// inverted mask's material and the animation signals.
#include "minigames/match/GameGUI.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInstall.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using namespace Minigame_Match::Scripts::GameGUI;

class MatchInterface : public MatchBoardTest {};

TEST_F(MatchInterface, TheScorePopUpShowsTheGroupsSumRisesFadesAndGoesBackToThePool) {
  Load({"a a b", "c d e"}, 5);
  Play();
  Step();
  lm->ActivateItem(At(0, 0));
  Step();
  engine::SceneObject* pop = nullptr;
  // Pop-ups are pooled, so the name alone could also match one at rest; only an active one is
  // taken.
  for (ui::Text* t : engine::Engine::Get().FindObjectsOfType<ui::Text>())
    if (t->gameObject().name() == "Score" && t->gameObject().activeSelf()) pop = &t->gameObject();
  ASSERT_NE(pop, nullptr);
  const glm::vec3 start = pop->transform().position();
  EXPECT_EQ(pop->GetComponent<ui::Text>()->text, "200");
  StepSeconds(0.5);
  EXPECT_GT(pop->transform().position().y, start.y);
  EXPECT_LT(pop->GetComponent<ui::Text>()->color.a, 1.0f);
  StepSeconds(0.6);
  // 1.1 s have passed since the start was noted. The pop-up is switched off and not destroyed, so
  // its transform can still be read on the next line.
  EXPECT_FALSE(pop->activeSelf()) << "back in the pool";
  EXPECT_NEAR(pop->transform().position().y, start.y + 1.0f, 0.05f) << "a unit up (one frame already gone)";
}

TEST_F(MatchInterface, LabelsFromAPreferenceAndFromANamedPropertyPath) {
  PropertyRegistry::Register(typeid(LevelManager), "playerScore", [](const void* o) {
    return PropertyValue{std::to_string(static_cast<const LevelManager*>(o)->playerScore)};
  });
  // A step along a path returns an object with its type, an end returns text. For field.width this
  // getter hands on the Field, and width is then looked up under typeid(Field). The cast in each
  // getter holds only because it names the type it is registered under.
  PropertyRegistry::Register(typeid(LevelManager), "field", [](const void* o) {
    return PropertyValue{{}, static_cast<const LevelManager*>(o)->field.get(), typeid(Field)};
  });
  PropertyRegistry::Register(typeid(Field), "width", [](const void* o) {
    return PropertyValue{std::to_string(static_cast<const Field*>(o)->size.x)};
  });
  Load({". . .", ". . ."}, 3);
  lm->playerScore = 120;
  storage::PreferenceStore::SetInt("match_level", 7);
  struct Case {
    const char* key;   // a preference, or empty for a property path
    const char* path;
    const char* shown;
    bool refused;
  };
  // The preference label puts its extra text straight before the number, so "Level " carries its
  // own space; the property label adds the space after "Score:" itself. A preference that was
  // never set reads as 1. A path that fails at its first or its second part leaves the label
  // empty, without the extra text, and logs a line.
  const Case cases[] = {
      {"match_level", "", "Level 7", false},
      {"never_set", "", "Level 1", false},
      {"", "playerScore", "Score: 120", false},
      {"", "field.width", "Score: 3", false},
      {"", "field.nothing", "", true},
      {"", "nothing", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + c.path);
    engine::LogCapture log;
    engine::SceneObject* o = engine::SceneObject::Create("Label");
    // Inactive until the key or the path is set, so that the component finds its settings in place
    // when it wakes.
    o->SetActive(false);
    auto* label = o->AddComponent<ui::Text>();
    if (*c.key) {
      auto* v = o->AddComponent<ValueFromPrefs>();
      v->playerPrefKey = c.key;
      v->extraText = "Level ";
    } else {
      auto* v = o->AddComponent<ValueFromProperty>();
      v->instanceObject = lm;
      v->propertyPath = c.path;
      v->extraText = "Score:";
    }
    o->SetActive(true);
    Step();
    EXPECT_EQ(label->text, c.shown);
    EXPECT_EQ(log.Contains("Properties path is not correct"), c.refused);
  }
}

TEST_F(MatchInterface, CloudsDriftAndWrapTheMaskIsInvertedAndTheSignalsFire) {
  ui::InstallUi();
  engine::SceneObject* canvas = ui::CreateUiObject("Canvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  engine::SceneObject* cloud = ui::CreateUiObject("Cloud", canvas);
  auto* move = cloud->AddComponent<Minigame_Match::CloudMovement>();
  move->xPosBounds = {-100, 100};
  move->speed = 60;
  auto* rt = cloud->GetComponent<ui::RectTransform>();
  rt->SetAnchoredPosition({90, 5});
  // At 60 a second, 0.1 s moves the cloud by 6: from 90 to 96, then to 102, which is past the
  // bound of 100 and sends it back to about -100.
  StepSeconds(0.1);
  EXPECT_NEAR(rt->anchoredPosition().x, 96, 0.5f);
  StepSeconds(0.1);
  EXPECT_LT(rt->anchoredPosition().x, -95) << "past the end it starts again";
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 5);

  auto* mask = ui::CreateUiObject("Mask", canvas)->AddComponent<InvertedMaskImage>();
  EXPECT_EQ(mask->material.GetFloat("_StencilComp"), 6.0f);

  engine::SceneObject* panel = engine::SceneObject::Create("Panel");
  auto* events = panel->AddComponent<Minigame_Match::Scripts::Popups::EnableEvent>();
  std::vector<std::string> seen;
  // The panel is already active when the handlers are attached, so its first enabling goes unseen
  // and the list starts with off.
  events->onEnable += [&] { seen.push_back("on"); };
  events->onDisable += [&] { seen.push_back("off"); };
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "on"}));
  // A Ref turns false once its object is gone, where the plain panel pointer would dangle. Destroy
  // takes the whole panel with it, and the Step lets that happen before the check.
  engine::Ref<engine::SceneObject> gone = panel;
  panel->AddComponent<Minigame_Match::Scripts::GameGUI::AutoDestroySignal>()->Destroy();
  Step();
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace matchtest
