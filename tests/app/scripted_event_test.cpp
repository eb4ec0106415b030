// The island's scripted event in the program's own match: a blue soldier coming onto the
// south-west beach sets off the volume's trigger, the ambush spawner brings three red bots in at
// its place, and they walk the event's scripted paths side by side (meeting at the sync node
// before the last leg, where they crouch) before their squad attacks the West hill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "island_play_fixture.h"
#include "modes/actor_spawner.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_driver.h"
#include "modes/scripted_path_group.h"
#include "modes/scripted_path_seeker.h"
#include "modes/spawn_point.h"
#include "modes/trigger_volume.h"
#include "modes/trigger_volume_binding.h"
#include "player/fps_actor_controller.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

template <class T>
T* Named(const std::string& name) {
  for (T* c : FindObjectsOfType<T>())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector2(a.x - b.x, a.z - b.z).magnitude(); }

// Horizontal distance from p to the path's legs.
float DistanceToLegs(const ScriptedPath& path, const Vector3& p) {
  float best = 1e9f;
  for (int i = 0; i + 1 < path.GetNodeCount(); ++i) {
    const Vector3 a = path.GetNodeWorldPosition(i), b = path.GetNodeWorldPosition(i + 1);
    const Vector2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
    const float t = std::clamp(Vector2::Dot(ap, ab) / ab.sqrMagnitude(), 0.0f, 1.0f);
    best = std::min(best, (ap - ab * t).magnitude());
  }
  return best;
}

class ScriptedEventTest : public IslandPlayTest {};

TEST_F(ScriptedEventTest, ABlueSoldierOnTheBeachBringsTheRedAmbushAlongItsScriptedPaths) {
  test::FrameThreadPaths framePaths;
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  Actor* actor = player->actor.get();
  actor->isInvulnerable = true;

  TriggerVolumeBinding* binding = Named<TriggerVolumeBinding>("Beach ambush volume");
  ActorSpawner* spawner = Named<ActorSpawner>("Beach ambush spawner");
  ScriptedPathDriver* driver = Named<ScriptedPathDriver>("Beach ambush paths");
  ASSERT_TRUE(binding && spawner && driver) << "the island places the beach ambush";
  TriggerVolume* volume = binding->GetComponent<TriggerVolume>();
  ScriptedPathGroup* group = driver->GetComponent<ScriptedPathGroup>();
  ASSERT_TRUE(volume && group);
  ASSERT_EQ(spawner->pathDriver.get(), driver);
  EXPECT_TRUE(volume->IsRegisteredActorTrigger()) << "the binding registers its volume once the match runs";
  ASSERT_EQ(binding->timesFired, 0) << "no soldier has been on the beach yet";
  ASSERT_FALSE(spawner->hasTriggered);

  const Vector3 centre = volume->transform()->position();
  auto groundAt = [&](float x, float z) { return Vector3(x, GroundBelow(Vector3(x, 0, z)) + 0.05f, z); };
  // A red soldier on the beach is not whom the volume waits for.
  Actor* red = nullptr;
  for (const auto& ref : ActorManager::AliveActorsOnTeam(1))
    if (Actor* a = ref.get(); a && !a->seat) red = a;
  ASSERT_NE(red, nullptr);
  red->SetPositionAndRotation(groundAt(centre.x + 2, centre.z + 2), Quaternion::identity());
  Frames(3);
  EXPECT_EQ(volume->GetTeamCount(1), 1);
  EXPECT_EQ(binding->timesFired, 0) << "only blue soldiers set the ambush off";
  red->KillSilently();
  // Just outside its west edge nothing happens; one step in, the trigger fires at once.
  player->SetPositionAndRotation(groundAt(centre.x - 7.5f, centre.z), Quaternion::identity());
  Frames(10);
  EXPECT_EQ(binding->timesFired, 0);
  player->SetPositionAndRotation(groundAt(centre.x - 5.0f, centre.z), Quaternion::identity());
  Frames(3);
  EXPECT_EQ(binding->timesFired, 1);
  EXPECT_TRUE(spawner->hasTriggered) << "the volume's trigger reaches the spawner";

  // Three red bots at the spawner's place, one squad attacking the West hill, each on its path.
  const std::vector<Actor*> walkers = driver->Walkers();
  ASSERT_EQ(walkers.size(), 3u);
  Squad* squad = nullptr;
  for (Actor* w : walkers) {
    EXPECT_EQ(w->team, 1);
    EXPECT_TRUE(w->aiControlled && !w->dead);
    EXPECT_LT(Flat(w->Position(), spawner->transform()->position()), 1.0f);
    auto* ai = dynamic_cast<AiActorController*>(w->controller.get());
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->scriptedWalk.active);
    if (!squad) squad = ai->GetSquad();
    EXPECT_EQ(ai->GetSquad(), squad) << "the spawner's bots make one squad";
  }
  ASSERT_NE(squad, nullptr);
  ASSERT_TRUE(squad->order);
  EXPECT_EQ(squad->order->type, Order::OrderType::Attack);
  ASSERT_TRUE(squad->order->target);
  EXPECT_EQ(squad->order->target->gameObject()->name(), "West hill");
  EXPECT_TRUE(squad->allowRequestNewOrders);
  ASSERT_TRUE(group->isPlaying);
  ASSERT_EQ(group->seekers.size(), 3u);

  // The walk: each bot keeps to its own path's legs; the three stand at the sync node until the
  // last comes, leave it in the same frame, and end crouched on their last nodes.
  std::vector<ScriptedPath*> paths;
  for (const auto& s : group->seekers) paths.push_back(s->path.get());
  std::vector<Vector3> lastNodes;
  for (ScriptedPath* p : paths) lastNodes.push_back(p->GetNodeWorldPosition(p->GetNodeCount() - 1));
  EXPECT_NE(paths[0], paths[1]);
  EXPECT_NE(paths[1], paths[2]);
  std::vector<int> leftSyncAt(3, -1);
  std::vector<float> furthest(3, 0.0f);
  bool sawOneWaiting = false;
  int frame = 0;
  for (; frame < 60 * 20 && driver->Walkers().size() == 3; ++frame) {
    Frames(1);
    if (group->seekers.size() != 3) break;
    for (size_t k = 0; k < 3; ++k) {
      const ScriptedPathSeeker& s = *group->seekers[k];
      furthest[k] = std::max(furthest[k], DistanceToLegs(*paths[k], walkers[k]->Position()));
      if (s.awaitingSync) sawOneWaiting = true;
      if (leftSyncAt[k] < 0 && s.destinationNodeIndex == 3) leftSyncAt[k] = frame;
    }
  }
  ASSERT_LT(frame, 60 * 20) << "the walk ends within 20 s";
  // 28 m of path at 2.5 to 4 m/s, the sync node reached after the first 20 m.
  EXPECT_GT(frame, 60 * 7);
  EXPECT_GT(leftSyncAt[0], 60 * 4);
  EXPECT_LT(leftSyncAt[0], frame - 60 * 2);
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(furthest[k], 0.75f) << "the bot keeps to its path's legs";
    EXPECT_GE(leftSyncAt[k], 0);
    EXPECT_EQ(leftSyncAt[k], leftSyncAt[0]) << "released from the sync node together";
  }
  EXPECT_TRUE(sawOneWaiting) << "the first at the sync node stands there for the others";
  // Each ends on its last node, crouched, and goes back to its own AI with the squad's order.
  Frames(2);
  EXPECT_TRUE(driver->Walkers().empty());
  EXPECT_FALSE(group->isPlaying) << "the group stops once nobody walks";
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Actor* w = walkers[k];
    ASSERT_FALSE(w->dead);
    EXPECT_LT(Flat(w->Position(), lastNodes[k]), 0.6f);
    EXPECT_EQ(w->stance, ActorStance::Crouch);
    auto* ai = dynamic_cast<AiActorController*>(w->controller.get());
    ASSERT_NE(ai, nullptr);
    EXPECT_FALSE(ai->scriptedWalk.active);
  }
  // The spawner listens once: another blue visit to the beach brings nobody.
  player->SetPositionAndRotation(groundAt(centre.x - 9.0f, centre.z), Quaternion::identity());
  Frames(5);
  player->SetPositionAndRotation(groundAt(centre.x - 5.0f, centre.z), Quaternion::identity());
  Frames(5);
  EXPECT_EQ(binding->timesFired, 2);
  EXPECT_TRUE(driver->Walkers().empty());
}

}  // namespace
}  // namespace fp
