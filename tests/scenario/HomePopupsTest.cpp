#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using engine::Engine;
using hometest::journal;
using UI::Popups::PopupManager;

namespace {

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
bool HomeReady() { return InScene("MainMenu") && MenuPopupController::Instance() && DinoManager::Instance(); }

void BootToHome(harness::GameHarness& h) {
  // Past the tutorials every home entry runs the entry popups; the first
  // entry sequence has run (nothing to show).
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
  hometest::RegisterTestTemplates();
  journal() = hometest::Journal{};
}

// Waits until the routine of the persistent object sees the queue empty.
class QueueWaiter : public engine::Component {
 public:
  bool done = false;
  void Start() override { StartRoutine("Wait", Wait()); }

 private:
  engine::Routine Wait() {
    while (PopupManager::AnyPopupActive()) co_await engine::NextFrame{};
    done = true;
  }
};

}  // namespace

// Coming home with two pending levels and chests of three kinds: the levels
// and chests alternate as each popup's reward arrives, one popup at a time.
TEST(HomePopups, EntryInterleavesLevelUpsAndChests) {
  harness::GameHarness h;
  BootToHome(h);
  Dedu* dino = DinoManager::Instance()->dinoList().front();
  dino->data().levelUpsToShow = {3, 4};
  GameData::equipmentData().chestList = {1, 1, 2};

  SceneManagerHelper::LoadMainMenu();  // home again: the entry sequence runs
  auto popupOrDone = [] {
    return PopupManager::Instance()->ActivePopup() != nullptr ||
           (journal().opened.size() >= 5 && !EquipmentManager::HasChest());
  };
  for (int shown = 0; shown < 5; ++shown) {
    ASSERT_TRUE(h.RunUntil(popupOrDone, 600, "the next popup"));
    auto* open = dynamic_cast<hometest::TestPopup*>(PopupManager::Instance()->ActivePopup());
    ASSERT_NE(open, nullptr) << "popup " << shown;
    h.Step(2);
    ASSERT_TRUE(scenario::TapToClose(h, *open));
    h.Step();
  }
  h.Step(10);
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  EXPECT_EQ(journal().opened,
            (std::vector<std::string>{"level 3", "chest 1 x2", "level 4", "chest 2 x1", "chest 5 x2"}));
  EXPECT_EQ(journal().mostOpenAtOnce, 1) << "never two popups open at once";
  EXPECT_EQ(journal().chestsRolled, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {5, 2}}))
      << "each chest opened and rolled exactly once";
  EXPECT_TRUE(dino->data().levelUpsToShow.empty());
  EXPECT_FALSE(EquipmentManager::HasChest());
  EXPECT_FALSE(MenuPopupController::Instance()->_levelupPopupsRoutine);
  EXPECT_FALSE(MenuPopupController::Instance()->_chestPopupsRoutine);
}

// Leaving the home while popups wait: they die with the scene, the queue
// forgets them and whatever waits on the queue goes on.
TEST(HomePopups, UnloadingTheHomeEmptiesTheQueue) {
  harness::GameHarness h;
  BootToHome(h);
  engine::SceneObject* parent = &MenuPopupController::Instance()->gameObject();
  hometest::ShowTestPopup(parent, "open");
  hometest::ShowTestPopup(parent, "waiting 1");
  hometest::ShowTestPopup(parent, "waiting 2");
  ASSERT_EQ(PopupManager::Instance()->_popupQueue.size(), 3u);
  engine::SceneObject* waiterObject = engine::SceneObject::Create("QueueWaiter");
  engine::MarkPersistent(waiterObject);
  engine::Ref<QueueWaiter> waiter(waiterObject->AddComponent<QueueWaiter>());
  h.Step(3);
  ASSERT_FALSE(waiter->done);

  SceneManagerHelper::LoadSceneAsync(SceneManagerHelper::kMinigameMatch);
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch"); }, 600, "the minigame scene"));
  EXPECT_TRUE(PopupManager::Instance()->_popupQueue.empty());
  EXPECT_FALSE(PopupManager::Instance()->IsPopupActive());
  ASSERT_TRUE(h.RunUntil([&] { return waiter->done; }, 60, "the waiting routine"));
  EXPECT_EQ(journal().opened, (std::vector<std::string>{"open"}));

  // Home again: the new scene's queue works from scratch.
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "MainMenu"));
  auto* next = hometest::ShowTestPopup(&MenuPopupController::Instance()->gameObject(), "next");
  EXPECT_TRUE(next->isOpen());
}
