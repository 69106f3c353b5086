/*
 * Checks that label components in a scene show the text, font and size of the current language,
 * and that collections print in a readable form. The label tests register a scene, load it and
 * call Step() so that active labels start before their text is read. Once labels are showing, a
 * language change takes two calls: SwitchTo loads the language and ForceRefreshLabels applies it
 * to the labels. Warnings are read from the log capture the fixture holds.
 */
#include "libs/Localization/Labels.h"
#include "libs/Localization/PrintableExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "tests/libs/Localization/LocalizationFixture.h"

using namespace ZNT::Localization;

namespace {
// The scene callbacks call this, so the display, id and sizes are in place before the Step() that
// first shows the text.
template <class L>
L* MakeLabel(engine::SceneObject* parent, const std::string& name, const std::string& id, float referenceSize = 40) {
  auto* o = engine::SceneObject::Create(name, parent);
  auto* text = o->AddComponent<ui::Text>();
  // Display and label start from the same size, so the English entries leave it alone (40 stays
  // 40) and a change can only come from a size factor.
  text->fontSize = referenceSize;
  auto* label = o->AddComponent<L>();
  label->display = text;
  label->localizationId = id;
  label->referenceSize = referenceSize;
  return label;
}
}  // namespace

TEST_F(LocalizationFixture, ALanguageSwitchRefreshesEveryLabelOfTheSceneInactiveOnesIncluded) {
  engine::Ref<LocalizedLabel> plain, hidden;
  engine::Ref<RichTextLocalizedLabel> rich;
  engine::Ref<TMLocalizedLabel> mesh;
  engine::Engine::Get().RegisterScene("Menu", [&] {
    auto* canvas = engine::SceneObject::Create("Canvas");
    plain = MakeLabel<LocalizedLabel>(canvas, "Hello", "hello");
    rich = MakeLabel<RichTextLocalizedLabel>(canvas, "Rich", "greet");
    rich->localizationParams = {"Ann", "Bo"};
    auto* panel = engine::SceneObject::Create("Closed", canvas);
    hidden = MakeLabel<LocalizedLabel>(panel, "Title", "title");
    // Only the parent is switched off, so the label is inactive through its panel and not by its
    // own setting.
    panel->SetActive(false);
    // A text mesh label without a display only keeps its state.
    mesh = engine::SceneObject::Create("Mesh", canvas)->AddComponent<TMLocalizedLabel>();
    mesh->localizationId = "title";
  });
  engine::Engine::Get().LoadSceneImmediate("Menu");
  Step();
  EXPECT_EQ(plain->text(), "Hello");
  EXPECT_EQ(plain->display->font, "MainFont");
  EXPECT_EQ(plain->display->fontSize, 40);
  EXPECT_EQ(rich->text(), "Hi Ann and Bo");
  EXPECT_EQ(rich->display->font, "Fonts/rich-en");
  EXPECT_EQ(hidden->text(), "");  // never started
  // The four are the plain, the rich, the hidden and the mesh label: neither an inactive parent
  // nor a lacking display takes a label out of the search.
  EXPECT_EQ(LocalizationUtils::GetAllSceneFontLabels().size(), 4u);
  EXPECT_EQ(LocalizationUtils::GetAllSceneLocalizedLabels().size(), 4u);

  LocalizationManager::SwitchTo("de");
  LocalizationManager::ForceRefreshLabels();
  EXPECT_EQ(plain->text(), "Hallo");
  EXPECT_EQ(plain->display->fontSize, 20);       // size factor 0.5 of the reference 40
  EXPECT_EQ(plain->display->font, "Arial.ttf");  // German's device font is missing
  EXPECT_EQ(rich->text(), "Hallo Ann und Bo");
  EXPECT_EQ(rich->display->font, "Fonts/rich-en");  // the keeper holds no German font: kept
  EXPECT_EQ(hidden->text(), "Titel");
  // The check takes the size factor into account: the display's 20 matches the reference 40
  // because 40 * 0.5 = 20.
  EXPECT_TRUE(plain->IsReferenceSizeMatched());

  LocalizationManager::SwitchTo("en");
  LocalizationManager::ForceRefreshLabels();
  EXPECT_EQ(plain->text(), "Hello");
  EXPECT_EQ(plain->display->fontSize, 40);  // sizes never compound
  EXPECT_EQ(plain->display->font, "MainFont");
}

TEST_F(LocalizationFixture, ExplicitTextParametersAndTheLabelWarnings) {
  engine::Ref<LocalizedLabel> label, unset;
  engine::Engine::Get().RegisterScene("Menu", [&] {
    auto* canvas = engine::SceneObject::Create("Canvas");
    label = MakeLabel<LocalizedLabel>(canvas, "Counter", "count");
    unset = MakeLabel<LocalizedLabel>(canvas, "Unset", "");
  });
  engine::Engine::Get().LoadSceneImmediate("Menu");
  Step();
  EXPECT_EQ(label->text(), "{0} left");
  // The path in the warning is the scene name followed by the object names from the root down.
  EXPECT_TRUE(log.Contains("[LocalizedLabel] Unset localization id at: Menu/Canvas/Unset"));

  label->RefreshParams({"5"});
  EXPECT_EQ(label->text(), "5 left");

  // Code-set text survives a language switch until an id or parameter call.
  label->RefreshExplicit("custom");
  LocalizationManager::SwitchTo("de");
  LocalizationManager::ForceRefreshLabels();
  EXPECT_EQ(label->text(), "custom");
  // The id "count" was kept beneath the explicit text, so new parameters bring back the entry, now
  // in German.
  label->RefreshParams({"7"});
  EXPECT_EQ(label->text(), "noch 7");

  // The German text needs argument {2}, but two arguments only fill {0} and {1}. The label shows a
  // placeholder and the log names the text, the arguments and the label.
  label->Refresh("three", {"a", "b"});
  EXPECT_EQ(label->text(), "#FOARGH");
  EXPECT_TRUE(log.Contains(
      "[LocalizedLabel] Couldnt format ({0}, {1} und {2}) with { a, b } at (Menu/Canvas/Counter) -> Index (zero "
      "based) must be greater than or equal to zero and less than the size of the argument list."));

  label->Refresh(std::string("nope"));
  EXPECT_EQ(label->text(), "#ARGH");
  EXPECT_TRUE(log.Contains("[LocalizedLabel] Couldnt find id (nope) at (Menu/Canvas/Counter)"));

  // The reference size follows a designer's change of the display size.
  label->Refresh(std::string("hello"));
  // German is still current, so "hello" expects 40 * 0.5 = 20 and 30 is a mismatch. Matching works
  // backwards through the factor: 30 / 0.5 = 60.
  label->display->fontSize = 30;
  EXPECT_FALSE(label->IsReferenceSizeMatched());
  label->MatchReferenceSizeToCurrent();
  EXPECT_EQ(label->referenceSize, 60);
}

// The container flag governs the size step of a refresh; the font's
// auto-sizing governs the two reference-size checks.
TEST_F(LocalizationFixture, RichTextSizeStepFollowsTheContainerAndTheChecksFollowTheFont) {
  engine::Ref<RichTextLocalizedLabel> container, font;
  engine::Engine::Get().RegisterScene("Menu", [&] {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    container = MakeLabel<RichTextLocalizedLabel>(canvas, "Container", "hello", 40);
    container->display->autoSizeTextContainer = true;
    font = MakeLabel<RichTextLocalizedLabel>(canvas, "Font", "hello", 40);
    font->display->enableAutoSizing = true;
  });
  engine::Engine::Get().LoadSceneImmediate("Menu");
  // The switch comes before the labels start, so they show German from the outset and no forced
  // refresh is needed.
  LocalizationManager::SwitchTo("de");  // "hello" has the size factor 0.5 there
  Step();

  EXPECT_EQ(container->text(), "Hallo");
  EXPECT_EQ(container->display->fontSize, 40);  // kept
  // For a container the factor stays out of the check: 40 is compared with 40. In the same way 30
  // is stored below as 30, where dividing by 0.5 would have given 60.
  EXPECT_TRUE(container->IsReferenceSizeMatched());
  container->display->fontSize = 30;
  EXPECT_FALSE(container->IsReferenceSizeMatched());  // compared as usual
  container->MatchReferenceSizeToCurrent();
  EXPECT_EQ(container->referenceSize, 30);

  EXPECT_EQ(font->text(), "Hallo");
  EXPECT_EQ(font->display->fontSize, 20);  // scaled by the entry
  font->display->fontSize = 33;            // the font fitted itself
  // 33 is not the expected 40 * 0.5 = 20, yet it counts as matched because an auto-sized font
  // picks its own size. Storing it would turn a passing fit into the reference.
  EXPECT_TRUE(font->IsReferenceSizeMatched());
  font->MatchReferenceSizeToCurrent();
  EXPECT_EQ(font->referenceSize, 40);  // left alone

  // Asserted first so that the warning found below must come from the Refresh call between the two
  // checks.
  EXPECT_FALSE(log.Contains("[RichTextLocalizedLabel] Couldnt find id (x) at (Menu/Canvas/Font)"));
  font->Refresh(std::string("x"));
  EXPECT_TRUE(log.Contains("[RichTextLocalizedLabel] Couldnt find id (x) at (Menu/Canvas/Font)"));
}

TEST(PrintableExtensionsTest, CollectionsPrintInBothDirections) {
  using P = Extensions::Printables::PrintableExtensions;
  const std::vector<std::string> two = {"a", "b"};
  const std::vector<int> none;
  const std::vector<int>* absent = nullptr;
  const std::vector<const char*> withNull = {"x", nullptr};
  EXPECT_EQ(P::ToPrintableString(two), "{ a, b }");
  // Vertical printing gives each element its own line, indented by two spaces, with a comma after
  // all but the last.
  EXPECT_EQ(P::ToPrintableString(two, P::PrintDir::Vertical), "{\n  a,\n  b\n}");
  EXPECT_EQ(P::ToPrintableString(none), "{}");
  // A missing collection reads differently from an empty one, so a log shows which of the two it
  // was.
  EXPECT_EQ(P::ToPrintableString(absent), "<nullCollection>");
  EXPECT_EQ(P::ToPrintableString(withNull), "{ x, null }");
  // The function is applied to each element before printing.
  EXPECT_EQ(P::ToPrintableString(std::vector<int>{1, 2}, [](int v) { return v * 10; }), "{ 10, 20 }");
}
