// The actor registry: indices and team lists, alive lists, team changes, spawn-point and actor
// queries, capture counting, trigger volumes over every actor, smoke requests, projectile
// warnings and damage zones.
#include <gtest/gtest.h>

#include <set>

#include "actors/ladder.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/runtime/time.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "recording_hurtable.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/vehicle.h"
#include "weapons/damage_zone.h"

namespace fp::test {
namespace {

class Registry : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registry = MakeRegistry();
  }
  ActorManager* registry = nullptr;
};

TEST_F(Registry, IndicesFollowRegistrationAndAreNeverReused) {
  Actor* b0 = LightSoldier(0, Vector3());
  Actor* r0 = LightSoldier(1, Vector3());
  Actor* you = LightSoldier(0, Vector3(), false);
  Actor* neutral = LightSoldier(-1, Vector3());
  Actor* b1 = LightSoldier(0, Vector3());
  const std::vector<Actor*> order{b0, r0, you, neutral, b1};
  ASSERT_EQ(registry->actors.size(), 5u);
  ASSERT_EQ(registry->aiActorControllers.size(), 5u);
  ASSERT_EQ(registry->actorData.size(), 5u);
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i]->actorIndex, static_cast<int>(i));
    EXPECT_EQ(registry->actors[i].get(), order[i]);
  }
  // The player registers like a bot but with an empty controller entry.
  EXPECT_EQ(registry->aiActorControllers[2].get(), nullptr);
  EXPECT_NE(registry->aiActorControllers[0].get(), nullptr);
  EXPECT_EQ(registry->playerActorIndex, 2);
  EXPECT_EQ(registry->player.get(), you);
  // Team lists by teamActorIndex; a neutral actor has none.
  EXPECT_EQ(b0->teamActorIndex, 0);
  EXPECT_EQ(you->teamActorIndex, 1);
  EXPECT_EQ(b1->teamActorIndex, 2);
  EXPECT_EQ(r0->teamActorIndex, 0);
  EXPECT_EQ(neutral->teamActorIndex, -1);
  EXPECT_EQ(ActorManager::ActorsOnTeam(0).size(), 3u);
  EXPECT_EQ(ActorManager::ActorsOnTeam(1).size(), 1u);
  EXPECT_TRUE(ActorManager::ActorsOnTeam(2).empty());
  // Dying takes nothing out of the team lists; the next actor still gets a fresh index.
  b0->Deactivate();
  Actor* b2 = LightSoldier(0, Vector3());
  EXPECT_EQ(b2->actorIndex, 5);
  EXPECT_EQ(b2->teamActorIndex, 3);
  EXPECT_EQ(ActorManager::ActorsOnTeam(0)[0].get(), b0);
}

TEST_F(Registry, AliveListsFollowSpawnsAndDeaths) {
  Actor* a = LightSoldier(1, Vector3(), true, false);
  EXPECT_TRUE(ActorManager::AllActorsOnTeamAreDead(1));
  a->SpawnAt(Vector3(), Quaternion::identity());
  a->SpawnAt(Vector3(), Quaternion::identity());  // a respawn does not list it twice
  ASSERT_EQ(ActorManager::AliveActorsOnTeam(1).size(), 1u);
  EXPECT_EQ(ActorManager::AliveActors(), std::vector<Actor*>{a});
  a->Deactivate();
  EXPECT_TRUE(ActorManager::AllActorsOnTeamAreDead(1));
  EXPECT_TRUE(ActorManager::AliveActors().empty());
  registry->team0BotCount = 4;
  registry->team1BotCount = 7;
  EXPECT_EQ(registry->GetNumberOfBotsInTeam(0), 4);
  EXPECT_EQ(registry->GetNumberOfBotsInTeam(1), 7);
  EXPECT_EQ(registry->GetNumberOfBotsInTeam(-1), 7);
}

TEST_F(Registry, AnActorThatChangesTeamWhileAliveMovesToTheNewTeamsLists) {
  Actor* stay = LightSoldier(0, Vector3());
  Actor* turncoat = LightSoldier(0, Vector3());
  Actor* red = LightSoldier(1, Vector3());
  turncoat->SetTeam(1);
  EXPECT_EQ(turncoat->teamActorIndex, 1);
  EXPECT_EQ(ActorManager::ActorsOnTeam(1)[1].get(), turncoat);
  EXPECT_EQ(ActorManager::ActorsOnTeam(0)[1].get(), nullptr);  // a hole: team indices are kept
  EXPECT_EQ(ActorManager::AliveActorsOnTeam(0).size(), 1u);
  EXPECT_EQ(ActorManager::AliveActorsOnTeam(0)[0].get(), stay);
  EXPECT_EQ(ActorManager::AliveActorsOnTeam(1).size(), 2u);
  // The next team-0 actor does not reuse the vacated index.
  EXPECT_EQ(LightSoldier(0, Vector3())->teamActorIndex, 2);
  // Setting the same team again changes nothing.
  red->SetTeam(1);
  EXPECT_EQ(red->teamActorIndex, 0);
}

class RecordingCapturePoint : public CapturePoint {
 public:
  void UpdateOwner(const std::vector<int>& capturing, int team0, int team1) override {
    calls.push_back({capturing, team0, team1});
  }
  struct Call {
    std::vector<int> capturing;
    int team0, team1;
  };
  std::vector<Call> calls;
};

TEST_F(Registry, CaptureCountingUsesTheCylinderAndThePendingOwner) {
  auto* point = GameObject::Create("Flag")->AddComponent<RecordingCapturePoint>();
  point->transform()->SetPosition(Vector3(0, 10, 0));
  point->captureRange = 5;
  point->captureFloor = 2;
  point->captureCeiling = 3;
  point->owner = -1;
  point->pendingOwner = 1;
  registry->StartGame();
  ASSERT_EQ(registry->spawnPoints.size(), 1u);
  struct Case {
    Vector3 at;
    int team;
    bool inside;
  } cases[] = {
      {{0, 8, 0}, 0, true},    // on the floor
      {{0, 13, 0}, 1, true},   // on the ceiling
      {{4.9f, 10, 0}, 1, true},
      {{5, 10, 0}, 0, false},  // exactly at the range
      {{0, 7.9f, 0}, 1, false},
      {{0, 13.1f, 0}, 0, false},
  };
  std::vector<Actor*> actors;
  for (const Case& c : cases) actors.push_back(LightSoldier(c.team, c.at));
  // The actors write their records in their own frame step and the registry reads them; with one
  // point the round robin counts every other frame (the frame between runs off the end).
  Step(3);
  ASSERT_FALSE(point->calls.empty());
  const auto& call = point->calls.back();
  EXPECT_EQ(call.team0, 1);
  EXPECT_EQ(call.team1, 2);
  // Neutral point with pending owner 1: only team-1 actors capture.
  EXPECT_EQ(call.capturing, (std::vector<int>{1, 2}));
  for (size_t i = 0; i < actors.size(); ++i)
    EXPECT_EQ(ActorManager::DataOf(actors[i])->GetCurrentCapturePoint() == point, cases[i].inside) << i;
  // An owned point: every actor not of the owner captures.
  point->owner = 1;
  Step(2);
  EXPECT_EQ(point->calls.back().capturing, (std::vector<int>{0}));
  // The actor counts as at the point for 1 s after it was last counted there.
  actors[0]->transform()->SetPosition(Vector3(50, 0, 50));
  actors[0]->SetPositionAndRotation(Vector3(50, 0, 50), Quaternion::identity());
  const float left = Time::time();
  while (Time::time() - left < 0.95f) Step(1);
  registry->spawnPoints.clear();  // no more counting
  EXPECT_EQ(ActorManager::DataOf(actors[0])->GetCurrentCapturePoint(), point);
  while (Time::time() - left < 1.1f) Step(1);
  EXPECT_EQ(ActorManager::DataOf(actors[0])->GetCurrentCapturePoint(), nullptr);
}

TEST_F(Registry, ASceneWithoutAnActiveCapturePointVisitsEveryPointInOneFrame) {
  for (int i = 0; i < 3; ++i) GameObject::Create("SP")->AddComponent<SpawnPoint>();
  auto* flag = GameObject::Create("Flag")->AddComponent<RecordingCapturePoint>();
  flag->gameObject()->SetActive(false);
  registry->StartGame();
  registry->UpdateCapturePoints();
  EXPECT_EQ(registry->capturePointCursor, 0);
  EXPECT_TRUE(flag->calls.empty());
}

TEST_F(Registry, TriggerVolumesCountEveryActorOfTheMatch) {
  TriggerVolume volume;
  volume.data.vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
  volume.data.floor = 5;
  volume.data.ceiling = 5;
  volume.data.localBounds.SetMinMax(Vector3(-50, -5, -50), Vector3(50, 5, 50));
  volume.data.worldBounds = volume.data.localBounds;
  volume.data.actorQueryActive = true;
  const int index = ActorManager::RegisterTrigger(&volume);
  ASSERT_EQ(index, 0);
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.message); });
  for (int i = 0; i < 300; ++i) LightSoldier(i % 2, Vector3(static_cast<float>(i % 20), 0, static_cast<float>(i / 20)));
  Actor* you = LightSoldier(0, Vector3(0, 0, -40), false);
  LightSoldier(1, Vector3(200, 0, 0));  // outside
  Step(1);
  const TriggerVolumeActorState* state = ActorManager::TriggerState(index);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->team0Actors, 151);
  EXPECT_EQ(state->team1Actors, 150);
  EXPECT_TRUE(state->IsInside(299));
  EXPECT_TRUE(state->IsInside(you->actorIndex));
  EXPECT_FALSE(state->IsInside(you->actorIndex + 1));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Player entered volume"), 1);
  you->SetPositionAndRotation(Vector3(0, 0, -80), Quaternion::identity());
  Step(2);
  Log::RemoveSink(sink);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Player exited volume"), 1);
  EXPECT_EQ(ActorManager::TriggerState(index)->team0Actors, 150);
}

TEST_F(Registry, SpawnPointQueries) {
  SpawnPoint* points[3];
  for (int i = 0; i < 3; ++i) {
    points[i] = GameObject::Create("SP" + std::to_string(i))->AddComponent<SpawnPoint>();
    points[i]->owner = i == 2 ? 1 : 0;
    points[i]->transform()->SetPosition(Vector3(static_cast<float>(i) * 10.0f, 0, 0));
  }
  registry->StartGame();
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(ActorManager::RandomSpawnPointForTeam(1), points[2]);
    EXPECT_NE(ActorManager::RandomEnemySpawnPoint(1), points[2]);
    EXPECT_NE(ActorManager::RandomEnemySpawnPoint(1), nullptr);
    // Plain spawn points are safe and, without neighbours, not on the front line: the fallback.
    EXPECT_EQ(ActorManager::RandomFrontlineSpawnPointForTeam(1), points[2]);
  }
  EXPECT_EQ(ActorManager::RandomSpawnPointForTeam(2), nullptr);
  EXPECT_TRUE(ActorManager::TeamHasAnySpawnPoint(1));
  EXPECT_FALSE(ActorManager::TeamHasAnySpawnPoint(-1));
  EXPECT_EQ(ActorManager::ClosestSpawnPoint(Vector3(5, 0, 0)), points[0]);  // a tie: the earlier
  EXPECT_EQ(ActorManager::ClosestSpawnPoint(Vector3(6, 0, 0)), points[1]);
  EXPECT_EQ(ActorManager::ClosestSpawnPointOwnedBy(Vector3(0, 0, 0), 1), points[2]);
  EXPECT_EQ(ActorManager::ClosestSpawnPointOwnedBy(Vector3(0, 0, 0), -1), nullptr);
}

TEST_F(Registry, ActorsInRangeIsStrictAndKeepsRegistrationOrder) {
  Actor* a = LightSoldier(0, Vector3(3, 0, 0));
  Actor* b = LightSoldier(1, Vector3(1, 0, 0));
  Actor* edge = LightSoldier(1, Vector3(5, 0, 0));
  Actor* gone = LightSoldier(0, Vector3(2, 0, 0));
  gone->Deactivate();
  EXPECT_EQ(ActorManager::ActorsInRange(Vector3(), 5.0f), (std::vector<Actor*>{a, b, gone}));
  EXPECT_EQ(ActorManager::AliveActorsInRange(Vector3(), 5.0f), (std::vector<Actor*>{a, b}));
  (void)edge;
}

TEST_F(Registry, LaddersAreFoundByTheirNodes) {
  Ladder* l = GameObject::Create("Ladder")->AddComponent<Ladder>();
  ActorManager::RegisterLadder(l);
  l->bottomNode = NavNodeRef{0, 4};
  l->topNode = NavNodeRef{0, 5};
  EXPECT_EQ(ActorManager::GetLadderWithNode(NavNodeRef{0, 5}), l);
  EXPECT_EQ(ActorManager::GetLadderWithNode(NavNodeRef{1, 5}), nullptr);
}

TEST_F(Registry, SmokeRequestsKeep25MetresApartWhileAlive) {
  EXPECT_TRUE(ActorManager::RegisterSmokeTarget(Vector3(0, 0, 0), 0, 1.0f));
  EXPECT_FALSE(ActorManager::RegisterSmokeTarget(Vector3(24, 0, 0), 0, 1.0f));
  EXPECT_TRUE(ActorManager::RegisterSmokeTarget(Vector3(24, 0, 0), 1, 1.0f));  // the other team
  EXPECT_TRUE(ActorManager::RegisterSmokeTarget(Vector3(25, 0, 0), 0, 5.0f));
  int index = -1;
  Vector3 where;
  EXPECT_TRUE(ActorManager::GetSmokeTargetInRange(0, Vector3(26, 0, 0), 2.0f, index, where));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(where, Vector3(25, 0, 0));
  EXPECT_TRUE(ActorManager::CompleteSmokeTarget(0, index)->deployed);
  EXPECT_FALSE(ActorManager::GetSmokeTargetInRange(0, Vector3(26, 0, 0), 2.0f, index, where));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(where, Vector3(0, 0, 0));  // the last undeployed position looked at
  while (Time::time() < 1.05f) Step(1);
  EXPECT_TRUE(ActorManager::RegisterSmokeTarget(Vector3(-1, 0, 0), 0, 1.0f));
  // Expired targets leave the list, one per team per frame.
  Step(10);
  EXPECT_EQ(registry->smokeTargets[0].size(), 2u);
}

TEST_F(Registry, AProjectilePassingCloseWarnsTheBotAfterItsFlightAndReaction) {
  test::StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
  Actor* shooter = LightSoldier(0, Vector3(0, 0, -100));
  Actor* runner = LightSoldier(1, Vector3(0, 0, 0));
  BotOf(runner)->GotoDirect(Vector3(-100, 0, 0), true);  // running towards the line of fire
  Step(1);
  // A shot along x = -4 (4 m in front of the runner's path), level, at 300 m/s.
  ActorManager::ProjectileLaunch shot{Vector3(-4, 1, -100), Vector3(0, 0, 300), shooter, 300.0f, ArmorRating::SmallArms};
  ActorManager::RegisterProjectile(shot);
  const float flight = 100.0f / 300.0f, reaction = AiActorController::PARAMETERS.TAKING_FIRE_REACTION_TIME;
  const float fired = Time::time();
  while (Time::time() - fired < flight + reaction - 0.05f) Step(1);
  EXPECT_FALSE(BotOf(runner)->IsTakingFire());
  while (Time::time() - fired < flight + reaction + 0.05f) Step(1);
  EXPECT_TRUE(BotOf(runner)->IsTakingFire());
  EXPECT_EQ(BotOf(runner)->takingFireDirection, Vector3(0, 0, -1));

  // A wall 50 m short of the bot stops the warning.
  Actor* behindWall = LightSoldier(1, Vector3(40, 0, 0));
  test::StaticBoxCollider(Vector3(40, 2, -50), Vector3(10, 4, 1));
  ActorManager::RegisterProjectile({Vector3(40, 1, -100), Vector3(0, 0, 300), shooter, 300.0f, ArmorRating::SmallArms});
  Step(60);
  EXPECT_FALSE(BotOf(behindWall)->IsTakingFire());
  // No source: nobody is warned.
  Actor* other = LightSoldier(1, Vector3(-40, 0, 0));
  ActorManager::RegisterProjectile({Vector3(-40, 1, -100), Vector3(0, 0, 300), nullptr, 300.0f, ArmorRating::SmallArms});
  Step(60);
  EXPECT_FALSE(BotOf(other)->IsTakingFire());
}

TEST_F(Registry, OneShotWarnsEveryBotItPassesCloseToUpToTheWallThatStopsIt) {
  test::StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
  test::StaticBoxCollider(Vector3(0, 2, 0), Vector3(20, 4, 1));  // across the line of fire at z = 0
  Actor* shooter = LightSoldier(0, Vector3(0, 0, -100));
  // In the team's order: off the line, before the wall, beyond it, before it again. The wall's
  // distance is found once for the shot and must hold for every bot after the first that needs it.
  struct Case {
    Vector3 at;
    bool warned;
  };
  const Case cases[] = {{Vector3(30, 0, -40), false}, {Vector3(3, 0, -50), true}, {Vector3(2, 0, 40), false},
                        {Vector3(-2, 0, -20), true}};
  std::vector<Actor*> bots;
  for (const Case& c : cases) bots.push_back(LightSoldier(1, c.at));
  Step(1);
  ActorManager::RegisterProjectile({Vector3(0, 1, -100), Vector3(0, 0, 300), shooter, 300.0f, ArmorRating::SmallArms});
  const float fired = Time::time();
  while (Time::time() - fired < 0.5f + AiActorController::PARAMETERS.TAKING_FIRE_REACTION_TIME) Step(1);
  for (size_t i = 0; i < bots.size(); ++i) {
    EXPECT_EQ(BotOf(bots[i])->IsTakingFire(), cases[i].warned) << "bot at " << cases[i].at.z;
    if (cases[i].warned) {
      EXPECT_EQ(BotOf(bots[i])->takingFireDirection, Vector3(0, 0, -1));
    }
  }
}

using ZoneVictim = RecordingDamage<Actor>;

TEST_F(Registry, DamageZonesHurtLivingActorsStrictlyInsideTheirCube) {
  GameObject* zoneGo = GameObject::Create("Zone");
  zoneGo->transform()->SetLocalScale(Vector3(4, 4, 4));
  auto* zone = zoneGo->AddComponent<DamageZone>();
  zone->damagePerSecond = 10;
  zone->balanceDamagePerSecond = 5;
  ZoneVictim* in = LightSoldier<ZoneVictim>(0, Vector3(0, -1, 0));       // centre at its position
  ZoneVictim* face = LightSoldier<ZoneVictim>(0, Vector3(2, -1, 0));     // x exactly on the face
  ZoneVictim* dead = LightSoldier<ZoneVictim>(1, Vector3(0, -1, 1));
  dead->Deactivate();
  // The zone joins the registry a moment after it is enabled; count from then on.
  Step(10, 0.02f);
  in->hits.clear();
  Step(10, 0.02f);
  Step(5, 0.04f);
  float health = 0, balance = 0;
  for (const Hit& h : in->hits) {
    health += h.health;
    balance += h.balance;
    EXPECT_TRUE(h.piercing);
    EXPECT_FALSE(h.splash);
    EXPECT_EQ(h.source, nullptr);
    EXPECT_EQ(h.direction, Vector3::up());
  }
  EXPECT_NEAR(health, 10 * (10 * 0.02f + 5 * 0.04f), 1e-4f);
  EXPECT_NEAR(balance, 5 * 0.4f, 1e-4f);
  EXPECT_TRUE(face->hits.empty());
  EXPECT_TRUE(dead->hits.empty());
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(Registry, VehiclesAreFiledUnderTheirNearestSpawnPointFirstOnTies) {
  std::vector<Vehicle*> cars;
  auto car = [&](float x) {
    Vehicle* v = GameObject::Create("Car")->AddComponent<Vehicle>();
    v->transform()->SetPosition(Vector3(x, 0, 0));
    cars.push_back(v);
    return v;
  };
  // Without spawn points: kept in the list only, with an error.
  std::vector<std::string> lines;
  int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.message); });
  ActorManager::RegisterVehicle(car(0));
  Log::RemoveSink(sink);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Vehicle closest spawn point is null"), lines.end());
  EXPECT_EQ(registry->vehicles.size(), 1u);
  EXPECT_FALSE(cars[0]->closestSpawnPoint);

  SpawnPoint* a = GameObject::Create("A")->AddComponent<SpawnPoint>();
  SpawnPoint* b = GameObject::Create("B")->AddComponent<SpawnPoint>();
  b->transform()->SetPosition(Vector3(10, 0, 0));
  registry->StartGame();
  Vehicle* tie = car(5);
  Vehicle* nearB = car(9);
  ActorManager::RegisterVehicle(tie);
  ActorManager::RegisterVehicle(nearB);
  EXPECT_EQ(tie->closestSpawnPoint.get(), a);
  EXPECT_EQ(nearB->closestSpawnPoint.get(), b);
  auto freeAt = [&](SpawnPoint* sp) {
    for (auto& [point, list] : registry->freeVehiclesBySpawnPoint)
      if (point.get() == sp) return list.size();
    return size_t{999};
  };
  EXPECT_EQ(freeAt(a), 1u);
  EXPECT_EQ(freeAt(b), 1u);
  ActorManager::SetVehicleTaken(tie);
  EXPECT_EQ(freeAt(a), 0u);
  ActorManager::DropVehicle(nearB);
  EXPECT_EQ(freeAt(b), 0u);
  EXPECT_EQ(registry->vehicles.size(), 1u);
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

TEST_F(Registry, AKickedCorpseDropsItsAmmunitionReserveAfterFourTenths) {
  GameObject* reserve = GameObject::Create("Ammo Reserve", SceneManager::TemplateStore());
  registry->ammoReservePrefab = reserve;
  Actor* corpse = LightSoldier(1, Vector3(3, 0, 4));
  ActorManager::SpawnAmmoReserveOnActor(corpse);
  EXPECT_TRUE(corpse->hasSpawnedAmmoReserve);
  const float kicked = Time::time();
  auto dropped = [] { return GameObject::Find("Ammo Reserve(Clone)"); };
  while (Time::time() - kicked < 0.38f) Step(1);
  EXPECT_EQ(dropped(), nullptr);
  while (Time::time() - kicked < 0.42f) Step(1);
  ASSERT_NE(dropped(), nullptr);
  EXPECT_EQ(dropped()->transform()->position(), Vector3(3, 0, 4));
}

}  // namespace
}  // namespace fp::test
