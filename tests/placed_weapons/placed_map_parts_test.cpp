// The parts placed on the island's soldiers and map objects, in the program's match: every bot
// carries its name over its head in its team's colour, the fuel drums blow up a moment after they
// give way (hurting who stands beside them, not who stands farther off), and the burning wreck's
// avoidance box makes the bots' paths go round its fire.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "ai/ai_name.h"
#include "ai/avoidance_box.h"
#include "ai/pathfinding_manager.h"
#include "engine/nav/nav_world.h"
#include "engine/render/text_mesh.h"
#include "placed_fixture.h"
#include "weapons/destructible.h"
#include "weapons/explode_on_activate.h"

namespace fp::test {
namespace {

class PlacedMapPartsTest : public PlacedPartsTest {};

TEST_F(PlacedMapPartsTest, EveryBotCarriesItsNameInItsTeamsColour) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  int bots = 0;
  for (Actor* a : ActorManager::AliveActors()) {
    if (a == player->actor.get()) {
      EXPECT_EQ(a->GetComponent<AIName>(), nullptr) << "the player has no name tag";
      continue;
    }
    AIName* tag = a->GetComponent<AIName>();
    ASSERT_NE(tag, nullptr) << a->gameObject()->name();
    ASSERT_NE(tag->nameParent.get(), nullptr);
    TextMesh* text = tag->nameParent->GetComponentInChildren<TextMesh>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), a->gameObject()->name());
    EXPECT_FALSE(text->text().empty());
    EXPECT_EQ(text->color, a->team == 1 ? Color::red() : Color::blue()) << a->gameObject()->name();
    EXPECT_GT(tag->nameParent->position().y, a->Position().y + 2.0f) << "over the head";
    ++bots;
  }
  EXPECT_GT(bots, 2);
}

TEST_F(PlacedMapPartsTest, TheFuelDrumsBlowUpAMomentAfterTheyGiveWay) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;
  Destructible* drums = Named<Destructible>("Fuel drums 1");
  ASSERT_NE(drums, nullptr) << "the island has fuel drums by its points";
  Transform* wreck = drums->transform()->Find("Wreck");
  ASSERT_NE(wreck, nullptr);
  ExplodeOnActivate* blast = wreck->GetComponent<ExplodeOnActivate>();
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->delay, 0.1f);
  EXPECT_FLOAT_EQ(blast->explosion.damageRange, 5.0f);
  EXPECT_FALSE(wreck->gameObject()->activeSelf());

  // Two bots: one 2 m from the drums, one 9 m off (beyond the 5 m damage and 7 m balance range).
  Actor* nearBot = nullptr;
  Actor* farBot = nullptr;
  for (Actor* a : ActorManager::AliveActors()) {
    if (a == player->actor.get() || a->seat) continue;
    if (!nearBot) nearBot = a;
    else if (!farBot) farBot = a;
  }
  ASSERT_TRUE(nearBot && farBot);
  const Vector3 at = drums->transform()->position();
  auto ground = [&](Vector3 p) { p.y = GroundBelow(p); return p; };
  HoldStill(nearBot, ground(at + Vector3(0, 0, 2.0f)));
  HoldStill(farBot, ground(at + Vector3(0, 0, -9.0f)));
  Frames(2);
  nearBot->isInvulnerable = false;
  const float nearHealth = nearBot->health, farHealth = farBot->health;

  drums->Damage(nullptr, 1000.0f);
  Frames(1);
  EXPECT_TRUE(drums->isDead);
  EXPECT_TRUE(wreck->gameObject()->activeSelf()) << "the drums gave way to their wreck";
  Frames(3);  // under the 0.1 s delay
  EXPECT_FLOAT_EQ(nearBot->health, nearHealth) << "the blast waits 0.1 s";
  Frames(6);
  EXPECT_TRUE(nearBot->health < nearHealth || nearBot->dead) << "the bot beside the drums is hurt";
  EXPECT_FLOAT_EQ(farBot->health, farHealth) << "the bot 9 m off is not";
}

TEST_F(PlacedMapPartsTest, TheBurningWrecksAvoidanceBoxSendsPathsRoundTheFire) {
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  AvoidanceBox* box = Named<AvoidanceBox>("Avoid Fire");
  ASSERT_NE(box, nullptr) << "the burning wreck carries an avoidance box";
  EXPECT_TRUE(box->applyToAllTypes);
  EXPECT_EQ(box->penalty, 10000u);
  EXPECT_FALSE(box->unwalkable);
  PathfindingManager* pm = PathfindingManager::instance.get();
  ASSERT_NE(pm, nullptr);
  NavWorld* world = pm->world();
  ASSERT_NE(world, nullptr);

  // Every infantry node (triangle) whose centre is in the box costs at least the box's penalty.
  std::set<std::pair<int, int>> dear;
  world->ForEachNode(PathfindingManager::infantryGraphMask, [&](NavNodeRef ref, NavNode& n) {
    if (!box->Contains(n.position())) return;
    dear.insert({ref.graph, ref.index});
    EXPECT_GE(n.penalty(), box->penalty);
  });
  EXPECT_GT(dear.size(), 0u) << "the box covers walkable ground";

  // Paths between points 10 m round the wreck, with the box and without it.
  const Vector3 centre = box->transform()->position();
  auto ground = [&](Vector3 p) { p.y = GroundBelow(p) + 0.2f; return p; };
  auto search = [&](const Vector3& from, const Vector3& to) {
    PathRequest r;
    r.start = from;
    r.end = to;
    r.graphMask = PathfindingManager::infantryGraphMask;
    return world->FindPath(r);
  };
  auto dearNodes = [&](const NavPath& p) {
    int n = 0;
    for (const NavPath::Node& node : p.path) n += static_cast<int>(dear.count({node.node.graph, node.node.index}));
    return n;
  };
  std::vector<Vector3> around;
  for (int k = 0; k < 8; ++k) {
    const float a = k * 45.0f * Mathf::Deg2Rad;
    around.push_back(ground(centre + Vector3(Mathf::Cos(a), 0, Mathf::Sin(a)) * 10.0f));
  }
  int crossedBefore = 0, crossedWithBox = 0;
  for (size_t i = 0; i < around.size(); ++i)
    for (size_t j = i + 1; j < around.size(); ++j) {
      NavPath steered = search(around[i], around[j]);
      ASSERT_FALSE(steered.error) << steered.errorLog;
      ASSERT_FALSE(steered.path.empty());
      // Ends on a dear triangle cannot avoid it.
      if (dear.count({steered.path.front().node.graph, steered.path.front().node.index}) ||
          dear.count({steered.path.back().node.graph, steered.path.back().node.index}))
        continue;
      pm->RevertAvoidanceBoxes();
      const NavPath plain = search(around[i], around[j]);
      pm->ApplyAvoidanceBoxes();
      crossedBefore += dearNodes(plain) > 0;
      crossedWithBox += dearNodes(steered) > 0;
    }
  EXPECT_GT(crossedBefore, 0) << "without the box some paths cross the fire's ground";
  EXPECT_EQ(crossedWithBox, 0) << "with it, they go round";
}

}  // namespace
}  // namespace fp::test
