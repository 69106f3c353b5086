// The start-up's own notices speak the player's language: the no-internet
// notice and the age gate, and they follow a language switch.
#include <gtest/gtest.h>

#include "foundation/PlayerSettings.h"
#include "libs/Localization/LocalizationManager.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "minigames/framework/PopupNoInternet.h"
#include "platform/net/Connectivity.h"
#include "platform/ui/Graphic.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
// A missing object or an object without a Text gives -1 instead of a crash, so a wrong path shows
// up as a failed size comparison.
float FontSizeAt(const std::string& path) {
  SceneObject* o = Engine::Get().FindObject(path);
  ui::Text* text = o ? o->GetComponent<ui::Text>() : nullptr;
  return text ? text->fontSize : -1.0f;
}

// When nothing is found the result names the path, so a failed comparison prints which label was
// missing, and a missing label can't pass for an empty one.
std::string TextAt(const std::string& path) {
  SceneObject* o = Engine::Get().FindObject(path);
  ui::Text* text = o ? o->GetComponent<ui::Text>() : nullptr;
  return text ? text->text : "<no text at " + path + ">";
}

// The gate's four labels are compared as one value; the stream operator lets gtest print them all,
// separated by bars, when they differ.
struct GateTexts {
  std::string title, ads, policy, ok;
  bool operator==(const GateTexts&) const = default;
};
std::ostream& operator<<(std::ostream& os, const GateTexts& t) {
  return os << t.title << " | " << t.ads << " | " << t.policy << " | " << t.ok;
}
GateTexts ReadGate() {
  return {TextAt("PopupAgeGate/Window/Title"), TextAt("PopupAgeGate/Window/OptOut/Label"),
          TextAt("PopupAgeGate/Window/PrivacyPolicyButton/Label"), TextAt("PopupAgeGate/Window/ConfirmButton/Label")};
}
}  // namespace

TEST(LocalisedNotices, AGermanPlayerReadsTheNoticeAndTheAgeGateInGerman) {
  harness::GameHarness::Options options;
  options.offline = true;
  options.playerAge = 0;  // the test reads the gate before anyone answers it
  harness::GameHarness h(options);
  h.Configure();
  // Both settings are written between Configure and Boot, so the start-up already finds German
  // chosen when it builds its first notice.
  PlayerSettings::SaveInt(PlayerSettings::kAppLaunched, 1);
  PlayerSettings::SetChosenLanguage("de");
  h.Boot();
  ASSERT_TRUE(h.RunUntil([] { return !FindObjectsOfType<UI::Popups::PopupNoInternet>().empty(); }, 600,
                         "the no-internet notice"));
  // The wait above ends once the popup exists, which says nothing about its text; one more frame
  // runs before the labels are read.
  h.Step();
  EXPECT_EQ(TextAt("PopupNoInternet/Message"), "Keine Internetverbindung");
  // The language's size factor scales the text's authored size, not a size of 1.
  EXPECT_EQ(FontSizeAt("PopupNoInternet/Message"), ui::Text{}.fontSize);

  // The run began offline, and the age gate is awaited only after the connection is back.
  net::Connectivity::SetOnline(true);
  ASSERT_TRUE(h.RunUntilReal([] { return Engine::Get().FindObject("PopupAgeGate/Window/Title") != nullptr; }, 30,
                             "the age gate"));
  h.Step();
  EXPECT_EQ(ReadGate(), (GateTexts{"Wie alt bist du?", "Personalisierte Werbung", "Datenschutzerklärung", "OK"}));
  EXPECT_EQ(FontSizeAt("PopupAgeGate/Window/Title"), ui::Text{}.fontSize);

  ZNT::Localization::LocalizationManager::SwitchTo("en");
  // The gate stays open through the switch and no frame is stepped before the read, so this call
  // itself must rewrite the labels already on screen.
  ZNT::Localization::LocalizationManager::ForceRefreshLabels();
  EXPECT_EQ(ReadGate(), (GateTexts{"How old are you?", "Personalised ads", "Privacy policy", "OK"}));
}
