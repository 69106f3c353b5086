// The minigame popups and the home's button motion in the running game: the
// paged tutorial, the loading cover's texts, press feedback while the game
// is halted, and the back key on back buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "home/shell/ButtonAnimations.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/MinigamePopups.h"
#include "home/popups/PopupManager.h"
#include "home/shell/RoomScreens.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiFind.h"
#include "platform/ui/Reach.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using UI::Popups::PopupManager;

namespace {

void BootToHome(harness::GameHarness& h) { scenario::BootToHome(h, 1.0); }

template <class T>
T* Open() {
  return scenario::ActivePopupAs<T>();
}

// Reads the first text under each page, pages that are switched off included, so the whole
// tutorial can be checked without turning it. The result keeps the order of the pages, and a page
// without a text would be a null dereference here.
std::vector<std::string> PageTexts(UI::Popups::PopupMinigameTutorial& popup) {
  std::vector<std::string> texts;
  for (engine::SceneObject* page : popup.tutorialStepHolder->children())
    texts.push_back(page->GetComponentInChildren<ui::Text>(true)->text);
  return texts;
}

// Looks at the button's own switch and not at its parents; a reference that is not set counts as
// hidden.
bool Shows(const engine::Ref<ui::Button>& b) { return b && b->gameObject().activeSelf(); }

}  // namespace

TEST(MinigameTutorialPopup, ThreePagesTurnByButtonsAndTheLastHidesNext) {
  harness::GameHarness h;
  BootToHome(h);
  // Two pictures for three pages, so that the last page is built without one.
  MenuPopupController::Instance()->ShowPopupMinigameTutorial("match", {"tut_a", "tut_b"}, 3);
  h.Step(3);
  auto* popup = Open<UI::Popups::PopupMinigameTutorial>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->tutorialStepHolder->childCount(), 3u);
  EXPECT_EQ(popup->pageHolder->childCount(), 3u);
  const std::vector<std::string> texts = PageTexts(*popup);
  // The text ids count from 1 and the vector from 0, so texts[0] belongs to tutorial_match_1.
  EXPECT_EQ(texts[0], "Tap a group of two or more tiles of the same colour.") << "tutorial_match_1";
  // The third page has no picture of its own: the template's stays.
  auto* third = popup->tutorialStepHolder->children()[2]->GetComponentInChildren<ui::Image>(true);
  EXPECT_TRUE(third->sprite.empty());
  EXPECT_EQ(popup->tutorialStepHolder->children()[1]->GetComponentInChildren<ui::Image>(true)->sprite, "tut_b");

  EXPECT_FALSE(Shows(popup->bttnPreviousStep));
  EXPECT_TRUE(Shows(popup->bttnNextStep));
  // From step 0, two taps lead to step 2, the last of three pages, which is where the next button
  // goes away.
  ASSERT_TRUE(h.Tap(&popup->bttnNextStep->gameObject()));
  ASSERT_TRUE(h.Tap(&popup->bttnNextStep->gameObject()));
  h.Step(2);
  // The popup's step and the carousel's page are two separate values and have to agree after a
  // turn in either direction.
  EXPECT_EQ(popup->_currentStep, 2);
  EXPECT_EQ(popup->_itemView->currentPage(), 2);
  EXPECT_TRUE(Shows(popup->bttnPreviousStep));
  EXPECT_FALSE(Shows(popup->bttnNextStep));
  // The first child of a page mark is its lit state: on for the page that shows, off for the first
  // page, which was left.
  EXPECT_TRUE(popup->pageHolder->children()[2]->children().front()->activeSelf());
  EXPECT_FALSE(popup->pageHolder->children()[0]->children().front()->activeSelf());
  ASSERT_TRUE(h.Tap(&popup->bttnPreviousStep->gameObject()));
  h.StepSeconds(1.0);  // the carousel settles on the page
  EXPECT_EQ(popup->_currentStep, 1);
  EXPECT_EQ(popup->_itemView->currentPage(), 1);
  // The first popup has to be gone before the next is asked for, as Open looks at whichever popup
  // is active.
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  h.Step(2);

  // A single page is the first and the last at once, so neither button has anywhere to lead. The
  // empty picture list must be accepted too.
  MenuPopupController::Instance()->ShowPopupMinigameTutorial("match", {}, 1);
  h.Step(3);
  popup = Open<UI::Popups::PopupMinigameTutorial>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->tutorialStepHolder->childCount(), 1u);
  EXPECT_FALSE(Shows(popup->bttnPreviousStep));
  EXPECT_FALSE(Shows(popup->bttnNextStep));
}

TEST(ArcadeLoadingPopup, ShowsTheDinoAndTheBestScoreWhileTheDotsTurn) {
  harness::GameHarness h;
  BootToHome(h);
  // Gives a score for MATCH and 0 for the rest, so a popup that passed on another type would show
  // 0 and not 12 345.
  home::Hooks().playerBestScore = [](MinigameType type) { return type == MinigameType::MATCH ? 12345 : 0; };
  MenuPopupController::Instance()->ShowPopupArcadeloading(MinigameType::MATCH);
  h.Step(2);
  auto* popup = Open<UI::Popups::PopupArcadeLoading>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->playerBestScoreLabel->text, "12 345");
  // Dots and spaces together fill six characters: three dots and three spaces here, four dots and
  // two spaces half a second later. The text keeps its length while the dots turn, and the
  // comparison includes the trailing spaces.
  EXPECT_EQ(popup->loadingLabel->text, "Searching for an opponent...   ");
  h.StepSeconds(0.52);
  EXPECT_EQ(popup->loadingLabel->text, "Searching for an opponent....  ");
  // The box is measured against the popup's own width and not against a fixed number, so the check
  // holds at any window size.
  EXPECT_EQ(popup->playerBox->rect().width, ui::RectTransform::Of(&popup->gameObject())->rect().width / 2.0f);
  // The hook is reached through a global accessor and would stay in place for the tests that
  // follow.
  home::Hooks().playerBestScore = nullptr;
}

TEST(ButtonMotion, PressFeedbackRunsWhileTheGameIsHaltedButTheDecorationButtonWaits) {
  harness::GameHarness h;
  BootToHome(h);
  engine::SceneObject* kitchenButton = Engine::Get().FindObject("HomeCanvas/BottomMenu/KitchenButton");
  engine::SceneObject* adjust = Engine::Get().FindObject("HomeCanvas/AdjustmentButton");
  ASSERT_NE(kitchenButton, nullptr);
  ASSERT_NE(adjust, nullptr);
  // The button has to be at full size before time is halted; the check after the press compares
  // with the same 1.0 and would mean nothing if the button were still growing.
  EXPECT_FLOAT_EQ(adjust->transform().localScale().x, 1.0f) << "the decoration button has grown in";
  // Halts scaled time. The harness goes on stepping frames, so motion that runs on unscaled time
  // still moves.
  engine::Time::SetTimeScale(0.0f);
  for (engine::SceneObject* button : {kitchenButton, adjust}) {
    const ui::Reach finger = ui::TapReach(button);
    ASSERT_TRUE(finger) << finger.why;
    // Pressed and held, with no release: a whole tap would let the button spring back and would
    // click it as well.
    ui::Input::PointerDown(finger.point);
    h.StepSeconds(0.2);
  }
  // The kitchen button shrinks to nine tenths and is still there although the finger has since
  // gone down on the second button, because nothing has released it.
  EXPECT_NEAR(kitchenButton->transform().localScale().x, 0.9f, 1e-3);
  EXPECT_FLOAT_EQ(adjust->transform().localScale().x, 1.0f) << "scaled time stands still";
  // The time scale is global, so it is set back for the tests that follow.
  engine::Time::SetTimeScale(1.0f);
}

TEST(ButtonMotion, TheBackKeyClicksTheVisibleBackButtonOnlyWhenNoPopupIsOpen) {
  harness::GameHarness h;
  BootToHome(h);
  MenuController::Instance()->OpenPlayroomScreen();
  h.StepSeconds(0.5);
  // The controller hands out the screen by a more general type; the cast gives access to the
  // arcade's own members.
  auto* playroom = dynamic_cast<UI::Screens::PlayroomScreen*>(MenuController::Instance()->playroomScreen.get());
  ASSERT_NE(playroom, nullptr);
  playroom->OpenArcadePanel();
  h.StepSeconds(0.5);
  ASSERT_TRUE(playroom->arcadeActive());
  auto* back = playroom->arcadeMainPanel->Find("BackButton")->GetComponent<UI::Animations::BttnBackAnimation>();
  ASSERT_NE(back, nullptr);
  // With this flag off the button ignores the back key while a popup is open, which is what the
  // next steps rely on.
  EXPECT_FALSE(back->worksWhenPopupActive);

  MenuPopupController::Instance()->ShowPopupBattleInfo();
  h.Step(2);
  ASSERT_TRUE(PopupManager::Instance()->IsPopupActive());
  ui::Input::BackKey();
  h.Step(2);
  EXPECT_TRUE(playroom->arcadeActive()) << "a popup is open";
  // The back key did not reach the arcade, and the popup is closed by a tap. Left open, it would
  // hold back the second key press as well.
  ASSERT_TRUE(scenario::TapToClose(h, *Open<UI::Popups::PopupBattleInfo>()));
  h.Step(2);

  ui::Input::BackKey();
  h.Step(2);
  EXPECT_FALSE(playroom->arcadeActive());
  // One press must do one thing: after closing the arcade it must not bring up a popup as well.
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive()) << "the back key closed the arcade, not the game";
}
