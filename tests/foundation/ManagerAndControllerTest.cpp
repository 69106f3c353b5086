/*
 * Checks the lifetimes of the Manager and Controller base classes, the scene loading helper and
 * the logging switch. Small test scenes create the components, and the engine is stepped so that
 * duplicates and old scenes are gone before anything is checked. A manager stays across scene
 * loads, while a controller is replaced along with its scene.
 */
#include <gtest/gtest.h>

#include "foundation/Controller.h"
#include "foundation/Manager.h"
#include "foundation/SceneManagerHelper.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

class CounterManager : public Manager<CounterManager> {
 public:
  // Counts over the whole process and is never set back, so a test that expects an exact number
  // must be the first to wake this type.
  static inline int awakeCount = 0;
  void OnAwake() override { ++awakeCount; }
  std::string LogTag() const override { return "[CounterManager] "; }
};

class RoomController : public Controller<RoomController> {
 public:
  static inline int awakeCount = 0;
  void OnAwake() override { ++awakeCount; }
};

}  // namespace

class ManagerAndControllerTest : public FoundationTest {};

// First takes the instance, and Second is removed without its OnAwake running, so the count is 1
// and not 2. Third meets the same end in the next scene, because First is still alive there.
TEST_F(ManagerAndControllerTest, FirstServiceToWakeWinsAndTheCopyGoesBeforeItsOnAwake) {
  auto& e = engine::Engine::Get();
  e.RegisterScene("Boot", [] {
    engine::SceneObject::Create("First")->AddComponent<CounterManager>();
    engine::SceneObject::Create("Second")->AddComponent<CounterManager>();
  });
  e.RegisterScene("Other", [] { engine::SceneObject::Create("Third")->AddComponent<CounterManager>(); });
  e.LoadSceneImmediate("Boot");
  Step(1);
  ASSERT_NE(CounterManager::Instance(), nullptr);
  EXPECT_EQ(CounterManager::Instance()->gameObject().name(), "First");
  EXPECT_EQ(CounterManager::awakeCount, 1);
  EXPECT_EQ(e.FindObject("Second"), nullptr);
  // A copy in a later scene removes itself too; the first survives the load.
  auto op = e.LoadSceneAsync("Other");
  // The load finishes over several frames, so they are stepped for up to two real seconds; the
  // Step after it lets the copy's removal take effect.
  ASSERT_TRUE(StepUntilReal([&] { return op->isDone(); }, 2));
  Step(1);
  EXPECT_EQ(CounterManager::Instance()->gameObject().name(), "First");
  EXPECT_EQ(e.FindObject("Third"), nullptr);
  EXPECT_EQ(CounterManager::awakeCount, 1);
}

// A2 loses to A1 within scene A. Loading B takes A1 away and B1 registers in its place, so OnAwake
// has run for A1 and B1, which makes 2.
TEST_F(ManagerAndControllerTest, ControllerBelongsToItsSceneAndTheNextSceneRegistersItsOwn) {
  auto& e = engine::Engine::Get();
  e.RegisterScene("A", [] {
    engine::SceneObject::Create("A1")->AddComponent<RoomController>();
    engine::SceneObject::Create("A2")->AddComponent<RoomController>();
  });
  e.RegisterScene("B", [] { engine::SceneObject::Create("B1")->AddComponent<RoomController>(); });
  e.LoadSceneImmediate("A");
  Step(1);
  EXPECT_EQ(RoomController::Instance()->gameObject().name(), "A1");
  EXPECT_EQ(e.FindObject("A2"), nullptr);
  auto op = e.LoadSceneAsync("B");
  ASSERT_TRUE(StepUntilReal([&] { return op->isDone(); }, 2));
  Step(1);
  ASSERT_NE(RoomController::Instance(), nullptr);
  EXPECT_EQ(RoomController::Instance()->gameObject().name(), "B1");
  EXPECT_EQ(RoomController::awakeCount, 2);
}

// The helper keeps the running load in sceneLoadOp and ignores further requests until it is done,
// so the operation stays the same object through the two extra calls.
TEST_F(ManagerAndControllerTest, SceneRequestWhileTheLastIsLoadingIsDropped) {
  auto& e = engine::Engine::Get();
  // Each scene function keeps its own copy of the name, since it runs long after the loop has
  // ended.
  for (const char* name : {"MainMenu", "MinigameMatch", "MinigameOrb"})
    e.RegisterScene(name, [n = std::string(name)] { engine::SceneObject::Create(n + "Root"); });
  e.LoadSceneImmediate("MinigameOrb");
  // The recorded operation is static, so one left from earlier could block the first request here.
  SceneManagerHelper::Reset();

  SceneManagerHelper::LoadMainMenu();
  auto first = SceneManagerHelper::sceneLoadOp;
  SceneManagerHelper::LoadMainMenu();  // the exit pressed twice
  SceneManagerHelper::LoadMinigameMatch();
  EXPECT_EQ(SceneManagerHelper::sceneLoadOp, first);
  ASSERT_TRUE(StepUntilReal([&] { return first->isDone(); }, 2));
  EXPECT_EQ(e.activeScene().name, "MainMenu");

  // The start-up's own load is not recorded, so it holds nothing back.
  auto startup = SceneManagerHelper::LoadMainMenuAsync();
  ASSERT_NE(startup, nullptr);
  // The first load is done and the start-up load was not recorded, so this request goes through
  // and a new operation is stored.
  SceneManagerHelper::LoadMinigame(MinigameType::MATCH);
  EXPECT_NE(SceneManagerHelper::sceneLoadOp, first);
  EXPECT_EQ(SceneManagerHelper::sceneLoadOp->sceneName(), "MinigameMatch");
  // NONE has no scene name, so the call has to cope with a null name.
  SceneManagerHelper::LoadMinigame(MinigameType::NONE);
  EXPECT_EQ(SceneManagerHelper::MinigameSceneName(MinigameType::NONE), nullptr);
  EXPECT_STREQ(SceneManagerHelper::MinigameSceneName(MinigameType::KNIVES), "MinigameKnives");
}

TEST_F(ManagerAndControllerTest, ServiceWithDebugModeOffWritesNoLinesAtAll) {
  auto* m = engine::SceneObject::Create("M")->AddComponent<CounterManager>();
  engine::LogCapture log;
  // DebugMode is on by default. These two lines show that the capture works and the tag is added,
  // so the empty result below is down to the switch.
  m->Log("one");
  m->LogError("two");
  EXPECT_TRUE(log.Contains("[CounterManager] one"));
  EXPECT_TRUE(log.Contains("[CounterManager] two"));
  log.Clear();
  m->DebugMode = false;
  m->Log("a");
  m->LogWarning("b");
  // Errors are silenced along with the rest, so nothing from this manager reaches the log while
  // the switch is off.
  m->LogError("c");
  EXPECT_TRUE(log.Lines().empty());
}
