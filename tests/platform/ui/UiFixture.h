/*
 * Gives UI tests a running engine with a portrait screen and one root canvas, plus short helpers
 * that build rects and images under it. SetUp has to finish before a test uses canvasObject, which
 * is null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/support/SteppedEngineTest.h"

// A stepped engine with the UI hooks and a 1080x1920 overlay canvas.
struct UiFixture : testsupport::SteppedEngineTest {
  engine::SceneObject* canvasObject = nullptr;
  ui::Canvas* canvas = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    ui::Screen::SetSize(1080, 1920);
    canvasObject = ui::CreateUiObject("Canvas", nullptr);
    canvas = canvasObject->AddComponent<ui::Canvas>();
  }
  // A rect under parent: centred anchors unless given.
  static ui::RectTransform* Rect(const char* name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size,
                                 glm::vec2 pivot = {0.5f, 0.5f}) {
    auto* o = ui::CreateUiObject(name, parent);
    auto* rt = o->GetComponent<ui::RectTransform>();
    // Counts from the parent's centre by default: {0, 0} on the canvas is 540,960 on the screen.
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    rt->SetPivot(pivot);
    return rt;
  }
  static ui::Image* Img(ui::RectTransform* rt) { return rt->gameObject().AddComponent<ui::Image>(); }
};
