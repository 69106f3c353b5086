/*
 * Checks the stored privacy record, both age gates and the consent controller against a local time
 * server with a fixed date. Age and year of birth are worked out from each other with the year in
 * that server's date header, so the expected records hold only for that date. The record and the
 * preferences outlive a single test, which is why the fixture clears both. Connection changes
 * reach the record in a stepped frame, so tests that bring the connection back do it through
 * SetOnlineAndDeliver.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "backend/BackendServer.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "libs/Privacy/Install.h"
#include "libs/Privacy/PlainAgeVerificationView.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "libs/ZNT/Install.h"
#include "platform/engine/Engine.h"
#include "platform/net/Connectivity.h"
#include "platform/net/Endpoints.h"
#include "platform/services/Application.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

using storage::PreferenceStore;
using ZNT::Privacy::AgeVerificationView;
using ZNT::Privacy::UserPrivacyData;

namespace {
// A time server whose reply can be broken on purpose.
struct TimeServer {
  backend::BackendServer server{PET_FIXTURES_DIR "/backend"};
  std::atomic<int> status{200};
  std::atomic<bool> sendDate{true};
  std::atomic<int> posts{0};
  TimeServer() {
    server.Route("POST", "/system/time", [this](const backend::Request&, backend::Reply& res) {
      ++posts;
      res.status = status;
      if (sendDate) res.SetHeader("date", "Tue, 14 May 2024 10:00:00 GMT");
      res.contentType = "text/plain";
      res.body = "1715680800000";
    });
    int port = server.Start();
    net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(port) + "/system/time";
  }
};

// Must match the year in the date header above. It turns age 20 into 2004 and year 1990 into age
// 34.
constexpr int kServerYear = 2024;

struct Privacy : testsupport::SteppedEngineTest {
  TimeServer time;
  void SetUp() override {
    storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
    SteppedEngineTest::SetUp();
    ZNT::Install();
    ZNT::Privacy::Install();
    PreferenceStore::DeleteAll();
    net::Connectivity::SetOnline(true);
  }
  void TearDown() override {
    // A record still waiting for a connection must not react in the next test.
    UserPrivacyData::ResetGlobal();
    SteppedEngineTest::TearDown();
  }
  static std::string Stored() { return PreferenceStore::GetString("UserDataGlobal"); }
  // Subscribers hear of a change in a frame and not inside SetOnline, hence the step.
  static void SetOnlineAndDeliver(Privacy& t, bool online) {
    net::Connectivity::SetOnline(online);
    t.Step();
  }
};
}  // namespace

// The key named in the stored text is ignored: the save goes to UserDataGlobal and puts that name
// back into prefsKey.
TEST_F(Privacy, RecordTextIsExactAndAlwaysUnderUserDataGlobal) {
  PreferenceStore::SetString("UserDataGlobal",
                             R"({"yearOfBirth":2004,"age":20,"adTargeting":false,"prefsKey":"Elsewhere"})");
  auto& r = UserPrivacyData::Global();
  EXPECT_EQ(r.Age(), 20);
  r.SetAdTargeting(true);
  EXPECT_EQ(Stored(), R"({"yearOfBirth":2004,"age":20,"adTargeting":true,"prefsKey":"UserDataGlobal"})");
  EXPECT_FALSE(PreferenceStore::HasKey("Elsewhere"));
  EXPECT_EQ(time.posts, 0);  // both values known: no time request
}

TEST_F(Privacy, UnreadableRecordGivesAnEmptyOne) {
  // One text does not parse and another is valid JSON but no object; the record then starts from
  // defaults and no error reaches the caller.
  for (std::string text : {"{broken", "[1]", ""}) {
    SCOPED_TRACE("stored \"" + text + "\"");
    // Drops the loaded record, so the next Global() reads the text of this pass.
    UserPrivacyData::ResetGlobal();
    PreferenceStore::SetString("UserDataGlobal", text);
    auto& r = UserPrivacyData::Global();
    EXPECT_EQ(r.Age(), 0);
    EXPECT_EQ(r.YearOfBirth(), 0);
    EXPECT_FALSE(r.AdTargeting());
    EXPECT_EQ(r.prefsKey, "UserDataGlobal");
  }
}

// Online, the age is there when Age() returns, with no frame stepped: 2024 - 1990 = 34. Offline it
// stays 0 until the connection returns.
TEST_F(Privacy, YearOfBirthGetsItsAgeOnFirstUseOnlineOrAtTheNextConnection) {
  PreferenceStore::SetString("UserDataGlobal", R"({"yearOfBirth":1990,"age":0})");
  EXPECT_EQ(UserPrivacyData::Global().Age(), kServerYear - 1990);

  UserPrivacyData::ResetGlobal();
  PreferenceStore::SetString("UserDataGlobal", R"({"yearOfBirth":1990,"age":0})");
  net::Connectivity::SetOnline(false);
  EXPECT_EQ(UserPrivacyData::Global().Age(), 0);
  SetOnlineAndDeliver(*this, true);
  EXPECT_EQ(UserPrivacyData::Global().Age(), kServerYear - 1990);
  EXPECT_EQ(Stored(), R"({"yearOfBirth":1990,"age":34,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
}

TEST_F(Privacy, AFailedTimeRequestChangesNothingAndWaitsForTheNextConnection) {
  struct Case {
    int status;
    bool date;
  };
  // An error status fails even with a date, and a 200 fails without one.
  for (Case c : {Case{500, true}, Case{200, false}}) {
    SCOPED_TRACE(testing::Message() << "time reply " << c.status << (c.date ? " with" : " without") << " a date");
    UserPrivacyData::ResetGlobal();
    PreferenceStore::DeleteAll();
    time.status = c.status;
    time.sendDate = c.date;
    auto& r = UserPrivacyData::Global();
    // Setting the age asks the server for the year. The request fails, so the year stays 0 and the
    // age is kept.
    r.SetAge(20);
    EXPECT_EQ(r.YearOfBirth(), 0);
    EXPECT_EQ(r.Age(), 20);
    time.status = 200;
    time.sendDate = true;
    // The connection is already on, so it is dropped first to give the record a change to react
    // to. The retry then yields 2024 - 20 = 2004.
    SetOnlineAndDeliver(*this, false);
    SetOnlineAndDeliver(*this, true);
    EXPECT_EQ(r.YearOfBirth(), kServerYear - 20);
  }
}

TEST_F(Privacy, TheTimeDateHeaderIsReadAsUtc) {
  auto t = UserPrivacyData::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
  ASSERT_TRUE(t);
  // Seconds since the epoch for that UTC time; reading the text as local time would shift it by
  // the zone's offset.
  EXPECT_EQ(std::chrono::system_clock::to_time_t(*t), 784111777);
  // Among the refused texts are a missing weekday, an unknown month and a zone other than GMT; the
  // last one joins hour 25 with trailing characters.
  for (const char* bad : {"", "06 Nov 1994 08:49:37 GMT", "Sun, 06 Foo 1994 08:49:37 GMT",
                          "Sun, 06 Nov 1994 08:49:37 CET", "Sun, 06 Nov 1994 25:49:37 GMT x"})
    EXPECT_FALSE(UserPrivacyData::ParseHttpDate(bad)) << bad;
}

namespace {
AgeVerificationView* OpenGate() {
  engine::SceneObject* root = engine::Instantiate(AgeVerificationView::kTemplateName);
  return root ? root->GetComponent<AgeVerificationView>() : nullptr;
}
}  // namespace

// The limit is 18: below it the toggle is off and locked, and reaching it turns the toggle on and
// unlocks it.
TEST_F(Privacy, ConsentToggleFollowsTheAgeOfConsent) {
  AgeVerificationView* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->confirmButton->interactable);  // default age 0
  auto& slider = *gate->ageSlider;
  auto& toggle = *gate->optOut;

  slider.SetValue(17);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.interactable);
  gate->ClickOptOut();
  EXPECT_FALSE(toggle.isOn());  // locked

  slider.SetValue(18);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(toggle.interactable);
  EXPECT_TRUE(gate->confirmButton->interactable);

  slider.SetValue(17);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.interactable);

  slider.SetValue(18);
  // Coming back up from 17 turned the toggle on again, so this click is what turns it off.
  gate->ClickOptOut();
  EXPECT_FALSE(toggle.isOn());
  slider.SetValue(30);
  EXPECT_FALSE(toggle.isOn());  // the player's choice stays

  EXPECT_EQ(gate->ageLabel->text, "30");
  slider.SetValue(65);
  EXPECT_EQ(gate->ageLabel->text, "65+");
  slider.SetValue(80);  // kept inside the range
  EXPECT_EQ(gate->Age(), 65);
}

TEST_F(Privacy, ConfirmingOnlineStoresAgeYearAndConsentAndHidesTheGate) {
  AgeVerificationView* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  gate->ageSlider->SetValue(20);
  gate->confirmButton->Press();
  EXPECT_FALSE(gate->gameObject().activeSelf());
  // Ad targeting is true with no click, since passing 18 turned the toggle on. The year is 2024 -
  // 20.
  EXPECT_EQ(Stored(), R"({"yearOfBirth":2004,"age":20,"adTargeting":true,"prefsKey":"UserDataGlobal"})");
}

TEST_F(Privacy, ConfirmingOfflineStoresTheAgeAndFillsTheYearAtTheNextConnection) {
  net::Connectivity::SetOnline(false);
  AgeVerificationView* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  gate->ageSlider->SetValue(20);
  gate->ClickOptOut();  // no personalised ads
  gate->ConfirmAge();
  // Offline no request is tried, so the year is stored as 0 until the connection returns.
  EXPECT_EQ(Stored(), R"({"yearOfBirth":0,"age":20,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
  EXPECT_EQ(time.posts, 0);
  SetOnlineAndDeliver(*this, true);
  EXPECT_EQ(Stored(), R"({"yearOfBirth":2004,"age":20,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
  // A second return of the connection shows whether the record still listens.
  SetOnlineAndDeliver(*this, false);
  SetOnlineAndDeliver(*this, true);
  EXPECT_EQ(time.posts, 1);  // completed once; the handler is gone
}

TEST_F(Privacy, ConsentControllerWritesAtOnceAndKeepsTheAgeAndPolicyOpensTheUrl) {
  PreferenceStore::SetString("UserDataGlobal", R"({"yearOfBirth":2004,"age":20,"adTargeting":true})");
  auto* c = engine::SceneObject::Create("Settings")->AddComponent<ZNT::Privacy::UserConsentController>();
  c->ToggleAdTargetingConsent(false);
  EXPECT_EQ(Stored(), R"({"yearOfBirth":2004,"age":20,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
  services::Application::ClearOpenedUrls();
  c->OpenPrivacyPolicy();
  EXPECT_EQ(services::Application::lastOpenedUrl(), c->userPrivacySettings->PrivacyPolicyUrl());
}

TEST_F(Privacy, PlainGateStoresTheAgeWithoutConsentAndStaysShown) {
  auto* root = engine::SceneObject::Create("PlainGate");
  auto* slider = engine::SceneObject::Create("Slider", root)->AddComponent<ui::Slider>();
  auto* label = engine::SceneObject::Create("Label", root)->AddComponent<ui::Text>();
  auto* button = engine::SceneObject::Create("Confirm", root)->AddComponent<ui::Button>();
  // Holds back waking until EndBuild, so the view finds its three controls already set when it
  // wakes.
  engine::Engine::Get().BeginBuild();
  auto* gate = root->AddComponent<ZNT::Privacy::PlainAgeVerificationView>();
  gate->ageSlider = slider;
  gate->ageLabel = label;
  gate->confirmButton = button;
  engine::Engine::Get().EndBuild();
  EXPECT_FALSE(button->interactable);  // default age 0
  slider->SetValue(70);
  EXPECT_EQ(label->text, "65+");
  EXPECT_TRUE(button->interactable);
  slider->SetValue(20);
  button->Press();
  EXPECT_TRUE(root->activeSelf());
  // Age 20 is above the limit of the other gate, yet ad targeting stays false: confirming here
  // gives no consent.
  EXPECT_EQ(Stored(), R"({"yearOfBirth":2004,"age":20,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
}
