// A minigame's first-play tutorial, entered from the arcade as a player
// would: the first run freezes under the paged popup and goes on when it
// closes, the next run opens none, and the pause panel's button opens it
// every time and leaves the run paused. A table over the six minigames
// checks what each hands to the popup and that each flag stands alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/PlayerSettings.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/MinigamePopups.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSetUps.h"
#include "home/TutorialControllers.h"
#include "libs/Localization/LocalizationManager.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigamePanels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tutorial/MinigameTutorialController.h"

namespace {

using engine::Time;
using ZNT::Localization::LocalizationManager;
using UI::Popups::PopupMinigameTutorial;

// One minigame as the flow tests enter it.
struct MinigameCase {
  MinigameType type;
  const char* scene;
  const char* tile;  // under the arcade's main panel
  // The middle part of the text and picture ids: the stem jumper and page 1 give
  // tutorial_jumper_1.
  const char* stem;
  // The number of pages the popup must build, and so one more than the taps on Next.
  int pages;
};
constexpr MinigameCase kOrb{MinigameType::ORB, "MinigameOrb", "Minigame2", "jumper", 1};

constexpr const char* kArcade = "HomeCanvas/Screens/Playroom/ArcadePanel/MainPanel/";
constexpr const char* kCanvas = "MinigameCanvas/";

bool InScene(const char* name) { return engine::Engine::Get().activeScene().name == name; }

// The popup counts as open only while it is active in the scene. Null therefore covers no popup,
// one of another type and one that is hidden, which lets the tests use it both to wait for the
// popup and to prove that there is none.
PopupMinigameTutorial* OpenTutorialPopup() {
  auto* popup = scenario::ActivePopupAs<PopupMinigameTutorial>();
  return popup && popup->gameObject().activeInHierarchy() ? popup : nullptr;
}

class MinigameTutorial : public ::testing::Test {
 protected:
  // The main tutorial is behind the player, no minigame has been played.
  void BootHome() {
    h.Configure();
    // Stored and saved after Configure and before Boot, so that the home already finds the main
    // tutorial finished when it comes up.
    PlayerSettings::MainTutorialStep(Tutorial::kMainTutorialFinishedStep);
    PlayerSettings::Save();
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(scenario::HomeUp, 30, "MainMenu"));
    // Entering a minigame looks for an opponent, so the leagues, the connection and a write token
    // must all be there first. The singletons may still be null while this is polled.
    ASSERT_TRUE(h.RunUntilReal(
        [] {
          LeagueManager* l = LeagueManager::Instance();
          FirestoreManager* f = FirestoreManager::Instance();
          return l && l->IsInitialized && f && f->ConnectedToFirestore && !f->writeToken().empty();
        },
        60, "leagues and the cloud ready"));
    h.Step(3);
  }

  // From the tile (the playroom's arcade opened on the way, unless it shows)
  // to the tap on the entry's Continue, once an opponent is found.
  void Enter(const MinigameCase& c) {
    // After a run the home may come back with the arcade already showing, and the tile can then be
    // tapped at once. Being found is not enough, as the tile can exist under a panel that is
    // switched off.
    if (!ui::FindByPath(std::string(kArcade) + c.tile) ||
        !ui::FindByPath(std::string(kArcade) + c.tile)->activeInHierarchy()) {
      ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
      ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
    }
    ASSERT_TRUE(h.Tap(std::string(kArcade) + c.tile));
    ASSERT_TRUE(h.RunUntil([&c] { return InScene(c.scene); }, 600, c.scene));
    const std::string cont = std::string(kCanvas) + "EntryPanel/ContinueButton";
    // The button becomes clickable when an opponent is found; until the panel exists the condition
    // is simply false.
    ASSERT_TRUE(h.RunUntilReal(
        [&cont] {
          engine::SceneObject* o = ui::FindByPath(cont);
          auto* b = o ? o->GetComponent<ui::Button>() : nullptr;
          return b && b->interactable;
        },
        30, "an opponent found"));
    // Lets the searching overlay fade before the tap, which would otherwise risk landing on it.
    h.StepSeconds(0.6);
    ASSERT_TRUE(h.Tap(cont));
  }

  // The open popup shows the minigame's pages; the player pages through
  // them and closes it.
  void PageThroughAndClose(const MinigameCase& c) {
    PopupMinigameTutorial* popup = OpenTutorialPopup();
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* pages = popup->tutorialStepHolder.get();
    ASSERT_EQ(pages->childCount(), static_cast<size_t>(c.pages));
    // All pages exist from the start, so their texts are read without turning them. The index
    // counts from 0 and the id from 1: index 0 of the stem bow is tutorial_bow_1.
    for (int p = 0; p < c.pages; ++p) {
      const std::string id = fmt::format("tutorial_{0}_{1}", c.stem, p + 1);
      const std::string text = pages->children()[static_cast<size_t>(p)]->GetComponentInChildren<ui::Text>(true)->text;
      EXPECT_EQ(text, LocalizationManager::GetText(id)) << id;
      // The comparison above would also pass if the lookup handed the id back for a missing entry,
      // so the text must differ from its id.
      EXPECT_NE(text, id) << "the language file has the page";
    }
    // Taken from the open popup itself, so the button paths do not depend on where the popup was
    // put in the scene.
    const std::string path = ui::PathOf(&popup->gameObject());
    // Starts at 1 because the first page already shows: three pages take two taps, and a single
    // page takes none.
    for (int p = 1; p < c.pages; ++p) {
      ASSERT_TRUE(h.Tap(path + "/NextButton"));
      h.StepSeconds(0.5);
      EXPECT_EQ(popup->_currentStep, p);
    }
    EXPECT_EQ(Time::timeScale(), 0.0f) << "frozen while it is read";
    ASSERT_TRUE(h.Tap(path + "/CloseButton"));
    h.Step(2);
    EXPECT_EQ(OpenTutorialPopup(), nullptr);
  }

  void FirstRunShowsThePagesAndTheNextRunNone(const MinigameCase& c) {
    ASSERT_NO_FATAL_FAILURE(BootHome());
    const std::string key = PlayerSettings::MinigameTutorialKey(c.type);
    // The flag must be unset at the start, or no popup would come and the wait for it would fail
    // for the wrong reason.
    ASSERT_TRUE(PlayerSettings::ShouldShowMinigameTutorial(c.type));
    // What the preference store held when the popup was being filled: the
    // page pictures are sized as it opens.
    bool flushedFirst = false;
    int flagAtOpen = 0;
    auto size = PopupMinigameTutorial::spriteNativeSize;
    // This hook is called while the popup is being filled, which makes it a place to look at the
    // preferences at that very moment. The former hook is captured by value and still answers. The
    // results are captured by reference, so the hook must not outlive this function.
    PopupMinigameTutorial::spriteNativeSize = [&, size](const std::string& sprite) {
      // Nothing pending means that the flag has been flushed and would survive if the game were
      // closed during the tutorial.
      flushedFirst = !storage::PreferenceStore::HasPendingChanges();
      flagAtOpen = PlayerSettings::LoadInt(key, 0);
      return size ? size(sprite) : std::nullopt;
    };
    ASSERT_NO_FATAL_FAILURE(Enter(c));
    ASSERT_TRUE(h.RunUntil([] { return OpenTutorialPopup() != nullptr; }, 120, "the first-play popup"));
    // Put back as soon as the popup is open, before the checks that can leave the function early.
    PopupMinigameTutorial::spriteNativeSize = size;
    EXPECT_EQ(flagAtOpen, 1);
    EXPECT_TRUE(flushedFirst) << "stored and flushed before the popup opens";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Gives a popup that closes by itself the time to do so; the harness steps on although the
    // game's time is frozen.
    h.StepSeconds(1.0);
    EXPECT_NE(OpenTutorialPopup(), nullptr) << "no time-out";
    ASSERT_NO_FATAL_FAILURE(PageThroughAndClose(c));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the run goes on";

    // Leave by the pause panel's exit, and play again.
    ASSERT_TRUE(h.Tap(std::string(kCanvas) + "GameplayPanel/PauseButton"));
    ASSERT_TRUE(h.Tap(std::string(kCanvas) + "PausePanel/ExitButton"));
    ASSERT_TRUE(h.RunUntil(scenario::HomeUp, 600, "the home again"));
    h.StepSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(Enter(c));
    // A popup that came late would show up within this second, so its absence means something.
    h.StepSeconds(1.0);
    EXPECT_EQ(OpenTutorialPopup(), nullptr) << "seen once is enough";
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }

  void ThePauseButtonOpensItEveryTimeAndKeepsThePause(const MinigameCase& c) {
    // Done before the boot, so that the first run opens no tutorial and every popup seen below
    // comes from the pause button.
    h.PutTutorialsBehind();
    ASSERT_NO_FATAL_FAILURE(BootHome());
    ASSERT_NO_FATAL_FAILURE(Enter(c));
    h.StepSeconds(1.0);
    ASSERT_EQ(OpenTutorialPopup(), nullptr);
    ASSERT_TRUE(h.Tap(std::string(kCanvas) + "GameplayPanel/PauseButton"));
    // Twice, because a button that worked a single time would pass one round.
    for (int time = 0; time < 2; ++time) {
      SCOPED_TRACE(time);
      ASSERT_TRUE(h.Tap(std::string(kCanvas) + "PausePanel/TutorialButton"));
      ASSERT_TRUE(h.RunUntil([] { return OpenTutorialPopup() != nullptr; }, 60, "the tutorial popup"));
      ASSERT_NO_FATAL_FAILURE(PageThroughAndClose(c));
      // Closing must give back the time scale from before the popup, here 0. Setting it to 1 would
      // let the run go on behind the pause panel.
      EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused behind the pause panel";
      EXPECT_TRUE(ui::FindByPath(std::string(kCanvas) + "PausePanel")->activeSelf());
    }
    ASSERT_TRUE(h.Tap(std::string(kCanvas) + "PausePanel/ContinueButton"));
    h.Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }

  harness::GameHarness h;
};

constexpr MinigameCase kKnives{MinigameType::KNIVES, "MinigameKnives", "Minigame5", "bow", 2};
constexpr MinigameCase kMatch{MinigameType::MATCH, "MinigameMatch", "Minigame1", "match", 3};
constexpr MinigameCase kRiser{MinigameType::RISE, "MinigameRise", "Minigame3", "rafter", 2};

TEST_F(MinigameTutorial, TheMatchGameAndTheRisersFirstRunsShowTheirPagesAndTheNextRunsNone) {
  FirstRunShowsThePagesAndTheNextRunNone(kMatch);
  FirstRunShowsThePagesAndTheNextRunNone(kRiser);
}

TEST_F(MinigameTutorial, TheKnifeThrowsFirstRunShowsItsTwoPagesAndTheNextRunNone) {
  FirstRunShowsThePagesAndTheNextRunNone(kKnives);
}

TEST_F(MinigameTutorial, TheKnifeThrowsPauseButtonOpensItEveryTimeAndKeepsThePause) {
  ThePauseButtonOpensItEveryTimeAndKeepsThePause(kKnives);
}

TEST_F(MinigameTutorial, TheOrbsFirstRunShowsItsPageAndTheNextRunNone) { FirstRunShowsThePagesAndTheNextRunNone(kOrb); }

TEST_F(MinigameTutorial, TheOrbsPauseButtonOpensItEveryTimeAndKeepsThePause) {
  ThePauseButtonOpensItEveryTimeAndKeepsThePause(kOrb);
}

// The paged popup as the factory is asked for it, recorded.
class RecordingTutorialPopup : public hometest::TestPopup, public UI::Popups::PopupMinigameTutorialSetUp {
 public:
  struct Asked {
    std::string stem;
    std::vector<std::string> sprites;
    int pages = 0;
  };
  // Static, because the engine creates the popup from the template and the test never holds the
  // object itself. The records outlive the popups, so the test empties the list before each row.
  static std::vector<Asked>& asked() {
    static std::vector<Asked> a;
    return a;
  }
  static void Register() {
    // Takes the name of the tutorial popup's template, so a request for that popup builds the
    // recording one.
    engine::Engine::Get().RegisterTemplate("PopupMinigameTutorial",
                                           [](engine::SceneObject& root) { root.AddComponent<RecordingTutorialPopup>(); });
  }
  // Besides recording, it shows itself as a real popup would, so that the test can find it as the
  // active one and close it with a tap.
  void Init(const std::string& stem, const std::vector<std::string>& sprites, int pages) override {
    asked().push_back({stem, sprites, pages});
    Show("minigame tutorial");
  }
};

TEST_F(MinigameTutorial, EachMinigameHandsItsStemAndPagesAndSetsOnlyItsFlag) {
  ASSERT_NO_FATAL_FAILURE(BootHome());
  RecordingTutorialPopup::Register();
  struct Row {
    MinigameType type;
    const char* stem;
    int pages;
  };
  // The order matters: the rows are played from top to bottom and the flags are never reset, which
  // the comparison of the two indexes below depends on.
  const Row rows[] = {{MinigameType::SUBWAY, "rush", 3}, {MinigameType::MATCH, "match", 3},
                      {MinigameType::ORB, "jumper", 1},  {MinigameType::RISE, "rafter", 2},
                      {MinigameType::BATTLE, "arena", 5}, {MinigameType::KNIVES, "bow", 2}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.stem);
    RecordingTutorialPopup::asked().clear();
    // Set-up: the first-play tutorial as a manager starts it, at home.
    engine::SceneObject* object = engine::Instantiate("TutorialMinigame");
    object->GetComponent<Minigame::MinigameTutorialPort>()->Init(r.type);
    // Checked without a step in between: Init has to ask for the popup before it returns, and once
    // only.
    ASSERT_EQ(RecordingTutorialPopup::asked().size(), 1u);
    const auto& asked = RecordingTutorialPopup::asked().front();
    EXPECT_EQ(asked.stem, r.stem);
    EXPECT_EQ(asked.pages, r.pages);
    std::vector<std::string> pictures;
    // The pictures are numbered as the texts are, from 1 up to the number of pages.
    for (int p = 1; p <= r.pages; ++p) pictures.push_back(fmt::format("tutorial_{0}_{1}", r.stem, p));
    EXPECT_EQ(asked.sprites, pictures) << "one picture per page";
    // After row i the flags of rows 0 to i are set and the later ones are not. At i = 1, the first
    // two minigames no longer ask for their tutorial and the other four still do.
    for (size_t j = 0; j < std::size(rows); ++j)
      EXPECT_EQ(PlayerSettings::ShouldShowMinigameTutorial(rows[j].type), j > i) << rows[j].stem;
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Closing the popup is what lets time run again, and the next row needs it closed to find its
    // own popup.
    ASSERT_TRUE(scenario::TapToClose(h, *UI::Popups::PopupManager::Instance()->ActivePopup()));
    h.Step(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
  EXPECT_GE(PlayerSettings::MainTutorialStep(), Tutorial::kMainTutorialFinishedStep)
      << "the main tutorial's progress is its own";

  // A scene that names no minigame (its pause panel left at NONE) shows
  // nothing, writes no flag and leaves the run as it is.
  RecordingTutorialPopup::asked().clear();
  engine::SceneObject* none = engine::Instantiate("TutorialMinigame");
  none->GetComponent<Minigame::MinigameTutorialPort>()->Init(MinigameType::NONE);
  h.Step();
  EXPECT_TRUE(RecordingTutorialPopup::asked().empty());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Asks for the key and not for its value, so that even a stored 0 would count as written.
  EXPECT_FALSE(storage::PreferenceStore::HasKey(PlayerSettings::MinigameTutorialKey(MinigameType::NONE)));
  // The search includes objects that are switched off, so the controller must be gone and not just
  // hidden.
  EXPECT_EQ(engine::FindObjectOfType<Tutorial::MinigameTutorialController>(true), nullptr)
      << "gone with nothing to show";
}

}  // namespace
