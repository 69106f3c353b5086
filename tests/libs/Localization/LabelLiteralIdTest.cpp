// A label switched to another id by a string literal: the literal is an id,
// never the "clear the explicit text" flag.
#include "libs/Localization/Labels.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "tests/libs/Localization/LocalizationFixture.h"

using namespace ZNT::Localization;

TEST_F(LocalizationFixture, ALiteralIdShowsThatIdsTextOnTheLabelAndThroughItsInterface) {
  engine::Ref<LocalizedLabel> label;
  engine::Engine::Get().RegisterScene("Menu", [&] {
    auto* o = engine::SceneObject::Create("Title", engine::SceneObject::Create("Canvas"));
    auto* text = o->AddComponent<ui::Text>();
    label = o->AddComponent<LocalizedLabel>();
    label->display = text;
    label->localizationId = "hello";
  });
  engine::Engine::Get().LoadSceneImmediate("Menu");
  Step();
  ASSERT_EQ(label->text(), "Hello");

  label->RefreshExplicit("custom");
  label->Refresh("title");
  EXPECT_EQ(label->localizationId, "title");
  EXPECT_EQ(label->text(), "Title");

  ILocalizedLabel* asInterface = label.get();
  asInterface->RefreshExplicit("custom");
  asInterface->Refresh("hello");
  EXPECT_EQ(label->localizationId, "hello");
  EXPECT_EQ(label->text(), "Hello");
}
