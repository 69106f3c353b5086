// The named pool: what it makes when it fills, which copy it hands out, when
// it grows, and the copies it never hands out again.
#include "minigames/match/Item.h"
#include "minigames/match/ObjectPooler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/support/SteppedEngineTest.h"

namespace matchtest {
namespace {

using Minigame_Match::Scripts::Items::Item;
using Minigame_Match::Scripts::Pool::ObjectPooler;
using Minigame_Match::Scripts::Pool::PoolBehaviour;

// An ObjectPooler is filled from a handful of registered templates, and the tests then check which
// copy it hands out, when it grows and where its copies hang. Templates carry their pool settings
// in a PoolBehaviour, and the pooler reads them when it becomes active, so registration has to
// come before activation. The order of pooledObjects is the shared thread: it starts as Crate,
// Piece, Piece, Spark, searches run from its front, and new copies join at its end. Tests that
// need a refill switch the pooler off and on again.
class MatchPool : public testsupport::SteppedEngineTest {
 protected:
  ObjectPooler* pooler = nullptr;

  // Called from the template callbacks, so each copy built from a template carries these settings.
  // parentPath is left alone here; a test that needs it sets it afterwards.
  static void Pooled(engine::SceneObject& root, const char* group, int amount, bool expand) {
    auto* pb = root.AddComponent<PoolBehaviour>();
    pb->poolName = group;
    pb->amountToPool = amount;
    pb->shouldExpand = expand;
  }

  void SetUp() override {
    SteppedEngineTest::SetUp();
    engine::Engine& e = engine::Engine::Get();
    // Two copies and free to grow. The Item is there for the test that clears canBePooled.
    e.RegisterTemplate("Blocks/Piece", [](engine::SceneObject& r) {
      Pooled(r, "Pieces", 2, true);
      r.AddComponent<Item>();
    });
    // Shares the group "Pieces" with Piece but keeps its own amount and its own ban on growing, so
    // limits go by template and not by group.
    e.RegisterTemplate("Blocks/Crate", [](engine::SceneObject& r) { Pooled(r, "Pieces", 1, false); });
    e.RegisterTemplate("Templates/Spark", [](engine::SceneObject& r) { Pooled(r, "Effects", 1, true); });
    // This one has no PoolBehaviour, and Hidden below lies a folder deeper than "Blocks". Neither
    // turns up in the filled pool.
    e.RegisterTemplate("Templates/NotPooled", [](engine::SceneObject&) {});
    e.RegisterTemplate("Blocks/Deeper/Hidden", [](engine::SceneObject& r) { Pooled(r, "Pieces", 3, true); });
    // Adding the component fills the pool, so this has to follow the registrations above.
    pooler = engine::SceneObject::Create("Pooler")->AddComponent<ObjectPooler>();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& p : pooler->pooledObjects) out.push_back(p->itemName);
    return out;
  }
};

TEST_F(MatchPool, FillsFromTheFoldersInOrderNamingCopiesAfterTheirTemplate) {
  // The settings' items (none here), then "Blocks" and "Templates" by name.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Crate", "Piece", "Piece", "Spark"}));
  for (auto& p : pooler->pooledObjects) {
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(p->gameObject().name(), p->itemName);
  }
  EXPECT_EQ(pooler->pooledObjects[1]->gameObject().parent()->name(), "Pieces");
  EXPECT_EQ(pooler->pooledObjects[3]->gameObject().parent()->name(), "Effects");
  EXPECT_EQ(ObjectPooler::Instance.get(), pooler);
}

TEST_F(MatchPool, HandsOutTheFirstFreeCopyAndGrowsOnlyWhereAllowed) {
  engine::SceneObject* first = pooler->GetPooledObject("Piece");
  engine::SceneObject* second = pooler->GetPooledObject("Piece");
  EXPECT_EQ(first, &pooler->pooledObjects[1]->gameObject());
  EXPECT_EQ(second, &pooler->pooledObjects[2]->gameObject());
  EXPECT_TRUE(first->activeSelf());
  engine::SceneObject* third = pooler->GetPooledObject("Piece");
  ASSERT_NE(third, nullptr) << "Piece may expand";
  // The four copies of the first fill plus the one made when both Pieces were in use.
  EXPECT_EQ(pooler->pooledObjects.size(), 5u);
  pooler->PutBack(first);
  // All three Pieces were out, so the returned one is the only free copy, and no fourth is made.
  EXPECT_EQ(pooler->GetPooledObject("Piece"), first) << "a returned copy is first again";

  ASSERT_NE(pooler->GetPooledObject("Crate"), nullptr);
  EXPECT_EQ(pooler->GetPooledObject("Crate"), nullptr) << "Crate may not expand";
  EXPECT_EQ(pooler->GetPooledObject("Crate", nullptr, true, true), &pooler->pooledObjects[0]->gameObject())
      << "canBeActive takes a copy in use";
  EXPECT_EQ(pooler->GetPooledObject("Nothing"), nullptr);

  engine::SceneObject* spark = pooler->GetPooledObject("Spark", nullptr, false);
  ASSERT_NE(spark, nullptr);
  EXPECT_FALSE(spark->activeSelf()) << "handed out inactive for the caller to place";
}

// Piece asks for two copies. With three present a refill adds none; after DestroyObjects has
// removed all three it adds two, at the end of the list behind Spark.
TEST_F(MatchPool, ASecondActivationMakesOnlyTheMissingCopies) {
  pooler->GetPooledObject("Piece");
  pooler->GetPooledObject("Piece");
  pooler->GetPooledObject("Piece");  // grown to three
  // Switching the pooler off and on runs the fill again over the copies it already holds.
  pooler->gameObject().SetActive(false);
  pooler->gameObject().SetActive(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Crate", "Piece", "Piece", "Spark", "Piece"}));
  pooler->DestroyObjects("Piece");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Crate", "Spark"}));
  pooler->gameObject().SetActive(false);
  pooler->gameObject().SetActive(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Crate", "Spark", "Piece", "Piece"}));
}

TEST_F(MatchPool, ACopyThatForbidsPoolingIsNeverHandedOutAgain) {
  // Index 1 is the first Piece and would otherwise be handed out first.
  pooler->pooledObjects[1]->GetComponent<Item>()->canBePooled = false;
  engine::SceneObject* got = pooler->GetPooledObject("Piece");
  EXPECT_EQ(got, &pooler->pooledObjects[2]->gameObject());
  pooler->PutBack(got);
  // The barred copy is inactive and earlier in the list, yet the search passes it again and
  // returns the one just put back.
  EXPECT_EQ(pooler->GetPooledObject("Piece"), got);
}

TEST_F(MatchPool, HideObjectsPutsBackEveryCopyOfAName) {
  engine::SceneObject* a = pooler->GetPooledObject("Piece");
  engine::SceneObject* b = pooler->GetPooledObject("Piece");
  engine::SceneObject* spark = pooler->GetPooledObject("Spark");
  pooler->HideObjects("Piece");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Spark has another name, so it stays in use.
  EXPECT_TRUE(spark->activeSelf());
}

TEST_F(MatchPool, ACopyGoesUnderItsParentPathWhenItNamesOne) {
  engine::SceneObject* holder = engine::SceneObject::Create("Board");
  // This child has the same name as the pool's own "Effects" group, so comparing the parent with
  // holder's child shows that the path won over the group.
  engine::SceneObject::Create("Effects", holder);
  engine::Engine::Get().RegisterTemplate("Templates/Ring", [](engine::SceneObject& r) {
    Pooled(r, "Effects", 1, true);
    r.GetComponent<PoolBehaviour>()->parentPath = "Board/Effects";
    // A scale other than 1 shows whether placing the copy under its parent keeps the template's
    // own scale.
    r.transform().SetLocalScale({2, 2, 2});
  });
  engine::Engine::Get().RegisterTemplate("Templates/Lost", [](engine::SceneObject& r) {
    Pooled(r, "Effects", 1, true);
    r.GetComponent<PoolBehaviour>()->parentPath = "Nowhere";
  });
  // Capture starts before the refill and the requests, so the message about Lost is caught
  // whichever of them writes it.
  engine::LogCapture log;
  // Ring and Lost were registered after the first fill, so the pooler needs another activation to
  // make copies of them.
  pooler->gameObject().SetActive(false);
  pooler->gameObject().SetActive(true);
  engine::SceneObject* ring = pooler->GetPooledObject("Ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->parent(), holder->Find("Effects"));
  EXPECT_EQ(ring->transform().localScale(), glm::vec3(2));
  EXPECT_TRUE(log.ContainsSubstring("pool parent \"Nowhere\" of Lost not found"));
  EXPECT_NE(pooler->GetPooledObject("Lost"), nullptr) << "kept in its group instead";
}

}  // namespace
}  // namespace matchtest
