// The haunted mode's rules and match flow on a small level: wave targets per difficulty, the
// land-connected point set, creation, the start timeline, raising, the out-of-zone damage after
// the grace time, the explosion and clean-up damage, the end screen and the mended faults.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "actors/actor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "missions/haunted/skeleton_altar.h"
#include "missions/haunted/spook_ops_mode.h"
#include "modes/capture_point.h"
#include "modes/mode_fixture.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "player/fps_actor_controller.h"
#include "weapons/resupply_crate.h"

namespace fp::test {
namespace {

using Mode = SpookOpsMode;
using NeighbourLink = SpawnPointNeighborManager::SpawnPointNeighbor;

// The tests check the haunted mode at two levels: static rules called with plain numbers, and a
// match on a small level of four points. A match test builds the points and their links first,
// then the mode object, and then calls StartGame, which needs both. From there it lets delayed
// calls run with Step, or calls a stage such as CompleteWave or Explode directly. Fields such as
// phase, awaitingPlayer and killsNeeded are written by hand to reach a state without playing up to
// it.
struct DifficultyCase {
  int difficulty;
  float multiplier;
  int specialInterval;
  int favors;
  std::array<int, 7> live;
  std::array<int, 7> kills;
};

class HauntedRules : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(HauntedRules, DifficultyGivesItsMultiplierFavoursAndWaveTargets) {
  const DifficultyCase& c = GetParam();
  EXPECT_FLOAT_EQ(Mode::DifficultyMultiplier(c.difficulty), c.multiplier);
  EXPECT_EQ(Mode::SpecialInterval(c.difficulty), c.specialInterval);
  EXPECT_EQ(Mode::StartFavors(c.difficulty), c.favors);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(Mode::ScaledTarget(Mode::WAVE_LIVE_TARGETS[i], c.multiplier), c.live[i]) << "wave " << i + 1;
    EXPECT_EQ(Mode::ScaledTarget(Mode::WAVE_KILL_TARGETS[i], c.multiplier), c.kills[i]) << "wave " << i + 1;
  }
}

// The last two rows show the unscaled targets, and difficulty 5 behaves like 2. Halves go to the
// even neighbour: on the easiest level 15 * 0.5 = 7.5 gives 8, but 21 * 0.5 = 10.5 gives 10 and 45
// * 0.5 = 22.5 gives 22. Rounding halves up would break these rows.
INSTANTIATE_TEST_SUITE_P(
    Difficulties, HauntedRules,
    ::testing::Values(DifficultyCase{0, 0.5f, 10, 1, {5, 8, 10, 14, 15, 18, 25}, {8, 15, 22, 30, 40, 55, 75}},
                      DifficultyCase{1, 0.8f, 8, 0, {8, 12, 17, 22, 24, 28, 40}, {12, 24, 36, 48, 64, 88, 120}},
                      DifficultyCase{2, 1.0f, 7, 0, {10, 15, 21, 27, 30, 35, 50}, {15, 30, 45, 60, 80, 110, 150}},
                      DifficultyCase{5, 1.0f, 7, 0, {10, 15, 21, 27, 30, 35, 50}, {15, 30, 45, 60, 80, 110, 150}}));

TEST(HauntedTexts, EndScreenWaveCounterAndAltarRange) {
  EXPECT_EQ(Mode::EndScreenTitle(true), "<color=#ffffff>YOU WON</color>");
  EXPECT_EQ(Mode::EndScreenTitle(false), "<color=#ff0000>YOU DIED</color>");
  EXPECT_EQ(Mode::EndScreenText(0, 7, 250, 2, 6),
            "DIFFICULTY - EASY\n\nWAVES CLEARED - 7/7\n\nSKELETONS PURGED - 250\n\nALTARS ACTIVATED - 2/6"
            "\n\n\n\nPRESS ENTER TO RESTART");
  EXPECT_NE(Mode::EndScreenText(1, 3, 0, 0, 0).find("DIFFICULTY - NORMAL\n\nWAVES CLEARED - 3/7"), std::string::npos);
  EXPECT_NE(Mode::EndScreenText(4, 0, 0, 0, 0).find("DIFFICULTY - HARD"), std::string::npos);
  // The phase passed in counts from 0 and the text from 1, so phase 2 reads as wave 3.
  EXPECT_EQ(Mode::WaveCounterText(2, 5, 22), "WAVE 3: 5/22");
  EXPECT_EQ(Mode::AltarNodeRange(10), (std::pair<int, int>{3, 6}));
  EXPECT_EQ(Mode::AltarNodeRange(7), (std::pair<int, int>{2, 5}));
  // A single node still gives a range of width one, not an empty one.
  EXPECT_EQ(Mode::AltarNodeRange(1), (std::pair<int, int>{0, 1}));
}

class HauntedMode : public ModeTest {
 protected:
  // The base set-up has to run first, and the neighbour manager must exist before a test calls
  // Connect.
  void SetUp() override {
    ModeTest::SetUp();
    neighbours = GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
  }
  // One entry serves both directions: the level links A to B once, and the distances are still
  // counted from B to A as well.
  void Connect(SpawnPoint* a, SpawnPoint* b, bool land = true) {
    NeighbourLink l;
    l.a = a;
    l.b = b;
    l.landConnection = land;
    neighbours->neighbors.push_back(l);
  }
  // A mode object as the template gives it: a force field and a coffin template.
  Mode* MakeMode() {
    GameObject* go = GameObject::Create("Haunted Mode");
    // The object is inactive while its force field and coffin template are assigned, so the mode
    // goes live with both in place.
    go->SetActive(false);
    Mode* m = go->AddComponent<Mode>();
    field = GameObject::Create("Forcefield");
    m->forcefieldTransform = field->transform();
    coffin = GameObject::Create("Coffin Template");
    coffin->SetActive(false);
    m->spawnCoffinTemplate = coffin;
    go->SetActive(true);
    return m;
  }
  // Points A (0, 0, 0), B at 100 m and C at 500 m, A-B and B-C joined by land, D alone.
  void Level(bool capturePoints = true) {
    Registry();
    // Plain spawn points have no list of enemy spawn positions. Passing false therefore sets up
    // the case where the mode must find positions of its own.
    if (capturePoints) {
      a = AddPoint<CapturePoint>("A", 0);
      b = AddPoint<CapturePoint>("B", 0, Vector3(100, 0, 0));
    } else {
      a = AddPoint("A", 0);
      b = AddPoint("B", 0, Vector3(100, 0, 0));
    }
    c = AddPoint("C", 1, Vector3(600, 0, 0));
    d = AddPoint("D", 1, Vector3(0, 0, 900));
    Connect(a, b);
    Connect(b, c);
    // The manager starts after the links are listed, so that it starts with the complete set.
    neighbours->StartGame();
  }
  Actor* Player(const Vector3& at) {
    Actor* p = LightSoldier(0, at, false);
    FpsActorController::instance = static_cast<FpsActorController*>(p->controller.get());
    return p;
  }
  SpawnPointNeighborManager* neighbours = nullptr;
  GameObject* field = nullptr;
  GameObject* coffin = nullptr;
  SpawnPoint *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(HauntedMode, LandConnectedSetMedianAndTransport) {
  Level();
  const Mode::LandConnectedSet set = Mode::BuildLandConnectedSet({a, b, c, d});
  // C has no direct link to A and belongs to the other team, yet it is in the set: the links are
  // followed through B, and ownership does not matter. D has no link and drops out.
  EXPECT_EQ(set.points, (std::vector<SpawnPoint*>{a, b, c}));
  // Pairs from every point: A-B 100, A-C 600, B-A 100, B-C 500, C-A 600, C-B 500; index 6 / 2 = 3.
  EXPECT_FLOAT_EQ(set.median, 500.0f);
  EXPECT_TRUE(set.needsTransport);
  // Leaving C out of the list keeps it out of the set although its link to B still exists. The
  // pairs are then 100 m both ways, too short to need transport.
  const Mode::LandConnectedSet near = Mode::BuildLandConnectedSet({a, b});
  EXPECT_FLOAT_EQ(near.median, 100.0f);
  EXPECT_FALSE(near.needsTransport);
}

TEST_F(HauntedMode, NoLandConnectedPairGivesAMedianOfZeroAndNoTransport) {
  Level();
  const Mode::LandConnectedSet set = Mode::BuildLandConnectedSet({d});
  // A lone point stays in its own set although there is no pair to measure. The median must then
  // be 0 and not a read from an empty list.
  EXPECT_EQ(set.points, (std::vector<SpawnPoint*>{d}));
  EXPECT_FLOAT_EQ(set.median, 0.0f);
  EXPECT_FALSE(set.needsTransport);
  EXPECT_TRUE(Mode::BuildLandConnectedSet({}).points.empty());
}

TEST_F(HauntedMode, CreationEditsTheParametersAndRemovesCrates) {
  GameObject::Create("Crate")->AddComponent<ResupplyCrate>();
  // All four parameters start at the opposite of what the mode wants, so a value it failed to
  // change would show.
  params().noVehicles = false;
  params().noTurrets = false;
  params().playerTeam = 1;
  params().nightMode = false;
  // A count left by an earlier match must not carry over into the new one's end screen.
  SkeletonAltar::used = 4;
  MakeMode();
  Step(1);
  EXPECT_TRUE(params().noVehicles);
  EXPECT_TRUE(params().noTurrets);
  EXPECT_EQ(params().playerTeam, 0);
  EXPECT_TRUE(params().nightMode);
  EXPECT_EQ(SkeletonAltar::used, 0);
  EXPECT_TRUE(FindObjectsOfType<ResupplyCrate>(true).empty());
}

TEST_F(HauntedMode, StartPlacesTheAnomalyAndRunsTheDelayedCallTimeline) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  ASSERT_TRUE(m->anomalyPoint);
  EXPECT_EQ(m->availablePoints.size(), 3u);
  EXPECT_TRUE(m->needsTransport);
  EXPECT_EQ(m->phase, 0);
  EXPECT_TRUE(m->awaitingPlayer);
  EXPECT_TRUE(m->IsInvoking("StartText"));
  EXPECT_TRUE(m->IsInvoking("SpawnPlayer"));
  EXPECT_TRUE(m->IsInvoking("MapHint"));
  EXPECT_TRUE(m->IsInvoking("AutoDamage"));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // 195 frames of 0.02 s are 3.9 s, just before the first text; the ten frames that follow cross
  // its time at 4 s.
  Step(195, 0.02f);  // 3.9 s
  EXPECT_EQ(OverlayText(), "");
  Step(10, 0.02f);  // 4.1 s
  EXPECT_EQ(OverlayText(), "INVESTIGATE THE ANOMALY");
  Step(500, 0.02f);  // 14.1 s
  // A one-shot call is no longer pending once it has run, whereas AutoDamage below stays pending
  // because it repeats.
  EXPECT_FALSE(m->IsInvoking("MapHint"));
  EXPECT_EQ(OverlayText(), "USE THE MAP TO FIND ANOMALIES");
  EXPECT_TRUE(m->IsInvoking("AutoDamage"));  // repeating
}

TEST_F(HauntedMode, OutOfZoneDamageOnlyAfterTheGraceTime) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  const Vector3 at = m->anomalyPoint->transform()->position();
  Actor* player = Player(at);
  // Forty metres is beyond the 35 m at which the hum test places the edge of the field. The other
  // soldier stands at the centre and should lose nothing.
  Actor* outside = LightSoldier(0, at + Vector3(40, 0, 0));
  Step(1);
  EXPECT_FALSE(m->awaitingPlayer);  // the player is inside: the wave started
  const float before = outside->health;
  Step(700, 0.02f);  // 14 s: in the grace time
  EXPECT_FLOAT_EQ(outside->health, before);
  Step(100, 0.02f);  // 16 s: two ticks a second
  // One point is lost per tick at two ticks a second. About one second has passed since the grace
  // time ended, so the loss is near 2, and the tolerance of 1 allows for a tick falling on either
  // side of the last frame.
  EXPECT_NEAR(outside->health, before - 2.0f, 1.0f);
  EXPECT_FLOAT_EQ(player->health, player->maxHealth);
  const float h = outside->health;
  // A direct call is a single tick, which gives the exact loss without depending on frame timing.
  m->AutoDamage();
  EXPECT_FLOAT_EQ(outside->health, h - 1.0f);
}

TEST_F(HauntedMode, RaisingTakesCoffinTimeAndGivesHealth60) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  Actor* skeleton = LightSoldier(1, Vector3(0, 0, 50), true, false);
  // The pool is replaced by one skeleton so that the second raise finds it empty. That call must
  // return null and start nothing, which is why the raising list stays at one.
  m->skeletonPool = {Ref<Actor>(skeleton)};
  EXPECT_EQ(m->RaiseSkeleton(Vector3(5, 0, 5)), skeleton);
  EXPECT_EQ(m->RaiseSkeleton(Vector3(5, 0, 5)), nullptr);  // the pool is empty
  EXPECT_EQ(m->raisingSkeletons.size(), 1u);
  Step(50, 0.02f);  // 1 s: the coffin stands
  EXPECT_EQ(m->LiveCoffinCount(), 1u);
  EXPECT_TRUE(skeleton->dead);
  // With the 1 s before, this makes 3.7 s. The skeleton stays dead while the coffin stands and
  // comes to life at the end of the raise.
  Step(135, 0.02f);  // 3.7 s: risen
  EXPECT_FALSE(skeleton->dead);
  EXPECT_FLOAT_EQ(skeleton->health, Mode::SKELETON_HEALTH);
  EXPECT_TRUE(m->raisingSkeletons.empty());
  Step(300, 0.02f);  // the coffin is gone 5 s after the rise
  EXPECT_EQ(m->LiveCoffinCount(), 0u);
}

TEST_F(HauntedMode, CoffinsOfStoppedRaisesAreDestroyedAndTheSkeletonReturnsToThePool) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  Actor* skeleton = LightSoldier(1, Vector3(0, 0, 50), true, false);
  m->skeletonPool = {Ref<Actor>(skeleton)};
  // Clearing the flag makes the wave count as under way, so that it can be completed.
  m->awaitingPlayer = false;
  m->RaiseSkeleton(Vector3(5, 0, 5));
  Step(60, 0.02f);
  // At 1.2 s the coffin stands and the skeleton has not risen. Without this check, a count of zero
  // after CompleteWave could mean that there had been no coffin at all.
  ASSERT_EQ(m->LiveCoffinCount(), 1u);
  m->CompleteWave();
  Step(1);
  EXPECT_EQ(m->LiveCoffinCount(), 0u);
  EXPECT_TRUE(m->raisingSkeletons.empty());
  // The interrupted skeleton has to go back to the pool, or later waves would have one fewer to
  // raise.
  EXPECT_EQ(m->skeletonPool.size(), 1u);
  EXPECT_TRUE(m->IsInvoking("Explode"));
  EXPECT_TRUE(m->IsInvoking("PrepareNextPhase"));
  EXPECT_TRUE(m->IsInvoking("CleanupWaveActorsList"));
}

TEST_F(HauntedMode, AnAnomalyWithoutEnemySpawnPositionsRaisesAtItsOwn) {
  Level(false);
  Mode* m = MakeMode();
  m->StartGame();
  const std::vector<Vector3> positions = m->WaveSpawnPositions();
  ASSERT_FALSE(positions.empty());
  // With no enemy positions to draw on, the mode picks places within 10 m of the anomaly, so a
  // wave can still start.
  for (const Vector3& p : positions) EXPECT_LT(Vector3::Distance(p, m->anomalyPoint->transform()->position()), 10.0f);
  auto* cp = AddPoint<CapturePoint>("E", 0, Vector3(5, 0, 5));
  cp->EnemiesSpawnpoints = {Vector3(1, 2, 3)};
  m->anomalyPoint = cp;
  // When the point does have a list, it is used as it stands, without added positions.
  EXPECT_EQ(m->WaveSpawnPositions(), (std::vector<Vector3>{Vector3(1, 2, 3)}));
}

TEST_F(HauntedMode, ExplosionAndCleanupDamage) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  Actor* s1 = LightSoldier(1, Vector3(10, 0, 0));
  Actor* s2 = LightSoldier(1, Vector3(-10, 0, 0));
  const float full = s1->health;
  m->Explode();
  EXPECT_FLOAT_EQ(s1->health, full - Mode::EXPLOSION_HEALTH_DAMAGE);
  EXPECT_FLOAT_EQ(Mode::EXPLOSION_HEALTH_DAMAGE, 110.0f);
  EXPECT_FLOAT_EQ(Mode::EXPLOSION_BALANCE_DAMAGE, 50.0f);
  m->waveSkeletons = {Ref<Actor>(s2)};
  m->CleanupWaveActorsList();
  // This soldier was hit twice: 110 by the explosion and 200 by the clean-up, 310 in all. The
  // starting health read from s1 serves for both, as they are made the same way.
  EXPECT_FLOAT_EQ(s2->health, full - 110.0f - 200.0f);
  EXPECT_TRUE(m->waveSkeletons.empty());
}

TEST_F(HauntedMode, DeathsCountKillsFavoursAndTheWaveCompletes) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  // Kills count towards a wave only while one is running, so the wait for the player has to be
  // over.
  m->awaitingPlayer = false;
  m->killsNeeded = 2;
  Actor* s1 = LightSoldier(1, Vector3(10, 0, 0));
  Actor* s2 = LightSoldier(1, Vector3(12, 0, 0));
  Actor* ally = LightSoldier(0, Vector3(-10, 0, 0));
  // The starting favours depend on the difficulty, so the test compares with the value read here
  // and not with a fixed number.
  const int favours = m->favors;
  Kill(s1);
  EXPECT_EQ(m->waveKills, 1);
  EXPECT_EQ(m->skeletonsPurged, 1);
  EXPECT_FALSE(m->waveComplete);
  Kill(ally);
  EXPECT_EQ(m->favors, favours + 1);
  Kill(s2);
  EXPECT_TRUE(m->waveComplete);
  EXPECT_EQ(m->skeletonsPurged, 2);
  // Between waves a skeleton death only counts as purged.
  Actor* s3 = LightSoldier(1, Vector3(14, 0, 0));
  Kill(s3);
  // The wave's count stays at the 2 it ended with, while the match total goes on to 3.
  EXPECT_EQ(m->waveKills, 2);
  EXPECT_EQ(m->skeletonsPurged, 3);
}

TEST_F(HauntedMode, ThePlayersDeathEndsTheMatchWithTheEndScreen) {
  Level();
  Mode* m = MakeMode();
  GameObject* panel = GameObject::Create("End");
  panel->SetActive(false);
  m->gameEndPanel = panel;
  m->gameEndTitle = GameObject::Create("Title")->AddComponent<Text>();
  m->gameEndText = GameObject::Create("Text")->AddComponent<Text>();
  m->StartGame();
  Actor* player = Player(Vector3(500, 0, 500));
  Kill(player);
  EXPECT_TRUE(m->gameOver);
  EXPECT_FALSE(m->won);
  // The end screen appears in two stages: at 4.2 s the panel and title are up but the text is
  // still hidden, and by 5.8 s the text has followed.
  Step(210, 0.02f);  // 4.2 s
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(m->gameEndTitle->text(), "<color=#ff0000>YOU DIED</color>");
  EXPECT_FALSE(m->gameEndText->gameObject()->activeSelf());
  Step(80, 0.02f);  // 5.8 s
  EXPECT_TRUE(m->gameEndText->gameObject()->activeSelf());
  EXPECT_NE(m->gameEndText->text().find("WAVES CLEARED - 0/7"), std::string::npos);
}

TEST_F(HauntedMode, TheSeventhWaveWinsInsteadOfPreparingAnotherPhase) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  // Phases count from 0, so 6 is the seventh and last wave.
  m->phase = 6;
  m->awaitingPlayer = false;
  m->CompleteWave();
  EXPECT_FALSE(m->IsInvoking("PrepareNextPhase"));
  // The win is declared in this message stage, which is called directly to avoid waiting for its
  // delay.
  m->WaveCompleteMessage();
  EXPECT_TRUE(m->won);
  EXPECT_TRUE(m->gameOver);
}

TEST_F(HauntedMode, TheHumWantsAWaveOutsideTheFieldAfterTheGrace) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  EXPECT_FALSE(m->HumWanted(40.0f));  // awaiting the player
  // From here the distance stays at 40 m and one condition changes at a time: first the wait for
  // the player ends, then the grace time starts and stops.
  m->awaitingPlayer = false;
  m->graceTimer.Start();
  EXPECT_FALSE(m->HumWanted(40.0f));  // in the grace time
  m->graceTimer.Stop();
  EXPECT_TRUE(m->HumWanted(40.0f));
  // The edge itself counts as outside: 35.0 m gives the hum and 34.9 m does not.
  EXPECT_TRUE(m->HumWanted(35.0f));
  EXPECT_FALSE(m->HumWanted(34.9f));
  m->waveComplete = true;
  EXPECT_FALSE(m->HumWanted(40.0f));
}

TEST_F(HauntedMode, AnAmbushWithoutNavigationRaisesEightSkeletonsTwoMetresAround) {
  Level();
  Mode* m = MakeMode();
  m->StartGame();
  std::vector<Actor*> skeletons;
  // Nine skeletons are one more than an ambush takes, so the one left in the pool shows that the
  // size is respected. They start about 300 m off, so those found near the ambush point must have
  // been moved there.
  for (int i = 0; i < 9; ++i) {
    skeletons.push_back(LightSoldier(1, Vector3(0, 0, 300.0f + i), true, false));
    m->skeletonPool.emplace_back(skeletons.back());
  }
  const Vector3 at(200, 0, 200);
  m->SpawnAmbush(at);
  EXPECT_EQ(m->raisingSkeletons.size(), static_cast<size_t>(Mode::AMBUSH_SIZE));
  EXPECT_EQ(m->skeletonPool.size(), 1u);
  // Four seconds are enough for the raise, which the coffin test above sees finished by 3.7 s.
  Step(200, 0.02f);
  int risen = 0;
  for (Actor* s : skeletons)
    if (!s->dead) {
      ++risen;
      Vector3 off = s->Position() - at;
      // The radius is measured on the ground, so a difference in height must not add to the
      // distance.
      off.y = 0.0f;
      EXPECT_NEAR(off.magnitude(), Mode::AMBUSH_FALLBACK_RADIUS, 0.05f);
    }
  EXPECT_EQ(risen, Mode::AMBUSH_SIZE);
  EXPECT_TRUE(m->waveSkeletons.empty());  // ambushers do not count towards the wave's live number
}

}  // namespace
}  // namespace fp::test
