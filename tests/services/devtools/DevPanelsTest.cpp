// The developer's cheat panel on the real home, booted as the developer
// program boots it, each operation pressed by a finger on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/TutorialControllers.h"
#include "home/popups/PopupNewAppVersion.h"
#include "home/popups/PopupOpenChest.h"
#include "home/shell/EnvironmentConfigSO.h"
#include "home/shell/TopMenuController.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/Item.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Reach.h"
#include "services/devtools/DebugUI.h"
#include "tests/services/devtools/DevHome.h"
#include "tutorial/ContentTutorialController.h"

namespace {

using devtest::DevHome;
using Events = std::vector<std::pair<int, CurrencyType>>;

// The order matters: the snapshot stores its league copies in this order, and the AddELO row reads
// them back by the same index.
constexpr MinigameType kAllLeagues[] = {MinigameType::SUBWAY, MinigameType::MATCH, MinigameType::ORB,
                                        MinigameType::RISE,   MinigameType::BATTLE, MinigameType::KNIVES};

// What the rows compare against: the state just before the press.
struct Before {
  // The leagues and hatch flags are held as copies, so a press that changes the live data leaves
  // these values as they were. Without an active dino, level and experience stay at 0.
  int soft = 0, hard = 0, points = 0, level = 0;
  float experience = 0;
  std::vector<MinigameLeagueData> leagues;
  std::vector<bool> canHatch;
  int scene = -1;
};

// Mostly references to objects living in the test body, so a check may use them while it runs but
// must not keep them for later.
struct Ctx {
  harness::GameHarness& h;
  const Before& before;
  const Events& events;
  engine::LogCapture& log;
  devtools::DebugUI& debug;
};

// One operation of the panel. The arrange step may be null and runs before the snapshot; the check
// runs once, after the given number of presses.
struct Row {
  const char* name;
  const char* button;
  int presses;
  std::function<void(harness::GameHarness&, devtools::DebugUI&)> arrange;
  std::function<void(Ctx&)> check;
};

// Flags follow the order of dinoList, so comparing two results matches dinos by position. A dino
// added or removed in between also makes them differ.
std::vector<bool> HatchFlags() {
  std::vector<bool> flags;
  for (Dedu* d : DinoManager::Instance()->dinoList()) flags.push_back(d->data().canHatch);
  return flags;
}

// May give null while nothing is shown. The rows wrap it in a dynamic_cast, which turns null into
// null, so their waits simply go on until the right popup type appears.
UI::Popups::Popup* OpenPopup() { return UI::Popups::PopupManager::Instance()->ActivePopup(); }

void PlaceCamera(devtools::DebugUI& debug, glm::vec3 position, glm::vec3 euler) {
  // Set-up: where a developer would have flown the camera in the editor.
  engine::SceneObject* camera = debug.avatarCamera.get();
  // A fatal assertion leaves only this helper. The test body asks HasFatalFailure after arranging,
  // which is what stops the row from pressing the button with the camera unplaced.
  ASSERT_NE(camera, nullptr);
  camera->transform().SetPosition(position);
  camera->transform().SetEulerAngles(euler);
}

// The tolerance of 0.001 on each axis allows for rounding on the way through the camera's
// transform, notably when Euler angles are set and read back.
void ExpectNear(const ConfigVector3& got, glm::vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Looks up the configuration for this screen's shape and dereferences it at once, so it needs an
// entry to exist. The rows that take the entry away read the list directly instead.
AspectRatio& Entry(devtools::DebugUI& debug) {
  return *debug.environmentConfig->GetAspectRatioConfig(EnvironmentConfigSO::GetScreenAspectRatio());
}

// The three coordinates differ from one another and from zero, so swapped axes or a value left at
// zero would show in the comparison.
const glm::vec3 kCameraPos{1.5f, 2.5f, -7.5f};
const glm::vec3 kCameraRot{10.0f, 20.0f, 0.0f};

// A main tutorial controller in the home, as its tutorial would leave it
// mid-way: the test places the controller itself in a home past the
// tutorials (its start finds no part due and leaves it idle) and rewinds the
// step after its start (set-up). The content tutorial's own tests walk its
// steps.
template <class Controller>
void MidTutorial(harness::GameHarness& h, devtools::DebugUI&) {
  engine::SceneObject::Create("MidTutorial")->AddComponent<Controller>();
  h.Step(2);
  PlayerSettings::MainTutorialStep(3);
  ASSERT_NE(Controller::Instance(), nullptr);
  // The skip is later judged by the dino no longer being an egg, which proves something only if it
  // was one beforehand.
  ASSERT_EQ(ActiveDino::dino_age(), DinoAge::EGG) << "a new game's dino is still an egg";
}

void ExpectSkipped(Ctx& c) {
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), Tutorial::kMainTutorialFinishedStep);
  // The home is already up when the button is pressed, so HomeUp alone could pass at once on the
  // old scene. Requiring a scene number other than the one in the snapshot makes the wait end on
  // the reloaded home.
  ASSERT_TRUE(c.h.RunUntil([&] { return scenario::HomeUp() && engine::Engine::Get().currentScene() != c.before.scene; }, 600,
                           "the home reloaded"));
  EXPECT_NE(ActiveDino::dino_age(), DinoAge::EGG) << "the hatching completed";
}

const Row kRows[] = {
    {"AddMoney", "AddMoney", 1, nullptr,
     [](Ctx& c) {
       ShopManager* shop = ShopManager::Instance();
       EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), c.before.soft + 10000);
       EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), c.before.hard + 10000);
       // The whole list is compared, so an extra event, a missing one, or the hard currency
       // reported before the soft one fails the row.
       EXPECT_EQ(c.events, (Events{{10000, CurrencyType::SOFT}, {10000, CurrencyType::HARD}}));
       EXPECT_GT(TopMenuController::Instance()->coinsAnimation->iconsInFlight(), 0u) << "the fly-in runs";
     }},
    {"UnlockAllItems", "UnlockAllItems", 1, nullptr,
     [](Ctx&) {
       EquipmentManager* inventory = EquipmentManager::Instance();
       ASSERT_FALSE(inventory->itemList.empty());
       for (const auto& item : inventory->itemList) EXPECT_TRUE(item->IsUnlocked()) << "item " << item->id();
       for (const auto& emote : inventory->emoteList) EXPECT_TRUE(emote->IsUnlocked()) << "emote " << emote->id();
     }},
    {"AddDazerediPoints", "AddDazerediPoints", 1, nullptr,
     [](Ctx& c) { EXPECT_EQ(DazeRediManager::Instance()->GetPoints(), c.before.points + 50); }},
    {"AddDinoExp", "AddDinoExp", 1, [](harness::GameHarness& h, devtools::DebugUI&) { scenario::HatchedActiveDino(h); },
     [](Ctx& c) {
       const DinoData* d = ActiveDino::dinoData();
       // Either outcome passes: a higher level, whatever experience is left over, or exactly 25
       // more experience. For example, 10 must become 35 unless the level rose.
       EXPECT_TRUE(d->level > c.before.level || d->experience == c.before.experience + 25.0f)
           << d->level << " " << d->experience;
     }},
    {"AddChest0", "AddChest0", 1, nullptr,
     [](Ctx& c) {
       ASSERT_TRUE(c.h.RunUntil([] { return dynamic_cast<UI::Popups::PopupOpenChest*>(OpenPopup()) != nullptr; }, 300,
                                "the chest popup"));
     }},
    {"AddEgg with an egg", "AddEgg", 1,
     [](harness::GameHarness&, devtools::DebugUI&) {
       ASSERT_EQ(ActiveDino::dino_age(), DinoAge::EGG);
       // With the flags of the eggs cleared here, the count taken after the press can only come
       // from that press.
       for (Dedu* d : DinoManager::Instance()->dinoList())
         if (d->dinoAge() == DinoAge::EGG) d->data().canHatch = false;  // set-up: every egg still waiting
     },
     [](Ctx&) {
       int ready = 0;
       // The comparison gives a bool that adds 0 or 1, so ready counts the eggs that may hatch.
       // Two eggs made ready by one press would fail as surely as none.
       for (Dedu* d : DinoManager::Instance()->dinoList()) ready += d->dinoAge() == DinoAge::EGG && d->data().canHatch;
       EXPECT_EQ(ready, 1) << "one egg may hatch";
     }},
    {"AddEgg without an egg", "AddEgg", 1,
     [](harness::GameHarness& h, devtools::DebugUI&) {
       scenario::HatchedActiveDino(h);
       for (Dedu* d : DinoManager::Instance()->dinoList())
         if (d->dinoAge() == DinoAge::EGG) d->CompleteHatch();  // set-up: every egg hatched
       h.Step();
       // Confirms that no egg is left, since a remaining one would send the press down the path of
       // the previous row.
       for (Dedu* d : DinoManager::Instance()->dinoList()) ASSERT_NE(d->dinoAge(), DinoAge::EGG);
     },
     [](Ctx& c) { EXPECT_EQ(HatchFlags(), c.before.canHatch); }},
    {"ShowPopupRater", "ShowPopupRater", 1, nullptr,
     [](Ctx& c) {
       ASSERT_TRUE(c.h.RunUntil([] { return dynamic_cast<UI::Popups::RaterPopup*>(OpenPopup()) != nullptr; }, 300,
                                "the rater popup"));
     }},
    {"GrowUp on a child", "GrowUp", 1,
     [](harness::GameHarness& h, devtools::DebugUI&) {
       scenario::HatchedActiveDino(h);
       // Pins the starting age, so the adult found afterwards is the result of the press and not
       // of the set-up.
       ASSERT_EQ(ActiveDino::dino_age(), DinoAge::CHILD);
     },
     [](Ctx& c) {
       EXPECT_EQ(ActiveDino::dinoData()->dinoAge, DinoAge::ADULT);
       EXPECT_EQ(ActiveDino::dinoData()->level, c.before.level);
     }},
    {"SkipTutorial during the content tutorial", "SkipTutorial", 1, MidTutorial<Tutorial::ContentTutorialController>,
     ExpectSkipped},
    {"AddAllSpecialOffers, twice", "AddAllSpecialOffers", 2, nullptr,
     [](Ctx&) {
       // Multisets keep duplicates. If the second press added an offer again, its id would stand
       // twice in active and once in want, and the comparison would fail, while order plays no
       // part.
       std::multiset<std::string> active;
       for (const auto& offer : GameData::accountData().specialOfferList) active.insert(offer.offerID);
       std::multiset<std::string> want;
       for (const shop_tsv& row : TSV::Data().shop.rows())
         if (row.shop_id.find("sp") != std::string::npos) want.insert(row.shop_id);
       // Two empty sets would compare equal, so the table must supply at least one matching row
       // for the result to mean anything.
       ASSERT_FALSE(want.empty());
       EXPECT_EQ(active, want) << "every offer once";
     }},
    {"AddELO", "AddELO", 1, nullptr,
     [](Ctx& c) {
       for (size_t i = 0; i < std::size(kAllLeagues); ++i) {
         // This refers to the live league data, while the entry from the snapshot is a copy taken
         // before the press.
         const MinigameLeagueData& now = *GameData::leagueData().GetMinigameLeagueData(kAllLeagues[i]);
         const MinigameLeagueData& was = c.before.leagues[i];
         if (kAllLeagues[i] == MinigameType::KNIVES) {
           EXPECT_EQ(now.ELO, was.ELO) << "the knife throw is untouched";
           EXPECT_EQ(now.rank, was.rank);
         } else {
           EXPECT_GT(now.ELO, was.ELO) << static_cast<int>(kAllLeagues[i]);
           // The rating must rise strictly, but the rank may stay where it is, because a higher
           // rating need not cross into another rank.
           EXPECT_GE(now.rank, was.rank) << static_cast<int>(kAllLeagues[i]);
         }
       }
     }},
    {"ResetCurrency, again at 0", "ResetCurrency", 2, nullptr,
     [](Ctx& c) {
       ShopManager* shop = ShopManager::Instance();
       EXPECT_EQ(shop->GetBalance(CurrencyType::SOFT), 0);
       EXPECT_EQ(shop->GetBalance(CurrencyType::HARD), 0);
       // Guards the iterator arithmetic below, which would step before the start of a shorter
       // list. With two events per press the list holds four, and the last two belong to the
       // second press, made when both balances were already 0.
       ASSERT_GE(c.events.size(), 2u);
       EXPECT_EQ(Events(c.events.end() - 2, c.events.end()),
                 (Events{{0, CurrencyType::SOFT}, {0, CurrencyType::HARD}}))
           << "the second press still tells the balances' followers";
     }},
    {"SetHomeCameraPosRot", "SetHomeCameraPosRot", 1,
     [](harness::GameHarness&, devtools::DebugUI& d) { PlaceCamera(d, kCameraPos, kCameraRot); },
     [](Ctx& c) { ExpectNear(Entry(c.debug).homeCameraPos, kCameraPos, "homeCameraPos"); }},
    {"SetSelectionCameraPosRot", "SetSelectionCameraPosRot", 1,
     [](harness::GameHarness&, devtools::DebugUI& d) { PlaceCamera(d, kCameraPos, kCameraRot); },
     [](Ctx& c) {
       ExpectNear(Entry(c.debug).selectionCameraPos, kCameraPos, "selectionCameraPos");
       ExpectNear(Entry(c.debug).selectionCameraRot, kCameraRot, "selectionCameraRot");
     }},
    {"SetHomeCameraPosRot without an entry for the aspect", "SetHomeCameraPosRot", 1,
     [](harness::GameHarness&, devtools::DebugUI& d) {
       d.environmentConfig->aspectRatioConfigList.clear();  // set-up: a configuration lacking every shape
     },
     [](Ctx& c) {
       EXPECT_TRUE(c.debug.environmentConfig->aspectRatioConfigList.empty());
       // The message must name the screen's aspect and appear exactly once, so both a silent
       // failure and a repeated report are caught.
       EXPECT_EQ(c.log.Count("[DebugUI] SetHomeCameraPosRot: no camera configuration for " +
                             EnvironmentConfigSO::GetScreenAspectRatio()),
                 1u);
     }},
    {"SetSelectionCameraPosRot without an entry for the aspect", "SetSelectionCameraPosRot", 1,
     [](harness::GameHarness&, devtools::DebugUI& d) {
       // Set-up: only a shape this screen is not.
       AspectRatio other;
       // The list is not empty but has no match for this screen, so a lookup that fell back to the
       // first entry would write the camera into it. Its position staying at zero shows that this
       // did not happen.
       other.aspectRatio = "no such shape";
       d.environmentConfig->aspectRatioConfigList = {other};
     },
     [](Ctx& c) {
       const AspectRatio& kept = c.debug.environmentConfig->aspectRatioConfigList.at(0);
       ExpectNear(kept.selectionCameraPos, {0, 0, 0}, "the other shape is left alone");
       EXPECT_EQ(c.log.Count("[DebugUI] SetSelectionCameraPosRot: no camera configuration for " +
                             EnvironmentConfigSO::GetScreenAspectRatio()),
                 1u);
     }},
};

// GoogleTest finds this overload by the type's namespace and uses it to print a parameter; without
// it a Row would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class DevPanels : public DevHome, public ::testing::WithParamInterface<Row> {
 protected:
  // Being a member, the capture exists before SetUp runs, so messages logged while the home boots
  // fall under it too.
  engine::LogCapture log;
};

// Runs one row: open the panel, arrange, take the snapshot, subscribe to balance changes, press,
// then check. The order keeps the effects of the set-up apart from those of the button.
TEST_P(DevPanels, Operation) {
  const Row& row = GetParam();
  OpenPanel();
  auto* debug = Find("DebugCanvas")->Find("DebugUI")->GetComponent<devtools::DebugUI>();
  ASSERT_NE(debug, nullptr);
  if (row.arrange) row.arrange(h, *debug);
  // Fatal assertions inside arrange return from arrange alone, so the failure has to be asked for
  // here to end the test.
  if (HasFatalFailure()) return;

  // Taken after arranging, because some rows hatch dinos or change flags first, and those changes
  // must not be counted as the button's work.
  Before before;
  ShopManager* shop = ShopManager::Instance();
  before.soft = shop->GetBalance(CurrencyType::SOFT);
  before.hard = shop->GetBalance(CurrencyType::HARD);
  before.points = DazeRediManager::Instance()->GetPoints();
  if (const DinoData* d = ActiveDino::dinoData()) {
    before.level = d->level;
    before.experience = d->experience;
  }
  for (MinigameType t : kAllLeagues) before.leagues.push_back(*GameData::leagueData().GetMinigameLeagueData(t));
  before.canHatch = HatchFlags();
  before.scene = engine::Engine::Get().currentScene();
  Events events;
  // Subscribed just before the presses, so balance changes made while booting or arranging do not
  // enter the list.
  const int sub = ShopManager::BalanceChangedEvent.Add([&](int amount, CurrencyType c) { events.emplace_back(amount, c); });

  for (int i = 0; i < row.presses; ++i) ASSERT_TRUE(Press(row.button)) << row.name;
  Ctx ctx{h, before, events, log, *debug};
  row.check(ctx);
  ShopManager::BalanceChangedEvent.Remove(sub);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// "ResetCurrency, again at 0" becomes ResetCurrency__again_at_0, the comma and the space giving
// one underscore apiece, so two rows must differ in more than punctuation.
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cheats, DevPanels, ::testing::ValuesIn(kRows), RowName);

using DevPanelsScreen = DevHome;

TEST_F(DevPanelsScreen, TheButtonOpensThePanelOverTheHomeWithEveryButtonOnScreenAndClosesIt) {
  engine::SceneObject* panel = Find("DebugCanvas")->Find("DebugUI");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf()) << "closed until asked for";
  ASSERT_TRUE(h.Tap("DebugButton"));
  ASSERT_TRUE(panel->activeSelf());
  std::vector<std::string> names = {"ClearGameData", "SetHomeCameraPosRot", "SetSelectionCameraPosRot", "AddMoney",
                                    "UnlockAllItems", "AddDazerediPoints", "AddDinoExp", "AddEgg", "ShowPopupRater",
                                    "GrowUp", "SkipTutorial", "AddAllSpecialOffers", "AddELO", "ResetCurrency",
                                    "TestAnimations", "NotificationsExample", "RaterExample"};
  // Chest buttons are named from the panel's own id list, so a chest added there is covered here
  // without a change.
  for (int id : devtools::kPanelChestIDs) names.push_back("AddChest" + std::to_string(id));
  // The AddChest0 row of the table above presses this button by name, so id 0 has to stay in the
  // list.
  EXPECT_NE(std::find(names.begin(), names.end(), "AddChest0"), names.end());
  for (const std::string& name : names) {
    engine::SceneObject* b = panel->Find(name);
    ASSERT_NE(b, nullptr) << name;
    // Existing in the panel is not enough: the button must be where a tap reaches it, and the
    // reach carries the reason when it is not.
    const ui::Reach reach = ui::TapReach(b);
    EXPECT_TRUE(reach.ok) << name << ": " << reach.why;
  }
  // The home's own buttons are under the open panel.
  EXPECT_FALSE(ui::TapReach(Find("KitchenButton")).ok);
  ASSERT_TRUE(h.Tap("DebugButton"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(h.Tap("KitchenButton")) << "the home answers again";
}

TEST_F(DevPanelsScreen, TheLibrariesTestPanelsOpenAndCloseFromTheirButtons) {
  OpenPanel();
  for (const char* button : {"NotificationsExample", "RaterExample"}) {
    // The object is found by the button's name with a suffix: RaterExample opens
    // RaterExamplePanel. The same button toggles it, so the second press must leave nothing under
    // that name.
    const std::string object = std::string(button) + "Panel";
    ASSERT_TRUE(Press(button));
    h.Step(2);
    EXPECT_NE(Find(object), nullptr) << button;
    ASSERT_TRUE(Press(button));
    h.Step(2);
    EXPECT_EQ(Find(object), nullptr) << button << " closes again";
  }
}

TEST_F(DevPanelsScreen, ClearGameDataLeavesNoSaveFileNoPreferencesAndQuits) {
  OpenPanel();
  // A save is forced and confirmed first, since a missing file after the press would prove nothing
  // if none had been written.
  GameData::Instance()->Save();
  ASSERT_TRUE(h.ReadSaveFile().has_value());
  // The path is noted while the game still runs, for reopening the store after the harness has
  // stopped.
  const std::filesystem::path prefs = storage::PreferenceStore::DatabasePath();
  ASSERT_TRUE(Press("ClearGameData"));
  EXPECT_TRUE(h.engine().hasQuit());
  EXPECT_FALSE(h.ReadSaveFile().has_value());
  // The game is stopped before the test opens the preference store itself, so what is read is what
  // stayed on disk and not the running game's state.
  h.Stop();
  // What the next launch would find in the preference store.
  ASSERT_TRUE(storage::PreferenceStore::Open(prefs));
  EXPECT_FALSE(storage::PreferenceStore::HasKey("main_tutorial_step"));
  storage::PreferenceStore::Close();
}

// Uses no fixture, because DevHome would install the developer panels; the harness alone boots the
// game as a player has it.
TEST(DevPanelsInThePlayersProgram, TheHomeHasNoDebugButtonAndNoPanel) {
  harness::GameHarness h;
  scenario::BootToHome(h);
  h.Step(10);
  EXPECT_EQ(engine::Engine::Get().FindObject("DebugButton"), nullptr);
  EXPECT_EQ(engine::Engine::Get().FindObject("DebugCanvas"), nullptr);
  EXPECT_EQ(engine::Engine::Get().FindObjectOfType<devtools::DebugUI>(true), nullptr);
  EXPECT_FALSE(engine::Engine::Get().HasScene(devtools::kTestAnimationsScene));
}

}  // namespace

namespace {

TEST(DevPanelsInThePlayersProgram, AGameStartedAfterADeveloperOneInTheSameProcessHasNoPanel) {
  {
    // The inner block ends this game before the next harness is made, so the two run one after the
    // other in a single process.
    harness::GameHarness dev;
    app::GameApp::SetDeveloperInstall(devtools::InstallDeveloperPanels);
    scenario::BootToHome(dev);
    // Shows that the first game really had the panel; otherwise its absence from the second would
    // say nothing about leftovers.
    ASSERT_NE(engine::Engine::Get().FindObject("DebugButton"), nullptr);
    app::GameApp::SetDeveloperInstall(nullptr);
  }
  harness::GameHarness player;
  scenario::BootToHome(player);
  EXPECT_EQ(engine::Engine::Get().FindObject("DebugButton"), nullptr);
  EXPECT_EQ(engine::Engine::Get().FindObject("DebugCanvas"), nullptr);
}

}  // namespace
