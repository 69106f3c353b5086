// The warning, new-version and rating popups in the running game: the back
// key's quit question, the new-version notice from the bucket's file (a bad
// address, a good one, a file that is not JSON), and the rating answers
// reaching the app rater's slots.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "backend/EmbeddedBackend.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/StartupHooks.h"
#include "home/shell/HomeHooks.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupNewAppVersion.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using UI::Popups::PopupManager;

namespace {

// Runs the whole game in a test harness and answers its popups through keys and taps, then reads
// labels, log lines, opened addresses and hook counters. Tests of the start-up notice call
// Configure, put the bucket's file on the embedded server and only then Boot, so that start-up
// finds the file. The others boot to the home screen and call MenuPopupController or press the
// back key. Open gives the popup now showing and TapChild presses one of its buttons; frames are
// stepped in between to let popups open and close.
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }
void BootToHome(harness::GameHarness& h) { scenario::BootToHome(h, 0.5); }

// Gives null when no popup of type T is active, so the same call serves as a wait condition, as a
// lookup and as proof that nothing was shown.
template <class T>
T* Open() {
  return scenario::ActivePopupAs<T>();
}

// The path is relative to the popup's own object. A fatal assertion here ends only this helper,
// not the test that called it, so the test's next checks still run.
void TapChild(harness::GameHarness& h, engine::Component* popup, const char* path) {
  ASSERT_NE(popup, nullptr);
  engine::SceneObject* object = popup->gameObject().Find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_TRUE(h.Tap(object)) << path;
}

constexpr const char* kNewVersionFile = "/configs_global/pet_1.0v1_new_app_version_popup_config.txt";

// A complete, valid file. Tests that need a broken or oversized one parse this text and change
// single keys, so whatever differs in the outcome comes from those keys. English and Polish texts
// differ, which makes the chosen language visible.
std::string NewVersionFile(const std::string& url) {
  nlohmann::json body = {{"show_popup", true},
                         {"can_close_popup", true},
                         {"popup_url", url},
                         {"popup_bubble_text_en", "New!"},
                         {"popup_bubble_text_pl", "Nowe!"},
                         {"popup_info_text_en", "A new version."},
                         {"popup_info_text_pl", "Nowa wersja."},
                         {"popup_button_text_en", "Update"},
                         {"popup_button_text_pl", "Aktualizuj"}};
  return body.dump();
}

// The handler keeps its own copy of the body, because it answers requests long after this call has
// returned.
void ServeNewVersionFile(std::string body) {
  backend::EmbeddedBackend::Server()->Route("GET", kNewVersionFile, [body](const backend::Request&, backend::Reply& r) {
    r.contentType = "text/plain";
    r.body = body;
  });
}

}  // namespace

TEST(QuitQuestion, TheBackKeyAsksAndOnlyTheOkAnswerQuits) {
  harness::GameHarness h;
  BootToHome(h);
  ui::Input::BackKey();
  h.Step(2);
  auto* warn = Open<UI::Popups::PopupTextWarn>();
  ASSERT_NE(warn, nullptr);
  EXPECT_TRUE(warn->isQuitQuestion());
  EXPECT_EQ(warn->textInfoLabel->text, "Do you really want to quit the game?");
  EXPECT_TRUE(warn->bttnCancel->gameObject().activeSelf());

  // A second back key while it is open asks nothing more.
  ui::Input::BackKey();
  h.Step(2);
  // One entry in the queue means the second press neither stacked nor queued another question.
  EXPECT_EQ(PopupManager::Instance()->_popupQueue.size(), 1u);

  h.StepSeconds(0.6);  // the buttons have grown in
  TapChild(h, warn, "MainPanel/CancelButton");
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  EXPECT_FALSE(Engine::Get().hasQuit());

  // The cancelled popup is gone, so the question is asked afresh and the pointer looked up again
  // before OK is tapped.
  ui::Input::BackKey();
  h.Step(2);
  warn = Open<UI::Popups::PopupTextWarn>();
  ASSERT_NE(warn, nullptr);
  h.StepSeconds(0.6);
  TapChild(h, warn, "MainPanel/OkButton");
  EXPECT_TRUE(Engine::Get().hasQuit());
}

TEST(NewVersionPopup, ABadAddressFromTheFileIsRefusedAndTheNoticeStillCloses) {
  // The record of opened addresses is static and outlives a test, so it is emptied before the
  // check that nothing was opened.
  services::Application::ClearOpenedUrls();
  harness::GameHarness h;
  h.Configure();
  ServeNewVersionFile(NewVersionFile("javascript:alert(1)"));
  // Capturing starts before Boot, so messages from start-up are held as well as those from the
  // tap.
  engine::LogCapture log;
  h.Boot();
  ASSERT_TRUE(
      h.RunUntilReal([] { return Open<UI::Popups::PopupNewAppVersion>() != nullptr; }, 30, "the new-version notice"));
  auto* popup = Open<UI::Popups::PopupNewAppVersion>();
  EXPECT_EQ(popup->bubbleLabel->text, "New!");
  EXPECT_TRUE(popup->closeBttn->activeSelf());
  // Extra frames give start-up the chance to move on if it were not waiting.
  h.Step(5);
  EXPECT_FALSE(InMainMenu()) << "the start-up waits while the notice is open";
  TapChild(h, popup, "DownloadButton");
  EXPECT_TRUE(log.Contains(
      "[PopupNewAppVersion] The download address is not an https address of at most 2048 characters: nothing is "
      "opened"));
  EXPECT_TRUE(services::Application::lastOpenedUrl().empty());
  EXPECT_EQ(Open<UI::Popups::PopupNewAppVersion>(), popup) << "the notice stays";
  TapChild(h, popup, "CloseButton");
  EXPECT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu after the notice"));
}

TEST(NewVersionPopup, AnHttpsAddressOpensThroughThePlatformInTheDevicesLanguage) {
  services::Application::ClearOpenedUrls();
  harness::GameHarness h;
  h.Configure();
  const std::string url = "https://store.example/pet?id=1";
  ServeNewVersionFile(NewVersionFile(url));
  auto& startup = foundation::Startup();
  auto language = startup.deviceLanguage;
  // Set before Boot, so the device already reports Polish when the notice picks its texts. The
  // hook table is shared by the process, hence the saved value put back at the end.
  startup.deviceLanguage = [] { return std::string("Polish"); };
  h.Boot();
  ASSERT_TRUE(
      h.RunUntilReal([] { return Open<UI::Popups::PopupNewAppVersion>() != nullptr; }, 30, "the new-version notice"));
  auto* popup = Open<UI::Popups::PopupNewAppVersion>();
  EXPECT_EQ(popup->bubbleLabel->text, "Nowe!");
  EXPECT_EQ(popup->buttonLabel->text, "Aktualizuj");
  TapChild(h, popup, "DownloadButton");
  EXPECT_EQ(services::Application::lastOpenedUrl(), url);
  startup.deviceLanguage = language;
}

TEST(NewVersionPopup, A900KbTextIsCutToWhatThePopupShowsAndTheNoticeStillCloses) {
  using UI::Popups::PopupNewAppVersion;
  harness::GameHarness h;
  h.Configure();
  // Half the reference size: the popup is scaled down with the rest.
  ui::Screen::SetSize(540, 960);
  nlohmann::json body = nlohmann::json::parse(NewVersionFile("https://store.example/"));
  // Two-byte letters among the words: a cut must fall between them.
  auto repeated = [](size_t bytes) {
    // Whole phrases are added until the size is reached, so the result may run slightly over. A
    // phrase is 17 bytes but 15 characters: asking for 4096 bytes gives 241 phrases, or 4097
    // bytes.
    std::string t;
    while (t.size() < bytes) t += "Update now \u00e9t\u00e9 ";
    return t;
  };
  const std::string huge = repeated(900 * 1024);
  body["popup_info_text_en"] = huge;
  // The file stays within what a download may bring (1 MB).
  body["popup_bubble_text_en"] = repeated(4096);
  body["popup_button_text_en"] = repeated(4096);
  ServeNewVersionFile(body.dump());
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return Open<PopupNewAppVersion>() != nullptr; }, 30, "the new-version notice"));
  auto* popup = Open<PopupNewAppVersion>();
  const std::pair<ui::Text*, size_t> labels[] = {{popup->infoLabel.get(), PopupNewAppVersion::kMaxInfoLength},
                                                 {popup->bubbleLabel.get(), PopupNewAppVersion::kMaxBubbleLength},
                                                 {popup->buttonLabel.get(), PopupNewAppVersion::kMaxButtonLength}};
  for (const auto& [label, limit] : labels) {
    const std::string& text = label->text;
    // The limit counts characters, not bytes, and includes the ellipsis.
    EXPECT_EQ(ui::Utf8Length(text), limit);
    // The ellipsis is one character but three bytes in UTF-8, hence the 3 here and in the next
    // check.
    EXPECT_EQ(text.substr(text.size() - 3), "\u2026");
    // The long info text can stand as reference for all three labels, because each was built by
    // repeating the same phrase from its start. A label holds limit - 1 characters of it and then
    // the ellipsis.
    EXPECT_EQ(text.substr(0, text.size() - 3), ui::TruncateUtf8(huge, limit - 1)) << "the text's own start";
  }
  const ui::Rect screen{0.0f, 0.0f, 540.0f, 960.0f};
  const ui::Rect frame = ui::RectTransform::Of(&popup->gameObject())->screenRect();
  EXPECT_TRUE(screen.Contains(frame.min()) && screen.Contains(frame.max())) << "the popup fits the screen";
  for (const auto& [label, limit] : labels) {
    const ui::Rect r = label->rectTransform()->screenRect();
    EXPECT_TRUE(frame.Contains(r.min()) && frame.Contains(r.max())) << label->gameObject().name();
  }
  // A text that fits is shown whole.
  EXPECT_EQ(PopupNewAppVersion::CutToShow("A new version.", PopupNewAppVersion::kMaxInfoLength), "A new version.");
  h.StepSeconds(0.5);
  TapChild(h, popup, "CloseButton");
  EXPECT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu after the notice"));
}

TEST(NewVersionPopup, AFileThatIsNotJsonShowsNothingAndTheStartUpGoesOn) {
  harness::GameHarness h;
  h.Configure();
  ServeNewVersionFile("<html>not json</html>");
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  EXPECT_EQ(Open<UI::Popups::PopupNewAppVersion>(), nullptr);
}

TEST(NewVersionPopup, AFileWithAMissingTextIsNotShown) {
  harness::GameHarness h;
  // Booted without the notice; the file's text is then handed straight to the controller, so no
  // download is involved.
  BootToHome(h);
  engine::LogCapture log;
  nlohmann::json body = nlohmann::json::parse(NewVersionFile("https://store.example/"));
  body.erase("popup_info_text_en");
  MenuPopupController::Instance()->ShowPpupNewAppVersion(body.dump());
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  EXPECT_TRUE(log.Contains("[PopupNewAppVersion] The new-version file has no usable \"popup_info_text_en\""));
  // The key is present again but holds a number, which must be refused just like a missing text.
  body["popup_info_text_en"] = 7;
  MenuPopupController::Instance()->ShowPpupNewAppVersion(body.dump());
  h.Step(2);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
}

TEST(RaterPopup, EachAnswerReachesItsRaterSlotAndOnlyAHighRatingPays) {
  harness::GameHarness h;
  BootToHome(h);
  auto& hooks = home::Hooks();
  int later = 0, low = 0, high = 0;
  // The slots are global and these lambdas refer to local counters, so they have to be cleared
  // before the test returns.
  hooks.raterNoAction = [&] { ++later; };
  hooks.raterLowAction = [&] { ++low; };
  hooks.raterHighAction = [&] { ++high; };
  hooks.raterRewardSoft = [] { return 0; };
  hooks.raterRewardHard = [] { return 10; };
  ShopManager* shop = ShopManager::Instance();
  // Balances are taken once, before the three answers. A final gain of exactly 10 hard therefore
  // means that just one of them paid, and paid once.
  const int soft = shop->GetBalance(CurrencyType::SOFT);
  const int hard = shop->GetBalance(CurrencyType::HARD);

  const char* answers[] = {"LaterButton", "LowButton", "HighButton"};
  for (const char* answer : answers) {
    MenuPopupController::Instance()->ShowPopupRater();
    h.Step(2);
    auto* rater = Open<UI::Popups::RaterPopup>();
    ASSERT_NE(rater, nullptr) << answer;
    EXPECT_EQ(rater->softLabel->text, "0");
    EXPECT_EQ(rater->hardLabel->text, "10");
    h.StepSeconds(0.7);
    TapChild(h, rater, answer);
    h.Step(2);
    EXPECT_FALSE(PopupManager::Instance()->IsPopupActive()) << answer << " closes the popup";
  }
  EXPECT_EQ(later, 1);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), soft);
  EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), hard + 10);
  hooks.raterNoAction = hooks.raterLowAction = hooks.raterHighAction = nullptr;
  hooks.raterRewardSoft = hooks.raterRewardHard = nullptr;
}
