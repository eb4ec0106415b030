// The special-operations mode's decisions and its start, C4, flares and end sequences.
#include <gtest/gtest.h>

#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "modes/vehicle_spawner.h"
#include "raid_fixture.h"
#include "vehicles/vehicle.h"
#include "weapons/timed_detonation.h"

namespace fp {
namespace {

using test::SpecOpsTest;
using End = SpecOpsMode::EndDecision;

// The list is sorted and the element at index size / 2 is taken, so an even count uses the upper
// of its two middle values: {99, 99, 100, 120} reads index 2, which is 100, and the strict
// comparison rejects it. {99.9, 10, 300} sorts to 10, 99.9, 300 and just passes.
TEST(SpecOpsRules, SmallMapIsTheMedianNeighbourDistanceBelow100Metres) {
  struct Case { std::vector<float> distances; bool small; };
  const Case cases[] = {
      {{50, 60, 150}, true},     // index 1 of three: 60
      {{150, 50, 160}, false},   // sorted 50 150 160: 150
      {{99, 100}, false},        // index 1 of two: exactly 100 is not small
      {{99, 99, 100, 120}, false},
      {{99.9f, 10, 300}, true},
      {{20}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(SpecOpsMode::IsSmallMapFromDistances(c.distances), c.small);
  // An empty list has no middle element, so the call throws. A map without linked points therefore
  // needs its own answer in StartGame, which StartWithoutNeighboursCountsAsNotSmall checks.
  EXPECT_THROW(SpecOpsMode::IsSmallMapFromDistances({}), std::exception);
}

// The pair holds the attacking team, then the defending team. With the spectator flag set the
// second argument has no say: (true, 1) still gives 0 against 1.
TEST(SpecOpsRules, TeamsAreTheSpectatorsZeroAgainstOneElseThePlayersAgainstTheOther) {
  EXPECT_EQ(SpecOpsMode::ChooseTeams(true, 1), std::make_pair(0, 1));
  EXPECT_EQ(SpecOpsMode::ChooseTeams(false, 0), std::make_pair(0, 1));
  EXPECT_EQ(SpecOpsMode::ChooseTeams(false, 1), std::make_pair(1, 0));
}

// The extra one means that zero battalions still leave one attacker. SpecOpsEndTest relies on this
// for a squad that holds the player alone.
TEST(SpecOpsRules, AttackerCountIsTheAttackingTeamsBattalionsPlusOne) {
  GameModeParameters p;
  p.conquestBattalions = {2, 5};
  EXPECT_EQ(SpecOpsMode::AttackerCount(p, 0), 3);
  EXPECT_EQ(SpecOpsMode::AttackerCount(p, 1), 6);
}

TEST(SpecOpsRules, SettingsFollowDifficultyAndLength) {
  // One generator runs through all the calls, so each call starts from a different state. The
  // assertions here are those settled by difficulty, length, map size and landing zone, whatever
  // number is rolled.
  RandomGenerator r(7);
  // Length 0: one infantry patrol per route, no vehicles' patrols, no patrol objectives, no helicopter.
  SpecOpsMode::Settings s = SpecOpsMode::ComputeSettings(2, 0, false, true, r);
  EXPECT_EQ(s.infantryPatrolsPerRoute, 1);
  EXPECT_FALSE(s.allowCarPatrols);
  EXPECT_FALSE(s.allowBoatPatrols);
  EXPECT_TRUE(s.patrolObjectiveTypes.empty());
  EXPECT_FALSE(s.exfiltrationEnabled);
  EXPECT_TRUE(s.patrolUseApc);  // hard always rides an APC

  s = SpecOpsMode::ComputeSettings(1, 3, false, true, r);
  EXPECT_EQ(s.infantryPatrolsPerRoute, 3);
  EXPECT_TRUE(s.allowCarPatrols);
  EXPECT_TRUE(s.allowBoatPatrols);
  EXPECT_EQ(s.patrolObjectiveTypes.size(), 2u);
  EXPECT_TRUE(s.exfiltrationEnabled);
  EXPECT_FALSE(s.patrolUseAttackBoat);  // only on hard

  // Boats need a difficulty above easy and a length above 1; the helicopter a landing zone.
  EXPECT_FALSE(SpecOpsMode::ComputeSettings(0, 3, false, true, r).allowBoatPatrols);
  // Hard difficulty but length 1: only the length condition is broken, so this fails if boats come
  // to depend on difficulty alone.
  EXPECT_FALSE(SpecOpsMode::ComputeSettings(2, 1, false, true, r).allowBoatPatrols);
  EXPECT_FALSE(SpecOpsMode::ComputeSettings(2, 3, false, false, r).exfiltrationEnabled);
  // Easy never rides an APC; normal on a small map never either (0.7 needs hard there).
  for (int i = 0; i < 50; ++i) {
    // The APC depends on a random roll, so one call could miss a roll that wrongly lets it
    // through. Fifty calls on the same running generator make that very unlikely.
    EXPECT_FALSE(SpecOpsMode::ComputeSettings(0, 2, false, true, r).patrolUseApc);
    EXPECT_FALSE(SpecOpsMode::ComputeSettings(1, 2, true, true, r).patrolUseApc);
  }
}

// A twin generator with the same seed replays the draws by hand. An added, dropped or reordered
// draw in ComputeSettings shifts each later value, so such a change must be repeated in the twin's
// calls here.
TEST(SpecOpsRules, SettingsDrawTheirRandomNumbersInAFixedOrder) {
  // Normal, large map, length 3: the APC roll (below 0.5), then two movement types.
  RandomGenerator a(11), twin(11);
  const SpecOpsMode::Settings s = SpecOpsMode::ComputeSettings(1, 3, false, true, a);
  const bool apc = twin.value() < 0.5f;
  // Each twin draw has its own statement because the order matters; two draws written as arguments
  // of one call would have no guaranteed order.
  const auto t0 = static_cast<PathfindingBox::Type>(twin.Range(0, 3));
  const auto t1 = static_cast<PathfindingBox::Type>(twin.Range(0, 3));
  EXPECT_EQ(s.patrolUseApc, apc);
  ASSERT_EQ(s.patrolObjectiveTypes.size(), 2u);
  EXPECT_EQ(s.patrolObjectiveTypes[0], t0);
  EXPECT_EQ(s.patrolObjectiveTypes[1], t1);
  // Hard, small map: the 0.7 APC roll, then the attack-boat roll below 0.7.
  RandomGenerator b(3), twin2(3);
  const SpecOpsMode::Settings h = SpecOpsMode::ComputeSettings(2, 1, true, true, b);
  // The result is thrown away on purpose. Hard has its APC whatever the roll says, but the roll is
  // still drawn, and without this call the boat would be compared with the wrong number.
  twin2.value();
  EXPECT_EQ(h.patrolUseAttackBoat, twin2.value() < 0.7f);
  EXPECT_TRUE(h.patrolUseApc);
}

TEST(SpecOpsRules, DetectionSettingsByDayNightAndPatrol) {
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionDistance(false, false), 100.0f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionDistance(true, false), 60.0f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionDistance(false, true), 120.0f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionDistance(true, true), 72.0f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionRate(false, false), 0.4f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionRate(true, false), 0.33f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionRate(false, true), 0.28f);
  EXPECT_FLOAT_EQ(SpecOpsMode::DetectionRate(true, true), 0.231f);
}

// The rows show which condition outranks which. A lost squad-mate calls for the helicopter even on
// a small map without an alert, while a full squad on a small map wins directly even with an
// alert. The alert decides only for a full squad on a large map.
TEST(SpecOpsRules, EndDecisionTable) {
  struct Case { bool heli; int members, count; bool small, alert; End end; };
  const Case cases[] = {
      {false, 1, 4, false, true, End::Victory},      // no helicopter: always a direct victory
      {true, 3, 4, true, false, End::Exfiltration},  // a squad-mate lost
      {true, 4, 4, true, true, End::Victory},        // full squad on a small map
      {true, 4, 4, false, true, End::Exfiltration},  // an alerted enemy squad on a large map
      {true, 4, 4, false, false, End::Victory},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SpecOpsMode::DecideEnd(c.heli, c.members, c.count, c.small, c.alert), c.end)
        << c.heli << c.members << c.count << c.small << c.alert;
}

// Both slopes are linear. 75 is 25 of the 50 metres between 50 and 100, so 0.5; 1650 is 1350 of
// the 2700 metres between 300 and 3000, again 0.5. Outside 50 to 3000 the score stays at 0.
TEST(SpecOpsRules, ExfilZoneScoreRisesTo100HoldsTo300AndFallsTo3000) {
  const std::pair<float, float> cases[] = {{0, 0},     {50, 0},    {75, 0.5f}, {100, 1},
                                           {300, 1},   {1650, 0.5f}, {3000, 0}, {5000, 0}};
  for (auto [x, score] : cases) EXPECT_NEAR(SpecOpsMode::ExfilZoneScore(x), score, 1e-5f) << x;
}

TEST(SpecOpsRules, C4PromptNeedsEveryCondition) {
  SpecOpsMode::C4PromptState ok;
  // Only the five flags that must be true are set. The prompt holds with the rest untouched, so
  // seated, fallenOver and vehicleDead have to start out false.
  ok.c4Ready = ok.firstPersonCamera = ok.playerAlive = ok.aimHitsVehicle = ok.vehicleLocked = true;
  EXPECT_TRUE(SpecOpsMode::C4PromptHolds(ok));
  bool SpecOpsMode::C4PromptState::*flags[] = {&SpecOpsMode::C4PromptState::c4Ready, &SpecOpsMode::C4PromptState::firstPersonCamera,
                                               &SpecOpsMode::C4PromptState::playerAlive, &SpecOpsMode::C4PromptState::aimHitsVehicle,
                                               &SpecOpsMode::C4PromptState::vehicleLocked};
  // Each round copies the good state and clears one flag through its member pointer, so a refusal
  // can come from that flag alone. A condition added to C4PromptState has to be entered in one of
  // the two lists by hand to be covered.
  for (auto f : flags) {
    SpecOpsMode::C4PromptState s = ok;
    s.*f = false;
    EXPECT_FALSE(SpecOpsMode::C4PromptHolds(s));
  }
  for (auto f : {&SpecOpsMode::C4PromptState::seated, &SpecOpsMode::C4PromptState::fallenOver, &SpecOpsMode::C4PromptState::vehicleDead}) {
    SpecOpsMode::C4PromptState s = ok;
    s.*f = true;
    EXPECT_FALSE(SpecOpsMode::C4PromptHolds(s));
  }
}

// The result holds indices into the distance list. In {150, 250, 199} the entries 0 and 2 are
// within 200. In {450, 600} none is, so the nearest within 500 is called alone; at 501 nobody
// comes.
TEST(SpecOpsRules, FlareCallsPatrolsWithin200MetresAndTheNearestWithin500) {
  using V = std::vector<size_t>;
  EXPECT_EQ(SpecOpsMode::ChooseFlarePatrols({150, 250, 199}), (V{0, 2}));
  EXPECT_EQ(SpecOpsMode::ChooseFlarePatrols({450, 600}), (V{0}));
  EXPECT_EQ(SpecOpsMode::ChooseFlarePatrols({600, 501}), V{});
  // The -1 has to be skipped before either rule is applied, since it would pass the 200 metre test
  // and also count as the nearest.
  EXPECT_EQ(SpecOpsMode::ChooseFlarePatrols({-1, 300}), (V{1}));  // a patrol without members is never called
  EXPECT_EQ(SpecOpsMode::ChooseFlarePatrols({}), V{});
}

TEST_F(SpecOpsTest, SpawnPointsBecomeTheDefendersGhostPointsAndOnlyTransportSpawnersStay) {
  CapturePoint* a = AddPoint<CapturePoint>("Alpha", 0);
  SpawnPoint* b = AddPoint("Bravo", -1);
  // Links spawner and point both ways: the spawner names its point and the point lists the
  // spawner.
  auto spawner = [&](SpawnPoint* at, VehicleSpawner::VehicleSpawnType type) {
    GameObject* go = GameObject::Create("Spawner");
    go->SetActive(false);
    VehicleSpawner* s = go->AddComponent<VehicleSpawner>();
    s->typeToSpawn = type;
    s->spawnPoint = at;
    at->vehicleSpawners.emplace_back(s);
    return s;
  };
  using T = VehicleSpawner::VehicleSpawnType;
  VehicleSpawner* jeepGun = spawner(a, T::JeepMachineGun);
  VehicleSpawner* tank = spawner(a, T::Tank);
  VehicleSpawner* rhib = spawner(b, T::Rhib);
  // The defending team has to be set before PrepareSpawnPoints, which hands it each point. Alpha
  // starts with owner 0 and Bravo with -1, and both must end with 1.
  mode->defendingTeam = 1;
  mode->PrepareSpawnPoints();
  for (SpawnPoint* p : {static_cast<SpawnPoint*>(a), b}) {
    EXPECT_EQ(p->owner, 1);
    EXPECT_TRUE(p->isGhostSpawn);
  }
  EXPECT_FALSE(a->canCapture);
  // The armed jeep is turned into the plain one and so stays enabled as transport, while the
  // tank's spawner is switched off. The respawn type becomes Never for all three, the disabled one
  // included.
  EXPECT_EQ(jeepGun->typeToSpawn, T::Jeep);
  for (VehicleSpawner* s : {jeepGun, tank, rhib}) EXPECT_EQ(s->respawnType, VehicleSpawner::RespawnType::Never);
  EXPECT_TRUE(jeepGun->enabled());
  EXPECT_TRUE(rhib->enabled());
  EXPECT_FALSE(tank->enabled());
}

TEST_F(SpecOpsTest, StartTestsTheMapSetsTeamsAndCountsAndSetsDownTheSquad) {
  params().playerTeam = 1;
  params().conquestBattalions = {0, 2};
  params().gameLength = 1;
  SpawnPoint* a = AddPoint("Alpha", 0, Vector3(0, 0, 0));
  SpawnPoint* b = AddPoint("Bravo", 0, Vector3(60, 0, 0));
  SpawnPoint* c = AddPoint("Charlie", 0, Vector3(200, 0, 0));
  // Each link is measured from both of its ends, which gives four distances for two links. Alpha
  // and Charlie are not linked, so their 200 metres do not enter the median.
  Link(a, b);
  Link(b, c);
  Actor* player = test::LightSoldier(1, Vector3(), false, false);
  // The start has two stages. StartGame leaves the player dead and without control, and
  // PlayerAcceptedLoadoutFirstTime then brings him to life and hands control over. Tests that need
  // a living squad must make both calls in this order.
  mode->StartGame();
  EXPECT_FALSE(mode->playerHasControl);  // until the loadout is chosen
  EXPECT_TRUE(player->dead);
  mode->PlayerAcceptedLoadoutFirstTime();
  EXPECT_FALSE(player->dead);
  EXPECT_EQ(mode->attackingTeam, 1);
  EXPECT_EQ(mode->defendingTeam, 0);
  EXPECT_EQ(mode->attackerCount, 3);
  // Distances 60 60 140 140: the element at index 2 is 140.
  EXPECT_FALSE(mode->isSmallMap);
  EXPECT_FALSE(mode->allowDefaultRespawn);
  ASSERT_EQ(mode->attackerActors.size(), 3u);
  // The player comes first in attackerActors; the flare test below reads indices 1 and 2 as his
  // squad-mates.
  EXPECT_EQ(mode->attackerActors[0].get(), player);
  EXPECT_EQ(mode->attackerSquad->MemberCount(), 3);
  EXPECT_TRUE(mode->playerHasControl);
  // Length 1 draws min(1 + 1, 3 points) scenarios, each at its own point.
  EXPECT_EQ(mode->activeScenarios.size(), 2u);
  EXPECT_EQ(mode->scenarioAtSpawn.size(), 2u);
  // Which points are drawn is random, so only the sum over the three can be checked. The map is
  // keyed by point, so two scenarios at one point would leave a single entry.
  EXPECT_EQ(mode->scenarioAtSpawn.count(a) + mode->scenarioAtSpawn.count(b) + mode->scenarioAtSpawn.count(c), 2u);
}

// AddPoint alone makes no neighbours. The points stand 10 metres apart, yet without a Link there
// is no distance to take a median of, and the map must come out as not small.
TEST_F(SpecOpsTest, StartWithoutNeighboursCountsAsNotSmall) {
  AddPoint("Alpha", 0);
  AddPoint("Bravo", 0, Vector3(10, 0, 0));
  test::LightSoldier(0, Vector3(), false);
  mode->StartGame();
  EXPECT_FALSE(mode->isSmallMap);
}

TEST_F(SpecOpsTest, SpectatingAttackersAreTeamZeroWithoutAPlayerInTheSquad) {
  params().playerTeam = GameManager::SPECTATOR_TEAM;
  // One battalion plus one gives two attackers. No soldier is created by the test, so both must be
  // bots.
  params().conquestBattalions = {1, 0};
  AddPoint("Alpha", 0);
  AddPoint("Bravo", 0, Vector3(50, 0, 0));
  mode->StartGame();
  mode->PlayerAcceptedLoadoutFirstTime();
  EXPECT_EQ(mode->attackingTeam, 0);
  EXPECT_EQ(mode->defendingTeam, 1);
  ASSERT_EQ(mode->attackerActors.size(), 2u);
  for (const Ref<Actor>& a : mode->attackerActors) EXPECT_TRUE(a->aiControlled);
}

TEST_F(SpecOpsTest, C4DealsTwiceTheVehiclesHealthAfter30SecondsAndCoolsDownFor32) {
  GameObject* go = GameObject::Create("Tank");
  Vehicle* vehicle = go->AddComponent<Vehicle>();
  vehicle->maxHealth = 1500.0f;
  Actor* source = test::LightSoldier(0, Vector3());
  EXPECT_TRUE(mode->C4IsReady());
  RemoteDetonatedProjectile* charge = mode->SpawnC4(Vector3(1, 2, 3), Quaternion::identity(), vehicle, source);
  ASSERT_NE(charge, nullptr);
  // Twice the maxHealth of 1500 gives 3000.
  EXPECT_FLOAT_EQ(charge->explosionConfiguration.damage, 3000.0f);
  EXPECT_EQ(charge->source.get(), source);
  TimedDetonation* timer = charge->GetComponent<TimedDetonation>();
  ASSERT_NE(timer, nullptr);
  EXPECT_FLOAT_EQ(timer->delay, 30.0f);
  EXPECT_TRUE(mode->dialog->Heard("OnC4Planted"));
  EXPECT_FALSE(mode->C4IsReady());
  // The two waits end at 31.8 and 32.2 seconds and so bracket the 32 second cooldown. It runs from
  // the planting and outlasts the 30 second fuse by two seconds.
  Wait(31.8f);
  EXPECT_FALSE(mode->C4IsReady());
  Wait(0.4f);
  EXPECT_TRUE(mode->C4IsReady());
}

TEST_F(SpecOpsTest, OneFlarePer120Seconds) {
  Actor* defender = test::LightSoldier(1, Vector3(5, 0, 5));
  EXPECT_FALSE(mode->FlareIsOnCooldown());
  mode->FireFlare(defender, nullptr);
  GameObject* first = mode->lastFlare.get();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->transform()->position().y, defender->CenterPosition().y + 0.3f, 1e-4f);
  EXPECT_TRUE(mode->FlareIsOnCooldown());
  // The second call comes at 119.5 seconds and must neither replace the flare nor restart the
  // cooldown. Had it restarted it, the third call at 120.1 seconds would be refused too.
  Wait(119.5f);
  mode->FireFlare(defender, nullptr);
  EXPECT_EQ(mode->lastFlare.get(), first);
  Wait(0.6f);
  mode->FireFlare(defender, nullptr);
  EXPECT_NE(mode->lastFlare.get(), first);
}

TEST_F(SpecOpsTest, ExfilTakesTheBestScoredZone) {
  auto zoneAt = [&](const char* name, const Vector3& zone) {
    SpawnPoint* p = AddPoint(name, 1);
    p->SetGeneratedHelicopterLandingZone(zone);
    return p;
  };
  SpawnPoint* near = zoneAt("Near", Vector3(30, 0, 0));     // score 0
  SpawnPoint* far = zoneAt("Far", Vector3(0, 50, 1000));    // about 0.74, height ignored
  SpawnPoint* good = zoneAt("Good", Vector3(150, 0, 100));  // 1
  SpawnPoint* none = AddPoint("None", 1);
  // Good lies about 180 metres away, on the flat top of the score. Far is 1000 metres away on the
  // ground and scores (3000 - 1000) / 2700, about 0.74. None has no landing zone and is passed
  // over.
  EXPECT_EQ(SpecOpsMode::PickExfilZone({near, far, good, none}, Vector3()), good);
  EXPECT_EQ(SpecOpsMode::PickExfilZone({near, far}, Vector3()), far);
  EXPECT_EQ(SpecOpsMode::PickExfilZone({none}, Vector3()), nullptr);
}

TEST_F(SpecOpsTest, SquadMatesNearAFlareAreSeenFurtherAndHideNearThePlayer) {
  AddPoint("Alpha", 0);
  AddPoint("Bravo", 0, Vector3(300, 0, 0));
  params().gameLength = 1;
  params().conquestBattalions = {2, 0};
  Actor* player = test::LightSoldier(0, Vector3(), false);
  mode->StartGame();
  mode->PlayerAcceptedLoadoutFirstTime();
  ASSERT_EQ(mode->attackerActors.size(), 3u);
  Actor* mate = mode->attackerActors[1].get();
  // The squad-mates are placed only after the start, because the start sets the squad down itself.
  // 10 and 90 metres put one on each side of the 40 metre limit.
  mate->SpawnAt(player->Position() + Vector3(10, 0, 0), Quaternion::identity());
  Actor* far = mode->attackerActors[2].get();
  far->SpawnAt(player->Position() + Vector3(90, 0, 0), Quaternion::identity());
  Step();
  EXPECT_TRUE(mate->isIgnored);   // within 40 m of the player
  EXPECT_FALSE(far->isIgnored);
  EXPECT_FALSE(player->isIgnored);
  // A flare 50 m from the far squad-mate (and 103 m from the player): enemies judge him from 300 m further.
  Actor* defender = test::LightSoldier(1, far->Position() + Vector3(0, 0, -50));
  // The flare goes up at the defender, so his place decides the distances: 50 metres to the far
  // squad-mate, and the root of 90 squared plus 50 squared, about 103, to the player. Only the
  // first is in reach.
  mode->FireFlare(defender, nullptr);
  Step();
  EXPECT_FLOAT_EQ(far->visibilityDistanceModifier, -300.0f);
  EXPECT_FLOAT_EQ(player->visibilityDistanceModifier, 0.0f);
}

TEST_F(SpecOpsTest, RoamingAndIdentifiedOfficersAreAnnouncedOnlyForTeamZeroAttackers) {
  Actor* officer = test::LightSoldier(0, Vector3());
  // The case without effect comes first: once the officer is highlighted, the test could no longer
  // tell that the call for team 1 attackers left him alone.
  mode->attackingTeam = 1;
  mode->OnAssassinationTargetIdentified(officer);
  Step();
  EXPECT_FALSE(mode->dialog->Heard("OnAssassinationTargetIdentified"));
  EXPECT_FALSE(officer->IsHighlighted());
  mode->attackingTeam = 0;
  mode->OnAssassinationTargetIdentified(officer);
  Step();
  EXPECT_TRUE(mode->dialog->Heard("OnAssassinationTargetIdentified"));
  EXPECT_TRUE(officer->IsHighlighted());
}

// A match with two scenarios set up by hand, the player's squad of one.
class SpecOpsEndTest : public SpecOpsTest {
 protected:
  // ASSERT_EQ can only be used in a function that returns nothing. If it fails it leaves Begin,
  // not the test that called it.
  void Begin() {
    params().conquestBattalions = {0, 0};
    params().gameLength = 0;  // one scenario: min(0 + 1, 2 points)
    AddPoint("Alpha", 0);
    AddPoint("Bravo", 0, Vector3(300, 0, 0));
    player = test::LightSoldier(0, Vector3(), false);
    mode->StartGame();
    mode->PlayerAcceptedLoadoutFirstTime();
    ASSERT_EQ(mode->activeObjectives.size(), 1u);
  }
  Actor* player = nullptr;
};

TEST_F(SpecOpsEndTest, AllObjectivesDoneWithoutHelicopterWinsAfter1And11Seconds) {
  Begin();
  // The end is chosen inside this call, before any frame passes. Length 0 allows no helicopter, so
  // the last objective leads straight to victory, and the player is made invulnerable so that he
  // cannot die while it plays out.
  mode->activeObjectives.front()->CompleteObjective();
  EXPECT_EQ(mode->endSequence, "victory");
  EXPECT_TRUE(player->isInvulnerable);
  Wait(0.9f);
  EXPECT_FALSE(mode->dialog->Heard("OnVictory"));
  Wait(0.2f);
  EXPECT_TRUE(mode->dialog->Heard("OnVictory"));
  // The waits add up to 11.8 and then 12.1 seconds: one second until the victory line, then eleven
  // more until the result.
  Wait(10.7f);
  EXPECT_FALSE(BattleResult::HasResult());
  Wait(0.3f);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
}

// Begin is not used because this needs two objectives: length 1 with three points gives min(1 + 1,
// 3) = 2.
TEST_F(SpecOpsEndTest, AnObjectiveDoneBeforeTheLastIsAnnounced) {
  params().gameLength = 1;
  params().conquestBattalions = {0, 0};
  AddPoint("Alpha", 0);
  AddPoint("Bravo", 0, Vector3(300, 0, 0));
  AddPoint("Charlie", 0, Vector3(0, 0, 300));
  player = test::LightSoldier(0, Vector3(), false);
  mode->StartGame();
  mode->PlayerAcceptedLoadoutFirstTime();
  ASSERT_EQ(mode->activeObjectives.size(), 2u);
  mode->activeObjectives[0]->CompleteObjective();
  EXPECT_TRUE(mode->dialog->Heard("OnScenarioCompleted"));
  EXPECT_TRUE(mode->endSequence.empty());
  // The second call on the same objective returns false, so repeating a completion cannot stand in
  // for the objective still open.
  EXPECT_FALSE(mode->activeObjectives[0]->CompleteObjective());  // once only
  mode->activeObjectives[1]->CompleteObjective();
  EXPECT_EQ(mode->endSequence, "victory");
}

TEST_F(SpecOpsEndTest, ThePlayersDeathLosesAfter11Seconds) {
  Begin();
  Kill(player);
  Step();
  EXPECT_FALSE(mode->playerHasControl);
  EXPECT_TRUE(mode->dialog->Heard("OnPlayerDied"));
  // Defeat has no one second lead like victory: the checks at 10.8 and 11.1 seconds bracket the
  // eleven seconds from the death.
  Wait(10.8f);
  EXPECT_FALSE(BattleResult::HasResult());
  Wait(0.3f);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 1);
  // Completion notices no longer count once the player has no control.
  mode->activeObjectives.front()->CompleteObjective();
  EXPECT_EQ(mode->endSequence, "defeat");
}

TEST_F(SpecOpsEndTest, LiftOffWinsAfter4Seconds) {
  Begin();
  // The lift-off is reported directly, with no helicopter flown and the objective still open. It
  // ends the match by itself, and the checks at 3.9 and 4.1 seconds bracket the delay.
  mode->OnExfiltrationLiftOff();
  EXPECT_TRUE(mode->dialog->Heard("OnExfiltrationVictory"));
  EXPECT_TRUE(player->isInvulnerable);
  Wait(3.9f);
  EXPECT_FALSE(BattleResult::HasResult());
  Wait(0.2f);
  ASSERT_TRUE(BattleResult::HasResult());
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);
}

}  // namespace
}  // namespace fp
