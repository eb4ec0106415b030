// The altar, the ghost, the spirit track and the scrolls: altar activation and favours, the
// ghost's push and lives, its think distances, bursts and the roamer's vanishing, and the spirit
// track's candidates, scroll choice, crumb mesh, reveal and planning limits.
#include <gtest/gtest.h>

#include <array>

#include "actors/actor.h"
#include "engine/math/random.h"
#include "ai/pathfinding_manager.h"
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "modes/mode_fixture.h"
#include "player/fps_actor_controller.h"
#include "missions/haunted/ghost.h"
#include "missions/haunted/halloween_scripture.h"
#include "missions/haunted/scripture_ui.h"
#include "missions/haunted/skeleton_altar.h"
#include "missions/haunted/spirit_track.h"
#include "missions/haunted/spook_ops_mode.h"

namespace fp::test {
namespace {

// The tests build altars, ghosts, scrolls and trails from code in small scenes, drive them frame
// by frame with Step, and compare the public fields before and after. Many tests write those
// fields directly to jump to a state, such as a charging ghost or a trail near its end. The
// SpiritTrackRules tests need no scene, since they call static functions and TrailSegment with
// plain data. The planning tests replace the track's path request with a lambda that can answer
// through OnPath. Static counters and player preferences outlive a test, so the tests that depend
// on them set or delete them first.
class Halloween : public ModeTest {
 protected:
  // Publishes the soldier's controller as the static FpsActorController::instance, which marks
  // this soldier as the player. The cast is unchecked, so it holds only while LightSoldier, called
  // with false, gives the soldier an FpsActorController.
  Actor* Player(const Vector3& at) {
    Actor* p = LightSoldier(0, at, false);
    FpsActorController::instance = static_cast<FpsActorController*>(p->controller.get());
    return p;
  }
  // Both templates are switched off so that the originals take no part in the scene. A second call
  // overwrites the health and ammo members.
  SkeletonAltar* Altar(const Vector3& at) {
    GameObject* go = GameObject::Create("Altar");
    go->transform()->SetPosition(at);
    auto* altar = go->AddComponent<SkeletonAltar>();
    health = GameObject::Create("Health Template");
    health->SetActive(false);
    ammo = GameObject::Create("Ammo Template");
    ammo->SetActive(false);
    altar->healthTemplate = health;
    altar->ammoTemplate = ammo;
    return altar;
  }
  // The object stays inactive until isRoamer and lightProjectile are set, so the ghost does not go
  // live half configured. Setting the role after activation could let the first frames run with
  // the wrong behaviour.
  Ghost* MakeGhost(const Vector3& at, bool roamer = false) {
    GameObject* go = GameObject::Create("Ghost");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Ghost* g = go->AddComponent<Ghost>();
    g->isRoamer = roamer;
    projectile = GameObject::Create("Light Projectile");
    projectile->SetActive(false);
    g->lightProjectile = projectile;
    go->SetActive(true);
    return g;
  }
  GameObject *health = nullptr, *ammo = nullptr, *projectile = nullptr;
};

// ---- Altar

TEST_F(Halloween, TheAltarDoesNothingOutsideTheHauntedMode) {
  Registry();
  // The counter is static and keeps its value from one test to the next, so it has to be cleared
  // before it can be compared.
  SkeletonAltar::used = 0;
  SkeletonAltar* altar = Altar(Vector3());
  // The soldier stands 0.5 m away, nearer than the two who set off the altar in the next test, so
  // distance is not what keeps this altar idle. The difference is that no SpookOpsMode exists
  // here.
  LightSoldier(0, Vector3(0.5f, 0, 0));
  Step(3);
  EXPECT_FALSE(altar->activated);
  EXPECT_EQ(SkeletonAltar::used, 0);
}

TEST_F(Halloween, TheAltarActivatesOnceForTwoSoldiersAndAFavourRulesOutTheAmbush) {
  Registry();
  GameObject* go = GameObject::Create("Mode");
  auto* mode = go->AddComponent<SpookOpsMode>();
  SkeletonAltar::used = 0;
  SkeletonAltar* altar = Altar(Vector3(0, 0, 0));
  LightSoldier(0, Vector3(10, 0, 0));
  Step(2);
  EXPECT_FALSE(altar->activated);  // 10 m off
  // Both soldiers arrive before the same step, about 0.71 m from the altar, so the count below
  // shows that two visitors cost one activation and not two.
  LightSoldier(0, Vector3(0.5f, 0.5f, 0));
  LightSoldier(0, Vector3(-0.5f, 0, 0.5f));
  // The favour must be in place before the step that activates the altar, because activation
  // spends it: 1 becomes 0.
  mode->favors = 1;
  Step(2);
  EXPECT_TRUE(altar->activated);
  EXPECT_FALSE(altar->enabled());
  EXPECT_EQ(SkeletonAltar::used, 1);
  EXPECT_EQ(mode->favors, 0);
  // Many rolls: with favours only health or ammunition; without, all three outcomes.
  Random::InitState(7);
  // The slots are indexed by the outcome's numeric value: 0 and 1 are the two kinds of supply and
  // 2 is the ambush.
  std::array<int, 3> withFavour{}, without{};
  for (int i = 0; i < 300; ++i) {
    // RollOutcome changes its argument, so the favour is declared anew for each roll. Declared
    // outside the loop it would be spent on the first roll, and the other 299 would run without
    // one.
    int f = 1;
    ++withFavour[static_cast<size_t>(SkeletonAltar::RollOutcome(f))];
    EXPECT_EQ(f, 0);
    int none = 0;
    ++without[static_cast<size_t>(SkeletonAltar::RollOutcome(none))];
  }
  EXPECT_EQ(withFavour[2], 0);
  EXPECT_GT(withFavour[0], 0);
  EXPECT_GT(withFavour[1], 0);
  EXPECT_GT(without[2], 0);
}

// ---- Ghost

TEST_F(Halloween, HitsPushButOnlyAChargingGhostLosesLives) {
  Registry();
  Ghost* g = MakeGhost(Vector3(0, 0, 0));
  Step(1);
  EXPECT_EQ(g->team, -1);
  // Hits add up: fifteen of them give 15 * PUSH_PER_HIT. That total has to be high enough to cost
  // a life, since the charges below take lives without another hit.
  for (int i = 0; i < 15; ++i) g->Damage(nullptr, 10, 0, false, false, Vector3(), Vector3(), Vector3());
  EXPECT_NEAR(g->push, 15 * Ghost::PUSH_PER_HIT, 1e-4f);
  Step(1);
  EXPECT_EQ(g->lives, 3);  // not charging: push but no life lost
  // The flag is set by hand while the push is still high. The same push that did nothing a step
  // ago now costs a life, which isolates charging as the deciding condition.
  g->charging = true;
  Step(1);
  EXPECT_EQ(g->lives, 2);
  EXPECT_FALSE(g->charging);  // left combat
  // The push is kept until it decays: a new charge at once costs the next life.
  g->charging = true;
  Step(1);
  EXPECT_EQ(g->lives, 1);
  // The push decays at 0.5 a second once 0.3 s passed without a hit.
  g->push = 1.0f;
  // Restarting the delay acts like a fresh hit. Ten frames of 0.02 s make 0.2 s, inside the 0.3 s
  // delay, so the push stays at 1. Fifty more reach 1.2 s, leaving about 0.9 s of decay at 0.5 a
  // second, which brings it to roughly 0.55.
  g->pushDecayDelay.Start();
  Step(10, 0.02f);
  EXPECT_FLOAT_EQ(g->push, 1.0f);
  Step(50, 0.02f);
  EXPECT_LT(g->push, 0.85f);
  // The handle turns false once the ghost is destroyed, whereas the raw pointer g would dangle.
  // After the last step only the handle may be read.
  Ref<Ghost> alive(g);
  g->push = 1.5f;
  g->charging = true;
  Step(1);
  EXPECT_FALSE(alive);  // the third life: destroyed
}

TEST_F(Halloween, TheGhostEngagesWithin30AndDisengagesBeyond60) {
  Registry();
  Actor* player = Player(Vector3(35, 0, 0));
  Ghost* g = MakeGhost(Vector3(0, 0, 0));
  Step(1);
  g->thinkTimer.Stop();
  g->Think();
  EXPECT_FALSE(g->inCombat);  // 35 m
  player->SetPositionAndRotation(Vector3(29, 0, 0), Quaternion::identity());
  Step(1);
  g->Think();
  EXPECT_TRUE(g->inCombat);
  player->SetPositionAndRotation(Vector3(55, 0, 0), Quaternion::identity());
  Step(1);
  g->Think();
  // The two limits form a band: between 30 m and 60 m the ghost keeps the state it had. At 35 m it
  // stayed out of combat above, yet at 55 m it stays in, because it had engaged at 29 m.
  EXPECT_TRUE(g->inCombat);  // 55 m: still engaged
  g->charging = true;
  player->SetPositionAndRotation(Vector3(61, 0, 0), Quaternion::identity());
  Step(1);
  g->Think();
  EXPECT_TRUE(g->inCombat);  // charging: no disengage
  g->charging = false;
  // Nothing moved since the last check; just the charging flag was cleared. The distance is still
  // 61 m, so it was the charge that held the ghost in combat.
  g->Think();
  EXPECT_FALSE(g->inCombat);
  // A dead player ends combat, and the ghost does not engage a dead player.
  player->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::identity());
  Step(1);
  g->Think();
  ASSERT_TRUE(g->inCombat);
  Kill(player);
  g->Think();
  EXPECT_FALSE(g->inCombat);
  // The first Think after the death leaves combat, and this second one could enter it again. The
  // player lies at 10 m, well within the engaging distance, so being dead is what prevents it.
  g->Think();
  EXPECT_FALSE(g->inCombat);
}

TEST_F(Halloween, ABurstFiresTwelveProjectiles30MsApart) {
  Registry();
  Player(Vector3(20, 0, 0));
  Ghost* g = MakeGhost(Vector3(0, 0, 0));
  Step(1);
  g->StartBurst();
  Step(20, 0.01f);  // 0.2 s: six or so, one each 0.03 s (a frame late at most)
  EXPECT_GE(g->projectilesFired, 5);
  EXPECT_LE(g->projectilesFired, 6);
  // Twelve shots at 0.03 s take about 0.36 s, so a total of 0.4 s covers the whole burst.
  Step(20, 0.01f);  // 0.4 s: all twelve
  EXPECT_EQ(g->projectilesFired, Ghost::BURST_SIZE);
  // Another full second passes to show that the burst ends by itself and the count does not run
  // on.
  Step(50, 0.02f);
  EXPECT_EQ(g->projectilesFired, Ghost::BURST_SIZE);
}

TEST_F(Halloween, TheRoamerVanishesWhenThePlayerComesWithin60) {
  Registry();
  Actor* player = Player(Vector3(70, 0, 0));
  // The ghost is held through a Ref because it is expected to destroy itself, and the test must be
  // able to ask afterwards whether it still exists.
  Ref<Ghost> g(MakeGhost(Vector3(0, 0, 0), true));
  Step(3);
  EXPECT_TRUE(g);
  player->SetPositionAndRotation(Vector3(59, 0, 0), Quaternion::identity());
  Step(3);
  EXPECT_FALSE(g);
}

// ---- Spirit track

TEST(SpiritTrackRules, CandidatesKeepTheLargestThirtyPercentOfTheStartsArea) {
  using C = SpiritTrack::Candidate;
  std::vector<C> nodes;
  // These ten nodes qualify in every respect: 100 to 109 m from the start, in area 1 and without a
  // tag. Their surfaces run from 10 to 100.
  for (int i = 0; i < 10; ++i) nodes.push_back({Vector3(100.0f + i, 0, 0), (i + 1) * 10, 1, 0});
  nodes.push_back({Vector3(200, 0, 0), 1000, 2, 0});                            // other area
  nodes.push_back({Vector3(300, 0, 0), 1000, 1, PathfindingManager::UNDERWATER_TAG});  // underwater
  nodes.push_back({Vector3(30, 0, 0), 1000, 1, 0});                             // within 60 m
  // Ten nodes qualify, and thirty percent of them is three: surfaces 80, 90 and 100, in rising
  // order. The three unsuitable nodes have a surface of 1000, so one that slipped through would
  // rank above all of these.
  const std::vector<C> out = SpiritTrack::FilterCandidates(nodes, 1, Vector3());
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].surface, 80);
  EXPECT_EQ(out[2].surface, 100);
}

TEST(SpiritTrackRules, ScrollChoiceTakesTheFirstUncollectedWithWrapAround) {
  std::array<bool, 6> got{true, true, false, true, false, true};
  EXPECT_EQ(SpiritTrack::ChooseScroll(got, 6, 0), 2);
  EXPECT_EQ(SpiritTrack::ChooseScroll(got, 6, 3), 4);
  // The search starts at 5, which is collected, wraps to 0 and 1, also collected, and stops at 2.
  EXPECT_EQ(SpiritTrack::ChooseScroll(got, 6, 5), 2);
  std::array<bool, 6> all{true, true, true, true, true, true};
  // The order tried is 4, 5, 0, 1, 2, 3. A full collection therefore still yields a valid index,
  // and callers get no special value for "nothing left".
  EXPECT_EQ(SpiritTrack::ChooseScroll(all, 6, 4), 3);  // all collected: the last index tried
  // The count limits the search to the first two slots, so slot 2 is not considered although it is
  // uncollected.
  EXPECT_EQ(SpiritTrack::ChooseScroll(got, 2, 1), 0);  // both of the two collected: the last tried
}

TEST(SpiritTrackRules, CrumbGroupsAreMinOfLengthAnd1820With36VerticesEach) {
  auto ground = [](const Vector3& o, Vector3& hit) {
    hit = Vector3(o.x, 0, o.z);
    return true;
  };
  struct Case {
    float length;
    int groups;
  };
  for (const Case& c : {Case{100.0f, 100}, Case{1820.0f, 1820}, Case{5000.0f, 1820}}) {
    std::vector<Vector3> path;
    // The 51 points split the path into 50 equal pieces, 2 m long for the 100 m case and 100 m
    // long for the 5000 m case, so crumbs have to be placed between path points.
    for (int i = 0; i <= 50; ++i) path.push_back(Vector3(c.length * i / 50.0f, 0, 0));
    float length = 0.0f;
    int groups = 0;
    std::shared_ptr<Mesh> mesh = SpiritTrack::BuildCrumbMesh(path, ground, length, &groups);
    EXPECT_NEAR(length, c.length, 0.1f);
    EXPECT_EQ(groups, c.groups) << c.length;
    // A group is 3 * 12 = 36 vertices. At the cap, 1820 * 36 = 65520 still fits below 65535, while
    // one more group would make 65556. The reported length is not capped: the 5000 m path keeps
    // its full length.
    EXPECT_EQ(mesh->vertexCount(), c.groups * 3 * 12) << c.length;
    EXPECT_LE(mesh->vertexCount(), 65535);
  }
  // A ray that misses places nothing.
  float length = 0.0f;
  std::shared_ptr<Mesh> none = SpiritTrack::BuildCrumbMesh({Vector3(), Vector3(10, 0, 0)},
                                                           [](const Vector3&, Vector3&) { return false; }, length);
  EXPECT_EQ(none->vertexCount(), 0);
}

TEST(SpiritTrackRules, TheTrailRevealsNearThePlayerAndFinishesWithin30M) {
  std::vector<Vector3> path;
  for (int i = 0; i <= 10; ++i) path.push_back(Vector3(i * 10.0f, 0, 0));
  TrailSegment t(path, 100.0f);
  EXPECT_FLOAT_EQ(t.targetProgress, 4.0f);
  EXPECT_EQ(t.trackDistance.back(), 100.0f);
  const Vector3 far(0, 0, 50);
  // Ten seconds pass with the player at least 50 m from every point of the path. Step returns true
  // when the end object is due, so it has to stay false throughout.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(t.Step(&far, 0.1f));
  EXPECT_FLOAT_EQ(t.progress, 4.0f);  // no player nearby: only the first 4 m
  // Walking with the head reveals 0.5 m steps at 4 m/s.
  const Vector3 atHead(0, 3, 1);
  t.Step(&atHead, 0.1f);
  EXPECT_FLOAT_EQ(t.targetProgress, 4.0f);  // clamp(4 + 0.5) stays 4.5 then the step moves on
  // Jump the head close to the end: the target goes past the end and the end object is due once.
  t.progress = 71.0f;
  // Progress and index must be moved together: path point 7 lies at 70 m, so a head at 71 m
  // belongs to the piece that starts there.
  t.progressIndex = 7;
  const Vector3 nearEnd(70, 0, 0);
  EXPECT_TRUE(t.Step(&nearEnd, 0.1f));
  // The target is the path length plus 0.5 m, because fewer than 30 m remained ahead of the head.
  EXPECT_FLOAT_EQ(t.targetProgress, 100.5f);
  // A null player is accepted, and the end object is not announced a second time.
  EXPECT_FALSE(t.Step(nullptr, 0.1f));
  const float before = t.progress;
  t.Step(nullptr, 0.1f);
  EXPECT_NEAR(t.progress - before, 1.0f, 1e-4f);  // 10 m/s
}

class SpiritTrackPlanning : public ModeTest {
 protected:
  // The track gets its templates while inactive, and a single scroll template means that index 0
  // is the one choice. Each call replaces the scroll member.
  SpiritTrack* Track() {
    GameObject* go = GameObject::Create("Spirit Track");
    go->SetActive(false);
    auto* t = go->AddComponent<SpiritTrack>();
    scroll = GameObject::Create("Scroll");
    scroll->SetActive(false);
    t->scrollTemplates = {Ref<GameObject>(scroll)};
    go->SetActive(true);
    t->startPosition = Vector3();
    return t;
  }
  GameObject* scroll = nullptr;
};

TEST_F(SpiritTrackPlanning, PlanningStopsWhenCandidatesRunOutAndCapsRetries) {
  SpiritTrack* t = Track();
  int requests = 0;
  t->pathRequest = [&](const Vector3&, const Vector3&) { ++requests; };
  t->candidateNodes.clear();
  t->Plan();
  EXPECT_TRUE(t->planningStopped);
  EXPECT_EQ(requests, 0);
  EXPECT_TRUE(t->tracks.empty());

  SpiritTrack* u = Track();
  int failures = 0;
  u->candidateNodes = {{Vector3(100, 0, 0), 10, 1, 0}};
  // The answer arrives inside the request, so each retry calls this lambda again before Plan has
  // returned. Without the retry cap the calls would nest without end.
  u->pathRequest = [&](const Vector3&, const Vector3&) {
    ++failures;
    NavPath p;
    p.error = true;
    u->OnPath(p);
  };
  u->Plan();
  EXPECT_TRUE(u->planningStopped);
  // The first attempt is not a retry, hence the one added to the cap.
  EXPECT_EQ(failures, SpiritTrack::MAX_PLAN_RETRIES + 1);
}

TEST_F(SpiritTrackPlanning, APathLaysOneTrailToTheChosenScrollAndNextTrackMovesOn) {
  SpiritTrack* t = Track();
  t->candidateNodes = {{Vector3(100, 0, 0), 10, 1, 0}};
  t->pathRequest = [t](const Vector3& from, const Vector3& to) {
    NavPath p;
    p.error = false;
    p.vectorPath = {from, to};
    t->OnPath(p);
  };
  t->sceneIndexOverride = 3;
  t->Plan();
  EXPECT_FALSE(t->sequenceMode);
  EXPECT_EQ(t->trackCount, 1);
  ASSERT_EQ(t->tracks.size(), 1u);
  EXPECT_EQ(t->tracks[0].endTemplate.get(), scroll);
  EXPECT_EQ(t->currentTrack, 0);
  t->NextTrack();
  // With one track, index 1 is one past the end; NextTrack moves on without wrapping to 0.
  EXPECT_EQ(t->currentTrack, 1);
}

TEST_F(SpiritTrackPlanning, TheSequenceNeedsAllScrollsAndSceneIndex7) {
  for (int i = 1; i <= 6; ++i) PlayerPrefs::SetInt(HalloweenScripture::PrefsKey(i), 1);
  EXPECT_TRUE(SpiritTrack::HasAllScrolls());
  SpiritTrack* t = Track();
  GameObject* end1 = GameObject::Create("End 1");
  GameObject* end2 = GameObject::Create("End 2");
  GameObject* end3 = GameObject::Create("End 3");
  t->sequenceTemplates = {Ref<GameObject>(end1), Ref<GameObject>(end2), Ref<GameObject>(end3)};
  // The third candidate lies 10 m from the final target. It is there to be passed over, since the
  // first two trails must end more than 60 m from that target.
  t->candidateNodes = {{Vector3(100, 0, 0), 10, 1, 0}, {Vector3(300, 0, 0), 10, 1, 0},
                       {SpiritTrack::FINAL_TARGET + Vector3(10, 0, 0), 10, 1, 0}};
  std::vector<Vector3> ends;
  t->pathRequest = [&](const Vector3& from, const Vector3& to) {
    ends.push_back(to);
    NavPath p;
    p.error = false;
    p.vectorPath = {from, to};
    t->OnPath(p);
  };
  t->sceneIndexOverride = 2;
  t->Plan();
  EXPECT_FALSE(t->sequenceMode);  // another map: a single trail to a scroll again
  EXPECT_EQ(t->scrollIndex, 0);
  // The single-trail plan above has already recorded an end point, which would shift the indices
  // checked below.
  ends.clear();
  t->sceneIndexOverride = SpiritTrack::SEQUENCE_SCENE_INDEX;
  t->Plan();
  EXPECT_TRUE(t->sequenceMode);
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[2], SpiritTrack::FINAL_TARGET);
  for (int k = 0; k < 2; ++k) EXPECT_GT(Vector3::Distance(ends[static_cast<size_t>(k)], SpiritTrack::FINAL_TARGET), 60.0f);
  // Planning again replaces the earlier trail; if it were kept there would be four.
  EXPECT_EQ(t->tracks.size(), 3u);
  EXPECT_EQ(t->tracks[2].endTemplate.get(), end3);
  for (int i = 1; i <= 6; ++i) PlayerPrefs::DeleteKey(HalloweenScripture::PrefsKey(i));
}

TEST_F(Halloween, CollectingAScrollShowsItStoresItsKeyAndAdvancesTheTrack) {
  Registry();
  // A key left in the preferences would make the HasKey check below pass without any scroll being
  // collected.
  PlayerPrefs::DeleteKey("scroll_4");
  GameObject* panel = GameObject::Create("Scripture");
  auto* ui = panel->AddComponent<ScriptureUi>();
  ui->title = GameObject::Create("T")->AddComponent<Text>();
  ui->text = GameObject::Create("X")->AddComponent<Text>();
  GameObject* tgo = GameObject::Create("Track");
  auto* track = tgo->AddComponent<SpiritTrack>();
  track->trackCount = 2;
  track->currentTrack = 0;
  GameObject* sgo = GameObject::Create("Scroll");
  sgo->transform()->SetPosition(Vector3(0, 0, 5));
  auto* s = sgo->AddComponent<HalloweenScripture>();
  s->number = 4;
  s->title = "TITLE";
  s->text = "TEXT";
  Player(Vector3(0, 0, 0));
  Step(2);
  Ref<HalloweenScripture> alive(s);
  EXPECT_TRUE(alive);
  // The player goes from 5 m to 1 m from the scroll. The frames run at 5 m above left it
  // uncollected, so the approach is what triggers the pick-up.
  FpsActorController::instance->actor->SetPositionAndRotation(Vector3(0, 0, 4), Quaternion::identity());
  Step(2);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(PlayerPrefs::HasKey("scroll_4"));
  // Scroll numbers start at 1 and the array at 0, so number 4 is found in slot 3.
  EXPECT_EQ(SpiritTrack::GetScrolls()[3], true);
  EXPECT_EQ(track->currentTrack, 1);
  EXPECT_EQ(ui->title->text(), "TITLE");
  Step(1);
  EXPECT_TRUE(ui->title->enabled());
  // 1010 frames of 0.02 s are 20.2 s, after which the panel must have hidden its title again.
  Step(1010, 0.02f);
  EXPECT_FALSE(ui->title->enabled());
  PlayerPrefs::DeleteKey("scroll_4");
}

}  // namespace
}  // namespace fp::test
