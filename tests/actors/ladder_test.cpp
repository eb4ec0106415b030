// Ladders: the geometry along the ladder and at its exits, the registration half a second after
// start (with the log line when no path-finding nodes exist) and finding its two nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/pathfinding_manager.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class LadderRegistry : public ActorManager {
 public:
  std::vector<Ladder*> ladders;

 protected:
  void AddLadder(Ladder* ladder) override { ladders.push_back(ladder); }
};

class Ladders : public EngineTest {
 protected:
  Ladder* Make(const Vector3& at, const Quaternion& rotation = Quaternion::identity(), float scale = 1.0f) {
    GameObject* go = GameObject::Create("Ladder");
    go->transform()->SetPositionAndRotation(at, rotation);
    go->transform()->SetLocalScale(Vector3(scale, scale, scale));
    return go->AddComponent<Ladder>();
  }
};

TEST_F(Ladders, HeightsAlongTheLadder) {
  Ladder* l = Make(Vector3(2, 1, 3));
  ExpectNear(l->GetBottomPosition(), Vector3(2, 1, 3));
  ExpectNear(l->GetTopPosition(), Vector3(2, 11, 3));
  ExpectNear(l->GetPositionAtHeight(12), Vector3(2, 13, 3));  // not clamped
  struct Case {
    Vector3 point;
    float height;
  } cases[] = {{{2, -5, 3}, 0}, {{9, 5, 0}, 4}, {{2, 30, 3}, 10}, {{2, 11, 3}, 10}};
  for (const Case& c : cases) {
    EXPECT_NEAR(l->GetProjectedHeightAtPosition(c.point), c.height, 1e-4f);
    ExpectNear(l->GetClosestPositionTo(c.point), Vector3(2, 1 + c.height, 3));
  }
}

TEST_F(Ladders, ExitsLieBehindTheBottomAndInFrontOfTheTop) {
  Ladder* l = Make(Vector3(0, 0, 0));
  ExpectNear(l->GetBottomExitPosition(), Vector3(0, 0, -1));
  ExpectNear(l->GetTopExitPosition(), Vector3(0, 10, 1));
  ExpectNear(l->StartPosition(), l->GetBottomExitPosition());
  ExpectNear(l->EndPosition(), l->GetTopExitPosition());
  // Turned to face +x and scaled by 2: exits turn and scale with the object; the height does not.
  Ladder* turned = Make(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), 2.0f);
  ExpectNear(turned->GetBottomExitPosition(), Vector3(3, 0, 0));
  ExpectNear(turned->GetTopExitPosition(), Vector3(7, 10, 0));
}

TEST_F(Ladders, RegistersHalfASecondAfterStartAndSaysWhenItHasNoNodes) {
  auto* registry = GameObject::Create("Registry")->AddComponent<LadderRegistry>();
  Ladder* l = Make(Vector3());
  l->gameObject()->SetName("Tower Ladder");
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.message); });
  Step(1, 0.02f);
  while (Time::time() < 0.46f) Step(1, 0.02f);
  EXPECT_TRUE(registry->ladders.empty());
  while (Time::time() < 0.54f) Step(1, 0.02f);
  Log::RemoveSink(sink);
  ASSERT_EQ(registry->ladders.size(), 1u);
  EXPECT_EQ(registry->ladders[0], l);
  EXPECT_FALSE(l->bottomNode.valid());
  EXPECT_FALSE(l->topNode.valid());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "No pathfinding nodes found for ladder Tower Ladder, is pathfinding navmesh outdated?"),
            lines.end());
}

}  // namespace
}  // namespace fp::test


namespace fp::test {
namespace {

TEST_F(Ladders, FindsItsTwoTaggedNodesAtTheExits) {
  auto* registry = GameObject::Create("Registry")->AddComponent<LadderRegistry>();
  auto* manager = GameObject::Create("Pathfinding")->AddComponent<PathfindingManager>();
  manager->pathfinder->SetThreadCount(0);
  NavWorld& w = *manager->world();
  PointGraph& links = w.AddPointGraph("Links");
  Ladder* l = Make(Vector3());
  // A tagged node at the bottom exit without a link, a linked pair at the exits, one far away.
  NavNodeRef lonely = w.AddNode(links, Vector3(0.3f, 0, -1));
  NavNodeRef bottom = w.AddNode(links, Vector3(0, 0.5f, -1));
  NavNodeRef top = w.AddNode(links, Vector3(0, 10, 1.5f));
  NavNodeRef far = w.AddNode(links, Vector3(50, 0, 0));
  for (NavNodeRef n : {lonely, bottom, top, far}) l->OnNodeCreated(*w.Node(n));
  w.AddConnection(bottom, top, 1000);
  w.AddConnection(lonely, far, 1000);
  l->Register();
  EXPECT_EQ(registry->ladders.size(), 1u);
  EXPECT_EQ(l->bottomNode, bottom);
  EXPECT_EQ(l->topNode, top);
  EXPECT_EQ(w.Node(top)->tag(), PathfindingManager::LADDER_TAG);
  // Without a link between the exits nothing is found and nothing changes.
  Ladder* other = Make(Vector3(100, 0, 0));
  EXPECT_FALSE(PathfindingManager::FindLadderNodes(*other));
  EXPECT_FALSE(other->bottomNode.valid());
}

}  // namespace
}  // namespace fp::test
