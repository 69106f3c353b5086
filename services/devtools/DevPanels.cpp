/*
 * Builds in code the cheat panel over the home and the TestAnimations scene.
 * InstallDeveloperPanels puts BuildDebugPanel in the home's slot and registers the scene's builder
 * under the name that one of the panel's buttons loads. Button presses reach the DebugUI and
 * TestAnimations components through engine references that are checked at the press, so a button
 * whose component is gone does nothing. In the test scene the builder also hands its labels to the
 * component, which rewrites them as it steps.
 */
#include "services/devtools/DevPanels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/GameAssets.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/UiBuild.h"
#include "foundation/tables/TSV.h"
#include "home/shell/HomeHooks.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "services/devtools/DebugUI.h"
#include "services/devtools/TestAnimations.h"
#include "services/notifications/NotificationsExample.h"
#include "services/rater/Example/RaterExample.h"
#include "services/rater/Example/StandardRater.h"

namespace devtools {
namespace {

using engine::SceneObject;

ui::Text* ButtonLabel(SceneObject* button, const std::string& text, float fontSize = 34.0f) {
  ui::Text* label = uibuild::Label("Label", button, {0.5f, 0.5f}, {0.0f, 0.0f}, ui::GetRectTransform(button)->sizeDelta());
  label->text = text;
  label->fontSize = fontSize;
  return label;
}

// A library's test panel lives while its object does: the button makes it
// and, pressed again, takes it away.
template <class Make>
std::function<void()> TogglePanel(std::string name, Make make) {
  // The panel is looked up by name at each press and no flag is kept, so one that went away by
  // other means is simply made again. The name must belong to no other object, or the press would
  // destroy that one.
  return [name = std::move(name), make] {
    if (SceneObject* open = engine::Engine::Get().FindObject(name)) {
      engine::Destroy(open);
      return;
    }
    make(SceneObject::Create(name));
  };
}

void BuildDebugPanel() {
  SceneObject* canvasObject = ui::CreateUiObject("DebugCanvas", nullptr);
  // Above the home's screens, under the popups: a chest or the rater opened
  // from the panel shows over it and is closed there.
  canvasObject->AddComponent<ui::Canvas>()->sortingOrder = 50;
  canvasObject->AddComponent<ui::CanvasScaler>();

  SceneObject* panel = uibuild::Stretched("DebugUI", canvasObject);
  auto* backdrop = panel->AddComponent<ui::Image>();
  backdrop->color = {0.0f, 0.0f, 0.0f, 0.75f};
  backdrop->raycastTarget = true;  // the home under it takes no taps while it is open
  auto* debug = panel->AddComponent<DebugUI>();
  engine::Ref<DebugUI> self(debug);
  // Turns a DebugUI method without arguments into a button action. The reference is copied into
  // the action, because the locals here are gone by the time of a press.
  auto call = [self](void (DebugUI::*op)()) {
    return [self, op] {
      if (DebugUI* d = self.get()) (d->*op)();
    };
  };
  std::vector<std::pair<std::string, std::function<void()>>> buttons = {
      {"ClearGameData", call(&DebugUI::ClearGameData)},
      {"SetHomeCameraPosRot", call(&DebugUI::SetHomeCameraPosRot)},
      {"SetSelectionCameraPosRot", call(&DebugUI::SetSelectionCameraPosRot)},
      {"AddMoney", call(&DebugUI::AddMoney)},
      {"UnlockAllItems", call(&DebugUI::UnlockAllItems)},
      {"AddDazerediPoints", call(&DebugUI::AddDazerediPoints)},
      {"AddDinoExp", call(&DebugUI::AddDinoExp)},
      {"AddEgg", call(&DebugUI::AddEgg)},
      {"ShowPopupRater", call(&DebugUI::ShowPopupRater)},
      {"GrowUp", call(&DebugUI::GrowUp)},
      {"SkipTutorial", call(&DebugUI::SkipTutorial)},
      {"AddAllSpecialOffers", call(&DebugUI::AddAllSpecialOffers)},
      {"AddELO", call(&DebugUI::AddELO)},
      {"ResetCurrency", call(&DebugUI::ResetCurrency)},
  };
  // AddChest takes an argument, so call cannot wrap it and the id is copied into the action
  // instead. The buttons come out as AddChest0 to AddChest3.
  for (int chestID : kPanelChestIDs)
    buttons.emplace_back("AddChest" + std::to_string(chestID), [self, chestID] {
      if (DebugUI* d = self.get()) d->AddChest(chestID);
    });
  buttons.emplace_back(kTestAnimationsScene, [] { SceneManagerHelper::LoadSceneAsync(kTestAnimationsScene); });
  buttons.emplace_back("NotificationsExample", TogglePanel("NotificationsExamplePanel", [](SceneObject* o) {
                         o->AddComponent<ZNT::Notifications::NotificationsExample>();
                       }));
  buttons.emplace_back("RaterExample", TogglePanel("RaterExamplePanel", [](SceneObject* o) {
                         // The three components share one object, so the second press removes them
                         // together.
                         o->AddComponent<ZNT::Rater::Example::StandardRater>();
                         auto* example = o->AddComponent<ZNT::Rater::Example::RaterExample>();
                         example->window = o->AddComponent<ZNT::Rater::Example::RaterWindow>();
                       }));

  // Two columns from the top, clear of the top bar; twenty-one rows of 110
  // fit the reference height with room for the button that closes it.
  constexpr float kWidth = 500.0f, kHeight = 100.0f, kStep = 112.0f, kTop = -260.0f;
  // Even indices go left and odd ones right, and the integer division puts a pair on one row:
  // buttons 0 and 1 stand at y -260 and button 2 starts the next row at -372. The 21 buttons fill
  // 11 rows, the last at -260 - 112 * 10 = -1380.
  for (size_t i = 0; i < buttons.size(); ++i) {
    const float x = (i % 2 == 0) ? -260.0f : 260.0f;
    const float y = kTop - kStep * static_cast<float>(i / 2);
    // Just the action is moved out of the entry; its name is still read for the label below.
    SceneObject* b = uibuild::Button(buttons[i].first, panel, {0.5f, 1.0f}, {x, y}, {kWidth, kHeight},
                                     std::move(buttons[i].second), "bttn_blue");
    ButtonLabel(b, buttons[i].first);
  }
  // The panel starts closed. The toggle hangs on the canvas beside it, not inside it, so it can
  // still be pressed while the panel is inactive.
  panel->SetActive(false);

  // Last, so it stays above the open panel and closes it again.
  engine::Ref<SceneObject> panelRef(panel);
  SceneObject* toggle = uibuild::Button("DebugButton", canvasObject, {0.0f, 0.0f}, {90.0f, 300.0f}, {140.0f, 100.0f},
                                        [panelRef] {
                                          if (SceneObject* p = panelRef.get()) p->SetActive(!p->activeSelf());
                                        },
                                        "bttn_blue");
  ButtonLabel(toggle, "DEBUG", 30.0f);
}

void BuildTestAnimationsScene() {
  SceneObject* root = SceneObject::Create("TestAnimationsRoot");
  SceneObject* models = SceneObject::Create("DinoModels", root);
  // The camera below draws just the Dino layer, and TestAnimations::Start passes this object's
  // layer on to the models, so it has to be set here. On a negative result the object keeps the
  // layer it has.
  if (int layer = scene3d::LayerMask::NameToLayer("Dino"); layer >= 0) models->layer = layer;
  auto* test = models->AddComponent<TestAnimations>();
  if (GameAssets* assets = GameAssets::Instance()) test->gameAssets = assets->_gameAssets;
  if (TSV* tables = TSV::Instance()) test->dataTSV = tables->tsvAsset;

  // One camera over the whole row: the row's middle, back as far as the
  // screen's width needs to hold every model of the registry.
  const size_t count = (test->gameAssets ? *test->gameAssets : GameAssets::gameAssets()).dinoAvatarTemplateList.size();
  // Models stand kSpacing apart from x 0, so six of them span 7.0 and have their middle at 3.5;
  // one or none gives 0.
  const float middle = count > 1 ? 0.5f * TestAnimations::kSpacing * static_cast<float>(count - 1) : 0.0f;
  SceneObject* cameraObject = SceneObject::Create("TestCamera", root);
  auto* camera = cameraObject->AddComponent<scene3d::Camera>();
  camera->SetCullingMask({"Dino"});
  camera->backgroundColor = {0.35f, 0.45f, 0.55f, 1.0f};
  // Width over height, held to 1 on a wide screen and set to 1 when the height is zero. A 1080 by
  // 1920 screen gives 0.5625.
  const float aspect = ui::Screen::height() > 0
                           ? std::min(1.0f, static_cast<float>(ui::Screen::width()) / static_cast<float>(ui::Screen::height()))
                           : 1.0f;
  // Half the width seen at distance 1. For a field of view of 60 degrees and aspect 0.5625 it is
  // about 0.325, so a middle of 3.5 plus a margin of 1 puts the camera about 13.9 back.
  const float halfWidth = std::tan(glm::radians(camera->fieldOfView * 0.5f)) * aspect;
  const float distance = (middle + 1.0f) / halfWidth;
  cameraObject->transform().SetPosition({middle, 0.25f * distance, -distance});
  // Aimed under the models, so the row stands in the upper part of the
  // screen, clear of the buttons.
  cameraObject->transform().LookAt({middle, -0.12f * distance, 0.0f});

  SceneObject* canvasObject = ui::CreateUiObject("TestAnimationsCanvas", nullptr);
  canvasObject->AddComponent<ui::Canvas>();
  canvasObject->AddComponent<ui::CanvasScaler>();
  engine::Ref<TestAnimations> self(test);
  struct Row {
    const char* name;  // "Anim" gives "AnimPrev", "AnimNext", "AnimLabel"
    void (TestAnimations::*step)(int);
    engine::Ref<ui::Text> TestAnimations::*label;
    const char* initial;
  };
  // The first texts must agree with the fields TestAnimations starts with, step 0 and item -1,
  // because its Start writes no label.
  const Row rows[] = {{"Anim", &TestAnimations::SetAnim, &TestAnimations::animLabel, "ANIM 0"},
                      {"Head", &TestAnimations::SetHead, &TestAnimations::headLabel, "HEAD -1"},
                      {"Torso", &TestAnimations::SetTorso, &TestAnimations::torsoLabel, "TORSO -1"},
                      {"Legs", &TestAnimations::SetLegs, &TestAnimations::legsLabel, "LEGS -1"},
                      {"Feet", &TestAnimations::SetFeet, &TestAnimations::feetLabel, "FEET -1"}};
  // Rows are measured up from the bottom edge: the first at 600, the fifth at 80.
  constexpr float kRowStep = 130.0f, kFirstRowY = 80.0f + 4 * kRowStep;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    // The method pointer is copied, not reached through r, because the rows array ends with this
    // function while the buttons live on.
    auto stepBy = [self, step = r.step](int by) {
      return [self, step, by] {
        if (TestAnimations* t = self.get()) (t->*step)(by);
      };
    };
    std::string base = r.name;
    SceneObject* prev = uibuild::Button(base + "Prev", canvasObject, {0.5f, 0.0f}, {-330.0f, y}, {160.0f, 110.0f},
                                        stepBy(-1), "bttn_blue");
    ButtonLabel(prev, "<", 48.0f);
    SceneObject* next = uibuild::Button(base + "Next", canvasObject, {0.5f, 0.0f}, {330.0f, y}, {160.0f, 110.0f},
                                        stepBy(+1), "bttn_blue");
    ButtonLabel(next, ">", 48.0f);
    ui::Text* label = uibuild::Label(base + "Label", canvasObject, {0.5f, 0.0f}, {0.0f, y}, {460.0f, 110.0f});
    label->text = r.initial;
    label->fontSize = 44.0f;
    // Without this a step would still change the models, but the label would keep its first text.
    test->*r.label = label;
  }
  SceneObject* back = uibuild::Button("BackButton", canvasObject, {0.0f, 1.0f}, {110.0f, -110.0f}, {150.0f, 150.0f},
                                      [] { SceneManagerHelper::LoadMainMenu(); }, "bttn_back");
  (void)back;
}

}  // namespace

void InstallDeveloperPanels() {
  // The slot goes with the engine, so a game configured later in the same
  // process without the panels gets none.
  static const bool clearsWithTheEngine = [] {
    // The static's initializer runs once per process, so the handler is added once however often
    // this function is called. The handler empties the slot, which is why the assignment below is
    // repeated at each call.
    engine::Engine::OnDestroyed([] { home::Hooks().buildDeveloperPanels = nullptr; });
    return true;
  }();
  (void)clearsWithTheEngine;
  home::Hooks().buildDeveloperPanels = BuildDebugPanel;
  engine::Engine::Get().RegisterScene(kTestAnimationsScene, BuildTestAnimationsScene);
}

}  // namespace devtools
