// The player's life cycle: the damage feedback thresholds, death with the kill camera or the
// suicide text, the respawn request by fire after a second, the spawn resets with a new squad,
// the kick's damage, the call button's hold and recruit rules, the victory centre, and the kill
// camera's picture size and framing.
#include <gtest/gtest.h>

#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "frontend/kill_camera.h"
#include "frontend/spawn_countdown_ui.h"
#include "frontend/take_damage_effect.h"
#include "frontend/loadout_ui.h"
#include "modes/spawn_point.h"
#include "player/player_fp_parent.h"
#include "player_fixture.h"
#include "support/registry_fixture.h"

namespace fp {
namespace {

// Takes the player through damage, death, the wait to respawn and a new spawn, and checks the
// flags, timers and views that change on the way. The fixture adds a kill camera to the player's
// scene, so a death has a screen to show. Some tests call Die, SpawnAt or KickHit directly, others
// go through simulated keys and frames where timing matters. The selection and framing rules are
// also tried alone through static functions with tables of values on both sides of a limit.
// Several flags are static, so the loops set them again for each case.
class PlayerLifeTest : public PlayerControllerTest {
 protected:
  void SetUp() override {
    PlayerControllerTest::SetUp();
    GameObject* go = GameObject::Create("Kill Camera");
    GameObject* cam = GameObject::Create("Kill Camera Camera");
    cam->transform()->SetParent(go->transform(), false);
    // The object is inactive while the component is added and its camera field filled, so it does
    // not become active without a camera to render with.
    go->SetActive(false);
    killCamera = go->AddComponent<KillCamera>();
    killCamera->killCamera = cam->AddComponent<Camera>();
    go->SetActive(true);
  }
  Actor* Bot(int team, const Vector3& at) { return SpawnSoldier(team == 0 ? "Soldier Eagle" : "Soldier Vorn", at); }
  KillCamera* killCamera = nullptr;
};

TEST_F(PlayerLifeTest, DamageFeedbackShakesAboveFiveBalanceKicksAboveFiveHealth) {
  PlayerFpParent* rig = player->fpParent.get();
  struct Case {
    float health, balance;
    bool shake, kick, directional;
  };
  // The first case shows that the limits are strict: 5 health and 5 balance damage neither kick
  // nor shake. The last column decides the tint: blue where balance damage is at least twice the
  // health damage, as with 1.5 and 3, while 3 and 4 stay red.
  const Case cases[] = {
      {5, 5, false, false, false},  {6, 0, false, true, false}, {0, 6, true, false, true},
      {1.5f, 3, false, false, true}, {3, 4, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " " << c.balance);
    // One second of frames lets the shake of the previous case die down before the state is
    // cleared.
    Frames(60);
    rig->kickEuler = Vector3::zero();
    rig->kickAction.Stop();
    TakeDamageEffect::remaining = 0.0f;
    player->ReceivedDamage(false, c.health, c.balance, Vector3(), Vector3(0, 0, -1), Vector3());
    EXPECT_FLOAT_EQ(TakeDamageEffect::remaining, 1.0f) << "every hit flashes the screen";
    EXPECT_EQ(TakeDamageEffect::tint, c.directional ? TakeDamageEffect::BLUE : TakeDamageEffect::RED);
    // The shake and the kick are looked at after one frame, early enough that neither has faded
    // out.
    Frames(1);
    EXPECT_EQ(rig->screenshakeRunning, c.shake);
    // The screenshake kicks the camera too; a kick of its own shows without it.
    if (!c.shake) {
      EXPECT_EQ(rig->kickEuler != Vector3::zero(), c.kick);
    }
  }
}

TEST_F(PlayerLifeTest, TheKillCameraShowsOnlyAKillerOtherThanThePlayerWhileTheMatchRuns) {
  Actor* enemy = Bot(1, Vector3(0, 0, 15));
  struct Case {
    Actor* killer;
    bool gameOver, picture;
  };
  // The cases are an enemy, the player as its own killer, no killer at all, and an enemy after the
  // match has ended. Only the first gets a picture.
  const Case cases[] = {{enemy, false, true}, {actor, false, false}, {nullptr, false, false}, {enemy, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    GameManager::gameOver = c.gameOver;
    player->Die(c.killer);
    // The screen itself opens on every death; only the picture in it depends on the killer and the
    // match.
    EXPECT_TRUE(killCamera->shown);
    EXPECT_EQ(killCamera->pictureShown, c.picture);
    EXPECT_EQ(!player->killCameraAction.TrueDone(), c.picture);
    EXPECT_FALSE(player->firstPerson);
    // Respawning closes the screen and stops the timer, so the next case starts clean.
    player->SpawnAt(Vector3(), Quaternion::identity());
    EXPECT_FALSE(killCamera->shown);
    EXPECT_TRUE(player->killCameraAction.TrueDone());
  }
  // A kill camera picture renders once per death; the respawn countdown learns of it.
  GameManager::gameOver = false;
  SpawnCountdownUi* countdown = GameObject::Create("Spawn Countdown")->AddComponent<SpawnCountdownUi>();
  // The deaths in the loop may have rendered already, so only the difference is checked.
  const int renders = killCamera->killCamera->renderCount();
  player->Die(enemy);
  EXPECT_EQ(killCamera->killCamera->renderCount(), renders + 1);
  EXPECT_FALSE(countdown->deathAction.TrueDone()) << "the hint waits 5 s from the death";
}

TEST_F(PlayerLifeTest, FireAsksToRespawnOneSecondAfterDeathAtTheTeamsSpawnPoint) {
  test::MakeRegistry();
  GameObject* sp = GameObject::Create("Base");
  sp->transform()->SetPosition(Vector3(30, 0, 0));
  SpawnPoint* base = sp->AddComponent<SpawnPoint>();
  // The point belongs to the player's team, as it must before it can be selected.
  base->owner = actor->team;
  ActorManager::instance->spawnPoints.emplace_back(base);
  // The player saw the loadout screen once; until then no point is selected at all.
  LoadoutUi* loadout = GameObject::Create("Loadout")->AddComponent<LoadoutUi>();
  MinimapUi* minimap = GameObject::Create("Minimap")->AddComponent<MinimapUi>();
  actor->Damage(nullptr, 10000, 0, false, true, false, Vector3(), Vector3::forward(), Vector3(), false);
  ASSERT_TRUE(actor->dead);
  // Set by hand to show that being ready is not enough while the loadout screen has never been
  // opened.
  player->readyToSpawn = true;
  EXPECT_EQ(player->SelectedSpawnPoint(), nullptr) << "the loadout screen was never open";
  player->readyToSpawn = false;
  // 30 frames and the 2 of the press make about 0.53 s since the death, inside the one-second
  // block.
  Frames(30);
  loadout->hasBeenOpened = true;  // the screen starts each match closed and not yet opened
  // The screen now counts as opened, but the player has not asked to respawn, so there is still no
  // point.
  EXPECT_EQ(player->SelectedSpawnPoint(), nullptr);
  Hold(KeyCode::Mouse0);
  Frames(2);
  Let(KeyCode::Mouse0);
  EXPECT_FALSE(player->readyToSpawn) << "within the respawn block";
  // With these 40 frames about 1.2 s have passed since the death, so the same press is now
  // accepted.
  Frames(40);
  Hold(KeyCode::Mouse0);
  Frames(2);
  Let(KeyCode::Mouse0);
  EXPECT_TRUE(player->readyToSpawn);
  minimap->chosenSpawnPoint = base;  // the player's pick on the minimap
  EXPECT_EQ(player->SelectedSpawnPoint(), base);
  // Teams are 0 and 1, so 1 - team is the other side. The pick on the minimap stays, but the
  // change of owner makes it invalid.
  base->owner = 1 - actor->team;
  EXPECT_EQ(player->SelectedSpawnPoint(), nullptr) << "only the team's own points";
}

TEST_F(PlayerLifeTest, SpawnResetsTheViewAndMakesANewSquadOfThePlayerAlone) {
  player->Die(Bot(1, Vector3(0, 0, 10)));
  Squad* before = player->playerSquad.get();
  // These fields get values a fresh spawn must not keep, so each check below fails if SpawnAt
  // leaves its field alone.
  player->allowExitVehicle = false;
  player->allowPlayerControlledTpCamera = false;
  player->attractMode = true;
  player->helicopterAutoHoverEnabled = true;
  player->cameraHeight = 0.3f;
  player->SpawnAt(Vector3(5, 0, 5), Quaternion::identity());
  Squad* squad = player->playerSquad.get();
  ASSERT_NE(squad, nullptr);
  EXPECT_NE(squad, before);
  ASSERT_EQ(squad->members.size(), 1u);
  EXPECT_EQ(squad->members[0].get(), player);
  EXPECT_TRUE(player->allowExitVehicle);
  EXPECT_TRUE(player->allowPlayerControlledTpCamera);
  EXPECT_FALSE(player->attractMode);
  EXPECT_FALSE(player->helicopterAutoHoverEnabled);
  EXPECT_TRUE(player->firstPerson);
  EXPECT_FLOAT_EQ(player->cameraHeight, 1.53f);
  EXPECT_FLOAT_EQ(player->targetCameraHeight, 1.53f);
  // The spawn starts the kick cooldown, so a new soldier cannot kick at once.
  EXPECT_FALSE(player->kickCooldown.TrueDone());
  // The killer set by Die is cleared, so the new life does not point at the enemy of the last one.
  EXPECT_EQ(player->killer.get(), nullptr);
}

TEST_F(PlayerLifeTest, TheKickHurtsAnotherSoldiersHitbox30And120AndSkipsThePlayersOwn) {
  Actor* bot = Bot(1, Vector3(0, 0, 1.5f));
  Frames(2);
  // Takes the first hitbox with an enabled collider, because a soldier may also carry disabled
  // ones.
  auto firstHitbox = [](Actor* a) -> Collider* {
    for (Hitbox* h : a->GetComponentsInChildren<Hitbox>())
      if (Collider* c = h->GetComponent<Collider>(); c && c->enabled()) return c;
    return nullptr;
  };
  RaycastHit hit;
  hit.collider = firstHitbox(actor);
  ASSERT_NE(hit.collider, nullptr);
  const float health = actor->health, balance = actor->balance;
  // KickHit returns true for the player's own hitbox as well, so the result does not tell whether
  // anyone was hurt; only health and balance do.
  EXPECT_TRUE(player->KickHit(hit));
  EXPECT_FLOAT_EQ(actor->health, health);
  EXPECT_FLOAT_EQ(actor->balance, balance);

  hit.collider = firstHitbox(bot);
  ASSERT_NE(hit.collider, nullptr);
  // The contact point is filled in by hand, since no ray was cast to produce this hit.
  hit.point = hit.collider->transform()->position();
  const float botHealth = bot->health, botBalance = bot->balance;
  EXPECT_TRUE(player->KickHit(hit));
  EXPECT_FLOAT_EQ(bot->health, botHealth - 30.0f);
  EXPECT_FLOAT_EQ(bot->balance, botBalance - 120.0f);
}

TEST_F(PlayerLifeTest, AQuickCallReleaseNeverIssuesAnAimedPointAFullHoldMay) {
  Hold(KeyCode::T);
  Frames(6);  // 0.1 s
  Let(KeyCode::T);
  // Two frames let the bindings and the player notice the release before the result is read.
  Frames(2);
  EXPECT_FALSE(player->CallMayIssueOrderPoint());
  Hold(KeyCode::T);
  // 20 frames are about 0.33 s against 0.1 s for the quick press, so the limit for a full hold
  // lies between the two.
  Frames(20);
  Let(KeyCode::T);
  Frames(2);
  EXPECT_TRUE(player->CallMayIssueOrderPoint());
}

TEST_F(PlayerLifeTest, RecruitingByAimTakesTheClosestTeammateNearTheViewLine) {
  test::MakeRegistry();
  struct Case {
    Vector3 at;
    bool recruited;
  };
  const Case cases[] = {
      {{0, 0, 0.3f}, false},   // nearer than 0.5 m along the line
      {{0, 0, 61}, false},     // beyond 60 m
      {{2.1f, 0, 20}, false},  // 2 m or more off the line
      {{1.9f, 0, 20}, true},
      {{0, 0, 59}, true},
  };
  const Vector3 eye(0, 1.0f, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.z);
    Actor* mate = Bot(actor->team, c.at);
    Frames(1);
    // The two heights of 1 m cancel, which leaves a point above the origin at the height of the
    // mate's centre. The line then runs level with that centre, and x and z alone decide distance
    // and offset.
    const Vector3 origin = eye + (mate->CenterPosition() - mate->Position()) - Vector3(0, 1.0f, 0);
    Actor* got = FpsActorController::FindRecruit(origin, Vector3::forward(), actor->team, nullptr, false);
    EXPECT_EQ(got == mate, c.recruited);
    // Takes the mate out of the running, so it cannot be found in place of the next case's
    // soldier.
    mate->KillSilently();
  }
  // The closest along the line wins; the other team never joins.
  Actor* near = Bot(actor->team, Vector3(0, 0, 10));
  Bot(actor->team, Vector3(0, 0, 20));
  // The enemy stands nearer than both teammates, so it would win if the team were not checked.
  Bot(1 - actor->team, Vector3(0, 0, 5));
  Frames(1);
  const Vector3 origin(0, near->CenterPosition().y, 0);
  EXPECT_EQ(FpsActorController::FindRecruit(origin, Vector3::forward(), actor->team, nullptr, false), near);
}

TEST(VictoryCamera, TheCentreIsTheSpawnPointMedianWithActorsAddedAboveTwenty) {
  const std::vector<Vector3> points = {{0, 0, 0}, {10, 0, 10}, {20, 0, 20}};
  std::vector<Vector3> actors(20, Vector3(100, 0, 100));
  EXPECT_EQ(FpsActorController::VictoryCenter(points, actors), Vector3(10, 0, 10));
  actors.push_back(Vector3(100, 0, 100));
  // With 21 actors the median runs over 24 values on each axis, 21 of them 100, so the three spawn
  // points no longer matter.
  EXPECT_EQ(FpsActorController::VictoryCenter(points, actors), Vector3(100, 0, 100));
}

TEST(KillCameraPicture, SideIsTheNextPowerOfTwoOfHalfTheScreenHeight) {
  // Halves of 540 and 720 go up to 1024 and 360 goes up to 512. The half of 1024 is already a
  // power of two and stays 512.
  const std::pair<int, int> cases[] = {{1080, 1024}, {720, 512}, {1024, 512}, {1440, 1024}};
  for (auto [height, side] : cases) EXPECT_EQ(KillCamera::RenderTextureSide(height), side) << height;
}

TEST(KillCameraPicture, FramingAKillerWithoutCollidersStandsAtItsPositionFramingABoxBacksOff) {
  const Vector3 killer(10, 2, 0);
  // A box of zero size stands for a killer without colliders: there is nothing to back away from,
  // so the camera sits at the killer's position.
  const KillCamera::Framing bare = KillCamera::FrameTarget(Bounds(killer, Vector3::zero()), Vector3::zero(), false, false, 60);
  EXPECT_EQ(bare.position, killer);
  // A 2 m box seen from the origin: w = normalised(v + 2.5 g), back c / sin(30) along it, up
  // 0.1 size + 0.5 c.
  const Bounds box(killer, Vector3(2, 2, 2));
  const KillCamera::Framing f = KillCamera::FrameTarget(box, Vector3::zero(), false, false, 60);
  const Vector3 v = killer.normalized();
  const Vector3 w = (v + Vector3(1, 0, 0) * 2.5f).normalized();
  // With a size of 2, c is 0.7. Half of the 60 degree view has a sine of 0.5, so the camera goes
  // back 1.4 m and up 0.2 + 0.35 = 0.55 m, ending near (8.60, 2.47, 0).
  const float c = 0.35f * 2.0f;
  const Vector3 expected = killer + Vector3(0, 0.2f + 0.5f * c, 0) - w * (c / 0.5f);
  EXPECT_NEAR((f.position - expected).magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR((f.direction - w).magnitude(), 0.0f, 1e-5f);
  // Under a parachute it looks down steeply from 4 m higher.
  const KillCamera::Framing chute = KillCamera::FrameTarget(box, Vector3::zero(), false, true, 60);
  EXPECT_NEAR((chute.direction - Vector3(1, 2, 0).normalized()).magnitude(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace fp
