// Alternative-path marks and path-finding links on a scanned ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/ladder.h"
#include "actors/pathfinding_link.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/io/text_asset.h"
#include "engine/object/transform.h"
#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

// A link that marks its nodes, as ladders do.
class TaggingLink : public PathfindingLink {
 public:
  // The tag is set from the hook and not by the test, so finding it after a cache load shows that
  // the hook's effect survived the load.
  void OnNodeCreated(NavNode& node) override { node.SetTag(PathfindingManager::LADDER_TAG); }
};

class PathfindingMarksTest : public EngineTest {
 protected:
  // Scan fills both pointers, or a test does so itself. They belong to the current engine state
  // and must be set again after Engine::Reset.
  PathfindingManager* manager = nullptr;
  NavWorld* world = nullptr;
  // Makes a new manager on each call, so it is meant for one call per engine state. Later rescans
  // go through manager->FindAndScan().
  void Scan() {
    GameObject* go = GameObject::Create("Pathfinding");
    manager = go->AddComponent<PathfindingManager>();
    manager->pathfinder->SetThreadCount(0);
    world = manager->world();
    manager->FindAndScan();
  }
  // Two 20 m x 20 m platforms, 4 m apart in height and 10 m apart horizontally: no mesh joins them.
  void Platforms() {
    // The slab tops are at y = -0.5 + 0.5 = 0 and y = 3.5 + 0.5 = 4. They span x = -10 to 10 and x
    // = 20 to 40, and the level box, x = -15 to 45 and y = -4 to 8, encloses both.
    StaticBoxCollider({0, -0.5f, 0}, {20, 1, 20}, 0, "low");
    StaticBoxCollider({30, 3.5f, 0}, {20, 1, 20}, 0, "high");
    GameObject* box = GameObject::Create("Level");
    box->transform()->SetPosition({15, 2, 0});
    box->transform()->SetLocalScale({60, 12, 30});
    // The type is left at its default; the resulting graph is the one that Path searches through
    // the infantry mask.
    auto* b = box->AddComponent<PathfindingBox>();
    b->cellSize = 0.5f;
    b->characterRadius = 0.5f;
    // Each platform gets a point 1 m above its surface, as no walkable ground leads from one to
    // the other.
    for (Vector3 at : {Vector3(0, 1, 0), Vector3(30, 5, 0)}) {
      GameObject* rp = GameObject::Create("Relevant Pathfinding Point");
      rp->transform()->SetPosition(at);
      rp->AddComponent<PathfindingRelevantPoint>();
    }
  }
  // The link only records its two ends here. Its nodes are made during a scan, so a link added
  // after one needs another scan before it joins anything.
  template <class L = PathfindingLink>
  L* Link(const Vector3& from, const Vector3& to, bool oneWay) {
    GameObject* a = GameObject::Create("Link");
    a->transform()->SetPosition(from);
    GameObject* b = GameObject::Create("Link end");
    b->transform()->SetPosition(to);
    auto* link = a->AddComponent<L>();
    link->end = b->transform();
    link->oneWay = oneWay;
    return link;
  }
  NavPath Path(const Vector3& from, const Vector3& to) {
    PathRequest r;
    r.start = from;
    r.end = to;
    r.graphMask = PathfindingManager::infantryGraphMask;
    return world->FindPath(r);
  }
  // The path really reaches the goal's platform (not just the nearest point of the start's).
  static bool Reaches(const NavPath& p, const Vector3& goal) {
    // The emptiness test must come before back(), which is undefined on an empty vector. The limit
    // of 1 m is well below the 4 m between the platforms, so a path that stops on the wrong one
    // cannot pass.
    return !p.error && !p.vectorPath.empty() && Vector3::Distance(p.vectorPath.back(), goal) < 1.0f;
  }
};

// Marking a node overwrites its tag and keeps the old one in a ring of 1024 slots; when a slot is
// reused, the node it held gets its old tag back. Ladder and underwater nodes are refused, and so
// is a node that is already marked, since storing it again would save the mark as if it were the
// original tag.
TEST_F(PathfindingMarksTest, RingOfMarksRestoresTheOldestTag) {
  manager = GameObject::Create("Pathfinding")->AddComponent<PathfindingManager>();
  world = manager->world();
  // Hand-made point nodes suffice, as marking needs only nodes and tags. The highest index used is
  // 1027, hence 1100 of them.
  PointGraph& g = world->AddPointGraph("Infantry points");
  std::vector<NavNodeRef> nodes;
  for (int i = 0; i < 1100; ++i) nodes.push_back(world->AddNode(g, Vector3(float(i), 0, 0)));
  // Nodes 0 and 1 start with other tags; node 2 is a ladder, node 3 under water.
  world->Node(nodes[0])->SetTag(PathfindingManager::STEEP_TAG);
  world->Node(nodes[2])->SetTag(PathfindingManager::LADDER_TAG);
  world->Node(nodes[3])->SetTag(PathfindingManager::UNDERWATER_TAG);
  PathfindingManager::PushAlternatePathNode(nodes[0], PathfindingBox::Type::Infantry, 0);
  PathfindingManager::PushAlternatePathNode(nodes[0], PathfindingBox::Type::Infantry, 1);  // already marked
  PathfindingManager::PushAlternatePathNode(nodes[2], PathfindingBox::Type::Infantry, 0);
  PathfindingManager::PushAlternatePathNode(nodes[3], PathfindingBox::Type::Infantry, 0);
  EXPECT_EQ(world->Node(nodes[0])->tag(), PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG);
  EXPECT_EQ(world->Node(nodes[2])->tag(), PathfindingManager::LADDER_TAG);
  EXPECT_EQ(world->Node(nodes[3])->tag(), PathfindingManager::UNDERWATER_TAG);
  // Of the four pushes only the first took a slot: the second was a repeat, and the other two hit
  // protected tags.
  EXPECT_EQ(manager->infantryPenaltyNodes.next, 1);
  // 1023 more marks fill the ring; the 1025th reuses the first slot.
  for (int i = 4; i < 4 + 1023; ++i)
    PathfindingManager::PushAlternatePathNode(nodes[static_cast<size_t>(i)], PathfindingBox::Type::Infantry, 1);
  EXPECT_EQ(world->Node(nodes[4])->tag(), PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM1_TAG);
  EXPECT_EQ(world->Node(nodes[0])->tag(), PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG);
  // One mark plus 1023 more is 1024, so the index has wrapped round to 0. Nothing has been evicted
  // yet, which is why node 0 still carries its mark.
  EXPECT_EQ(manager->infantryPenaltyNodes.next, 0);
  // Takes slot 0 from node 0, which returns to the steep tag it had before being marked, and moves
  // the index on to 1.
  PathfindingManager::PushAlternatePathNode(nodes[1027], PathfindingBox::Type::Infantry, 0);
  EXPECT_EQ(world->Node(nodes[0])->tag(), PathfindingManager::STEEP_TAG);
  EXPECT_EQ(world->Node(nodes[1027])->tag(), PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG);
  // Car and boat marks have rings of their own.
  PathfindingManager::PushAlternatePathNode(nodes[1], PathfindingBox::Type::Car, 0);
  EXPECT_EQ(manager->carPenaltyNodes.next, 1);
  EXPECT_EQ(manager->carPenaltyNodes.nodes.size(), 512u);
  EXPECT_EQ(manager->boatPenaltyNodes.nodes.size(), 512u);
  EXPECT_EQ(manager->infantryPenaltyNodes.next, 1);
  // Replacing the graphs forgets the marks of the old ones.
  manager->ClearGraphs();
  EXPECT_EQ(manager->infantryPenaltyNodes.next, 0);
  EXPECT_FALSE(manager->infantryPenaltyNodes.nodes[0].node);
}

TEST_F(PathfindingMarksTest, LinkJoinsMeshesBothWaysOrOneWay) {
  const Vector3 low(0, 0, 0), high(30, 4, 0);
  struct Case {
    bool oneWay;
    bool up, down;
  } cases[] = {{false, true, true}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oneWay);
    // Gives each case a fresh world, so the first case's link cannot join the platforms in the
    // second.
    Engine::Reset();
    Platforms();
    Scan();
    // Shows that the platforms are not joined without a link, so that the link alone explains the
    // paths found later.
    EXPECT_FALSE(Reaches(Path(low, high), high));
    // Both ends sit 1 m inside the facing edges, x = 10 and x = 20, on ground that still has mesh
    // after the 0.5 character radius is taken off.
    PathfindingLink* link = Link({9, 0, 0}, {21, 4, 0}, c.oneWay);
    manager->FindAndScan();
    ASSERT_TRUE(link->startNode);
    ASSERT_TRUE(link->endNode);
    EXPECT_EQ(PathfindingLink::GetNodeLink(link->startNode), link);
    EXPECT_EQ(world->graph(link->startNode.graph)->name(), PathfindingLink::LINK_GRAPH_NAME);
    EXPECT_EQ(Reaches(Path(low, high), high), c.up);
    EXPECT_EQ(Reaches(Path(high, low), low), c.down);
    // Disabled, the link no longer joins the meshes.
    link->SetEnabled(false);
    EXPECT_FALSE(Reaches(Path(low, high), high));
    EXPECT_EQ(PathfindingLink::GetNodeLink(link->startNode), nullptr);
  }
}

TEST_F(PathfindingMarksTest, CopiedLinkMakesNodesOfItsOwn) {
  Platforms();
  PathfindingLink* link = Link({9, 0, 0}, {21, 4, 0}, true);
  link->costFactor = 2;
  Scan();
  ASSERT_TRUE(link->startNode);
  // Copied after the scan on purpose, when the original already holds nodes. Settings are carried
  // over but node handles are not; otherwise two links would claim the same nodes.
  GameObject* copy = Instantiate(link->gameObject(), Vector3(9, 0, 5), Quaternion::identity());
  auto* twin = copy->GetComponent<PathfindingLink>();
  ASSERT_NE(twin, nullptr);
  EXPECT_FALSE(twin->startNode);
  EXPECT_EQ(twin->costFactor, 2);
  EXPECT_TRUE(twin->oneWay);
  manager->FindAndScan();
  ASSERT_TRUE(twin->startNode);
  // Different nodes alone are not enough: the two lookups below check that each node leads back to
  // its own link.
  EXPECT_NE(twin->startNode, link->startNode);
  EXPECT_EQ(PathfindingLink::GetNodeLink(twin->startNode), twin);
  EXPECT_EQ(PathfindingLink::GetNodeLink(link->startNode), link);
}

TEST_F(PathfindingMarksTest, LinkWithoutEndAddsNoNodes) {
  Platforms();
  PathfindingLink* link = Link({9, 0, 0}, {21, 4, 0}, false);
  // Done before the first scan, so the scan meets a link whose end is gone and must skip it.
  Object::DestroyImmediate(link->end->gameObject());
  Scan();
  EXPECT_FALSE(link->IsOk());
  EXPECT_FALSE(link->startNode);
  // Link nodes live in a point graph, so the lack of one shows that the link added nothing at all,
  // not even a start node.
  for (int i = 0; i < world->GraphCount(); ++i) EXPECT_NE(world->graph(i)->type(), NavGraphType::Point);
}

TEST_F(PathfindingMarksTest, LinkSurvivesALoadedCache) {
  Platforms();
  TaggingLink* link = Link<TaggingLink>({9, 0, 0}, {21, 4, 0}, false);
  Scan();
  ASSERT_TRUE(Reaches(Path({0, 0, 0}, {30, 4, 0}), {30, 4, 0}));
  TextAsset asset{"level.bytes", world->SerializeGraphs()};
  manager->LoadCustomGraphCache(asset);
  // Loading replaces the graphs, and the masks have to be worked out again before Path can use the
  // infantry mask.
  manager->SetupGraphMasks();
  EXPECT_TRUE(Reaches(Path({0, 0, 0}, {30, 4, 0}), {30, 4, 0}));
  EXPECT_EQ(PathfindingLink::GetNodeLink(link->endNode), link);
  int linkNodes = 0;
  // The shift selects just the link graph. More than two live nodes would mean that old ones had
  // stayed beside the pair the link now uses.
  world->ForEachNode(1 << link->startNode.graph, [&](NavNodeRef, NavNode& n) { linkNodes += !n.removed(); });
  EXPECT_EQ(linkNodes, 2);
  EXPECT_EQ(world->Node(link->startNode)->tag(), PathfindingManager::LADDER_TAG);
  EXPECT_EQ(world->Node(link->endNode)->tag(), PathfindingManager::LADDER_TAG);
}

TEST_F(PathfindingMarksTest, LadderLinksTwoLevelsWithLadderTaggedNodes) {
  // Low ground up to x = 20 and a 4 m block beyond it; a ladder up the block's west face.
  StaticBoxCollider({4.5f, -0.5f, 0}, {31, 1, 20}, 0, "ground");
  StaticBoxCollider({30, 2, 0}, {20, 4, 20}, 0, "block");
  GameObject* box = GameObject::Create("Level");
  box->transform()->SetPosition({15, 2, 0});
  box->transform()->SetLocalScale({60, 12, 30});
  auto* b = box->AddComponent<PathfindingBox>();
  b->cellSize = 0.5f;
  b->characterRadius = 0.5f;
  for (Vector3 at : {Vector3(0, 1, 0), Vector3(30, 5, 0)}) {
    GameObject* rp = GameObject::Create("Relevant Pathfinding Point");
    rp->transform()->SetPosition(at);
    rp->AddComponent<PathfindingRelevantPoint>();
  }
  GameObject* go = GameObject::Create("Ladder");
  // The ladder stands 0.5 m in front of the block's face at x = 20. Its height of 4.5 takes it 0.5
  // m above the block's top at y = 4.
  go->transform()->SetPositionAndRotation({19.5f, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* ladder = go->AddComponent<Ladder>();
  ladder->height = 4.5f;
  Scan();
  const Vector3 low(0, 0, 0), high(30, 4, 0);
  ASSERT_TRUE(Reaches(Path(low, high), high));
  NavPath up = Path(low, high);
  // Reaching the top is not enough; a ladder-tagged node on the path proves that it went by way of
  // the ladder.
  EXPECT_TRUE(std::any_of(up.path.begin(), up.path.end(),
                          [](const NavPath::Node& n) { return n.tag == PathfindingManager::LADDER_TAG; }));
  // Half a second after it starts the ladder finds its two nodes.
  Step(40);
  ASSERT_TRUE(ladder->bottomNode.valid());
  ASSERT_TRUE(ladder->topNode.valid());
  // The stored nodes must be the ones at the ladder's own exits, so each is compared with its exit
  // position and not just checked for being set.
  EXPECT_LT(Vector3::Distance(world->Node(ladder->bottomNode)->position(), ladder->GetBottomExitPosition()), 1.0f);
  EXPECT_LT(Vector3::Distance(world->Node(ladder->topNode)->position(), ladder->GetTopExitPosition()), 1.0f);
  // Seekers that may not use ladder nodes find no way up.
  PathRequest r;
  r.start = low;
  r.end = high;
  r.graphMask = PathfindingManager::infantryGraphMask;
  // Clears the ladder's bit and leaves all other tags allowed. The request otherwise matches the
  // one made by Path, so the tag is the only reason for the different outcome.
  r.traversableTags = ~(1 << PathfindingManager::LADDER_TAG);
  EXPECT_FALSE(Reaches(world->FindPath(r), high));
}

}  // namespace
}  // namespace fp::test
