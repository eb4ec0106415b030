// The ghosts the haunted mode brings onto its level, in a seeded haunted match on a built-in map as
// the program runs it: a guarding ghost wanders around the spot it was placed on, engages the
// player who comes within 30 m and opens fire after 4 s; a roaming ghost lives on while the player
// keeps beyond 60 m and vanishes once the player comes within 60 m.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "missions/haunted/ghost.h"
#include "missions/haunted/spook_ops_mode.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "support/menu_boot_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 20.0f;

bool InScene(const char* name) {
  Scene* s = SceneManager::GetActiveScene();
  return s && s->name() == name;
}

float Flat(Vector3 a, Vector3 b) {
  a.y = b.y = 0.0f;
  return Vector3::Distance(a, b);
}

Actor* PlayerActor() {
  FpsActorController* pc = FpsActorController::instance.get();
  return pc ? pc->actor.get() : nullptr;
}

// Stands the player on the ground at (x, z), healthy: the match's skeletons and the ghosts' shots
// do not end the run.
void StandPlayerAt(Vector3 at) {
  Actor* player = PlayerActor();
  ASSERT_TRUE(player && !player->dead);
  RaycastHit hit;
  at.y = Physics::Raycast(Vector3(at.x, 60.0f, at.z), Vector3(0, -1, 0), hit, 120.0f, Ghost::GROUND_MASK) ? hit.point.y + 1.0f
                                                                                                          : 2.0f;
  player->SetPositionAndRotation(at, Quaternion::identity());
  player->SetHealth(player->maxHealth);
}

class PlacedGhostsTest : public test::MenuBootTest {
 protected:
  Ghost* Placed(const char* name) {
    GameModeBase* mode = GameModeBase::instance.get();
    Transform* t = mode ? mode->transform()->Find(std::string("Ghosts/") + name) : nullptr;
    return t ? t->gameObject()->GetComponent<Ghost>() : nullptr;
  }
};

TEST_F(PlacedGhostsTest, GuardsWanderAndEngageWithin30AndRoamersVanishWithin60) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  InstantActionMaps::MapEntry entry;
  entry.name = "island";
  entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::Haunted);
  ASSERT_TRUE(parameters.gameModePrefab);
  parameters.nightMode = true;
  Random::InitState(20270102);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_NE(dynamic_cast<SpookOpsMode*>(GameModeBase::instance.get()), nullptr);

  Ref<Ghost> guard(Placed("Ghost")), roamer(Placed("Roaming Ghost"));
  ASSERT_TRUE(guard && roamer);
  EXPECT_TRUE(Placed("Ghost 2") && Placed("Roaming Ghost 2"));
  EXPECT_FALSE(guard->isRoamer);
  EXPECT_TRUE(roamer->isRoamer);
  // Each ghost's home is where the mode placed it; nobody's team, so every weapon hurts it.
  EXPECT_EQ(guard->homePosition, Vector3(-10, 2, -55));
  EXPECT_EQ(guard->team, -1);

  // The haunted mode spawns the player itself, 10 s into the match.
  for (int i = 0; i < 20 * 30 && !(PlayerActor() && !PlayerActor()->dead); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(PlayerActor());

  // 25 s with the player on the far side of the map (beyond 60 m of both): the guard wanders, on
  // paths that end within 30 m of its home, and stays out of combat; the roamer lives on.
  const Vector3 far(-60, 0, 20);
  float moved = 0.0f;
  for (int i = 0; i < 20 * 25; ++i) {
    StandPlayerAt(far);
    Engine::RunFrames(1, STEP);
    ASSERT_TRUE(guard && roamer);
    ASSERT_GT(Flat(PlayerActor()->Position(), guard->transform()->position()), Ghost::DISENGAGE_DISTANCE);
    ASSERT_GT(Flat(PlayerActor()->Position(), roamer->transform()->position()), Ghost::DISENGAGE_DISTANCE);
    EXPECT_FALSE(guard->inCombat);
    if (!guard->waypoints.empty())
      EXPECT_LE(Flat(guard->waypoints.back(), guard->homePosition), Ghost::WANDER_RADIUS + 0.5f);
    moved = std::max(moved, Flat(guard->transform()->position(), guard->homePosition));
  }
  EXPECT_GT(moved, 1.0f) << "the guarding ghost never left its home";
  EXPECT_LE(moved, Ghost::WANDER_RADIUS + 0.5f);

  // The roamer: at 62 m it stays; at 58 m it is gone at once, without a fight.
  auto besideRoamer = [&](float distance) {
    Vector3 p = roamer->transform()->position();
    Vector3 inwards = Vector3(-p.x, 0.0f, -p.z).normalized();
    return p + inwards * distance;
  };
  // (A teleported soldier's body follows at the next physics step, so each placement is given a
  // couple of frames.)
  for (int i = 0; i < 10; ++i) {
    StandPlayerAt(besideRoamer(62.0f));
    Engine::RunFrames(1, STEP);
    ASSERT_TRUE(roamer);
  }
  EXPECT_FALSE(roamer->inCombat);
  StandPlayerAt(besideRoamer(58.0f));
  Engine::RunFrames(3, STEP);
  EXPECT_FALSE(roamer);

  // The guard: at 31 m nothing happens; at 29 m it engages and its first burst of 12 light
  // projectiles comes 4 s later.
  auto besideGuard = [&](float distance) { return guard->transform()->position() + Vector3(0, 0, distance); };
  for (int i = 0; i < 10; ++i) {
    StandPlayerAt(besideGuard(31.0f));
    Engine::RunFrames(1, STEP);
  }
  ASSERT_TRUE(guard);
  EXPECT_FALSE(guard->inCombat);
  StandPlayerAt(besideGuard(29.0f));
  Engine::RunFrames(3, STEP);
  ASSERT_TRUE(guard->inCombat);
  const float engaged = Time::time();
  while (Time::time() - engaged < 3.9f) {
    StandPlayerAt(besideGuard(25.0f));
    Engine::RunFrames(1, STEP);
    ASSERT_TRUE(guard && guard->inCombat);
    ASSERT_EQ(guard->projectilesFired, 0) << Time::time() - engaged << " s after engaging";
  }
  while (Time::time() - engaged < 5.2f) {
    StandPlayerAt(besideGuard(25.0f));
    Engine::RunFrames(1, STEP);
  }
  EXPECT_EQ(guard->projectilesFired, Ghost::BURST_SIZE);
}

}  // namespace
}  // namespace fp
