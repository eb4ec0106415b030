// The radio dialog's portraits, lines and sequences; the scenario draw, the insertion scoring and
// heading search and the squad's names; the exfiltration helicopter's template, height and phases.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/physics/collider.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/clear_scenario.h"
#include "missions/raid/destroy_scenario.h"
#include "missions/raid/exfil_helicopter.h"
#include "raid_fixture.h"
#include "support/vehicle_fixture.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

using test::SpecOpsTest;
using Dialog = SpecOpsDialog;

// Used where a handler draws its line from a pool: the tests pin the pool and not the single line.
bool In(const std::vector<std::string>& pool, const std::string& line) {
  return std::find(pool.begin(), pool.end(), line) != pool.end();
}

// ---- Radio dialog ----

TEST(RadioDialog, PortraitsBySideAndNight) {
  struct Case { int team; bool night; Dialog::Portraits p; };
  // The values follow the order squad, squad under fire, squad success, HQ, HQ tense, recon,
  // pilot. For team 0 the night changes the three squad portraits and the recon one; for team 1 it
  // changes the recon one alone. HQ and pilot look the same day and night.
  const Case cases[] = {
      {0, false, {"p talon", "p talon", "p talon", "p advisor", "p advisor tense", "p gal", "p grunt"}},
      {0, true, {"p talon nvg", "p talon nvg", "p talon nvg", "p advisor", "p advisor tense", "p gal nvg", "p grunt"}},
      {1, false, {"p gruntred", "p gruntred frown", "p gruntred grin", "p unknown", "p unknown", "p gal", "p gruntred"}},
      {1, true, {"p gruntred", "p gruntred frown", "p gruntred grin", "p unknown", "p unknown", "p gal nvg", "p gruntred"}},
  };
  for (const Case& c : cases) {
    const Dialog::Portraits p = Dialog::ChoosePortraits(c.team, c.night);
    EXPECT_EQ(p.squad, c.p.squad);
    EXPECT_EQ(p.squadFire, c.p.squadFire);
    EXPECT_EQ(p.squadSuccess, c.p.squadSuccess);
    EXPECT_EQ(p.hq, c.p.hq);
    EXPECT_EQ(p.hqTense, c.p.hqTense);
    EXPECT_EQ(p.recon, c.p.recon);
    EXPECT_EQ(p.pilot, c.p.pilot);
  }
}

// The order of the records matters as much as their words, because the intro is played by index:
// record 1 is the question to EYES and record 2 the answer signed by EYES. Pool lines keep their
// "{0}" in the table, and Format puts the place or vehicle in when the line is used.
TEST(RadioDialog, LineTablesHoldTheExactTexts) {
  ASSERT_EQ(Dialog::INTRO_LINES.size(), 6u);
  EXPECT_EQ(Dialog::INTRO_LINES[0].text, "TALON, the mission is go. Today's operation is supported by a recon operator.");
  EXPECT_EQ(Dialog::INTRO_LINES[0].duration, 6.0f);
  EXPECT_EQ(Dialog::INTRO_LINES[1].duration, 3.0f);
  EXPECT_EQ(Dialog::INTRO_LINES[2].overrideName, "EYES");
  EXPECT_EQ(Dialog::INTRO_LINES[3].text, "Great!\nEYES will be relaying enemy movement.");
  EXPECT_EQ(Dialog::INTRO_LINES[5].text, "Good luck team!");
  EXPECT_EQ(Dialog::RED_INTRO_LINES[0].text, "Move swiftly and quietly.");
  EXPECT_EQ(Dialog::EXFIL_LINES[0].text, "HQ, TALON is on board. Leaving the danger zone now!");
  EXPECT_EQ(Dialog::RED_EXFIL_LINES[1].text, "Splendid.");
  EXPECT_EQ(Dialog::C4_LINES[2], "30 seconds to detonation...");
  EXPECT_EQ(Dialog::TARGETS_SPOTTED_LINES.size(), 6u);
  EXPECT_EQ(Dialog::AREA_CLEAR_LINES[4], "All targets neutralized at {0}.");
  EXPECT_EQ(Dialog::LOST_LINES[0], "TALON? Come in TALON...\nTAAAALOOOOOOOOOON!");
  EXPECT_EQ(Dialog::Format("Heads up, you have an incoming {0}.", "JEEP"), "Heads up, you have an incoming JEEP.");
  EXPECT_EQ(Dialog::Format("{0} is clear!", "DOCKS"), "DOCKS is clear!");
}

class RadioTest : public SpecOpsTest {
 protected:
  // Starts a match with the player attacking and the other team holding both points. Battalions of
  // 3 give a squad of four, the player at index 0 and three mates behind. Game length 0 draws one
  // scenario, so one point is defended. No frame runs in here, so the intro is still waiting for
  // its first second when this returns.
  void Begin(int playerTeam = 0, bool night = false) {
    params().playerTeam = playerTeam;
    params().nightMode = night;
    params().gameLength = 0;
    params().conquestBattalions = {3, 3};
    // Far apart, so that the squad never sees the defenders on its own.
    AddPoint("Alpha", 1 - playerTeam, Vector3(0, 0, 0));
    AddPoint("Bravo", 1 - playerTeam, Vector3(5000, 0, 0));
    player = test::LightSoldier(playerTeam, Vector3(), false);
    mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
    mode->StartGame();
    // Accepting the loadout hands over control and starts the intro sequence, which is why control
    // can be taken away again only after this call.
    mode->PlayerAcceptedLoadoutFirstTime();
    // The radio alone: the mode's own frame (objectives, spotting) stays out of these tests.
    mode->playerHasControl = false;
    dialog = mode->dialog.get();
  }
  // Needs at least one line said, since back() on an empty list is undefined. Tests that expect
  // silence look at said itself.
  const RadioLine& Last() const { return dialog->said.back(); }
  // One row per line said, printed with a failed count so that the unexpected line can be read.
  std::string Said() const {
    std::string out;
    for (const RadioLine& l : dialog->said) out += l.actor + " | " + l.text + " | " + l.overrideName + "\n";
    return out;
  }
  Actor* player = nullptr;
  SpecOpsDialog* dialog = nullptr;
};

TEST_F(RadioTest, TheIntroRecordsTakeTheReconPortraitOfTheLastDialog) {
  params().nightMode = true;
  mode->attackingTeam = 0;
  // The constructor writes the recon portrait into the shared INTRO_LINES table, not into the
  // object. The dialog built last decides it for everyone: after the day dialog is made, the night
  // one would read "p gal" as well.
  Dialog night(mode);
  EXPECT_EQ(Dialog::INTRO_LINES[2].actor, "p gal nvg");
  params().nightMode = false;
  Dialog day(mode);
  EXPECT_EQ(Dialog::INTRO_LINES[2].actor, "p gal");
  EXPECT_TRUE(day.reconSupport);
}

TEST_F(RadioTest, TakingControlPlaysTheIntroAfterOneSecondLineByLine) {
  Begin();
  // The squad is named from the attacking team.
  EXPECT_EQ(mode->attackerActors[0]->name(), "TALON-1");
  EXPECT_EQ(mode->attackerActors[3]->name(), "TALON-4");
  EXPECT_TRUE(mode->attackerActors[2]->hasHeroArmor);
  EXPECT_TRUE(dialog->said.empty());
  // Each wait runs one frame past the moment it looks for. The first line comes at 1 s and lasts 6
  // s, the second comes at 7 s and lasts 3 s, the third comes at 10 s; the checks fall at 1.1, 7.1
  // and 10.1 s.
  Wait(1.1f);
  ASSERT_EQ(dialog->said.size(), 1u) << Said();
  EXPECT_EQ(Last().actor, "p advisor");
  EXPECT_EQ(Last().text, Dialog::INTRO_LINES[0].text);
  Wait(6.0f);
  ASSERT_EQ(dialog->said.size(), 2u);
  EXPECT_EQ(Last().text, "EYES, do you read?");
  Wait(3.0f);
  EXPECT_EQ(Last().overrideName, "EYES");
  EXPECT_EQ(Last().actor, "p gal");
}

TEST_F(RadioTest, ANewSequenceCutsTheRunningOneOff) {
  Begin();
  Wait(1.1f);  // the intro's first line
  // The squad's line is said within the call itself, so the count is 2 before any further frame.
  // HQ answers about four seconds later as part of the same sequence.
  dialog->OnPatrolNeutralized();
  ASSERT_EQ(dialog->said.size(), 2u);
  EXPECT_TRUE(In(Dialog::PATROL_DOWN_LINES, Last().text));
  EXPECT_EQ(Last().actor, "p talon");
  EXPECT_EQ(Last().overrideName, "TALON-2");
  Wait(4.1f);
  ASSERT_EQ(dialog->said.size(), 3u);
  EXPECT_EQ(Last().actor, "p advisor");
  EXPECT_TRUE(In(Dialog::PRAISE_LINES, Last().text));
  // The intro's second line was due 7 s after control was taken. This wait goes far beyond that,
  // so a sequence that was only paused would show up as a fourth line.
  Wait(30.0f);
  EXPECT_EQ(dialog->said.size(), 3u);  // the intro never comes back
}

TEST_F(RadioTest, PlaceLinesNeedTheHudAndKindLinesNeedAKnownScenario) {
  Begin();
  SpawnPoint* bravo = ActorManager::instance->spawnPoints[1].get();
  gm->hudEnabled = false;
  dialog->PlayAreaClearDialog(bravo);
  dialog->OnEnemiesStartRoaming(bravo);
  EXPECT_TRUE(dialog->said.empty());
  // This line names no place and is said even with the HUD hidden. It also replaces the intro,
  // which was due in the same second: exactly one line is heard, and it comes from the C4 pool.
  dialog->OnC4Planted();
  Wait(1.1f);
  ASSERT_EQ(dialog->said.size(), 1u) << Said();
  EXPECT_TRUE(In(Dialog::C4_LINES, Last().text));
  gm->hudEnabled = true;
  ClearScenario clear;
  // The completion line names this point, so the spawn must be set and the HUD shown. The destroy
  // line further down names no place, so that scenario goes without a spawn.
  clear.spawn = bravo;
  dialog->OnScenarioCompleted(&clear);
  EXPECT_EQ(Last().text, "We have secured Bravo!");
  EXPECT_EQ(Last().actor, "p talon");
  DestroyScenario destroy;
  dialog->OnScenarioCompleted(&destroy);
  EXPECT_EQ(Last().text, "We took out the target vehicle!");
  // Another kind neither speaks nor interrupts.
  SpecOpsScenario plain;
  dialog->OnScenarioCompleted(&plain);
  EXPECT_EQ(Last().text, "We took out the target vehicle!");
  // The praise is the second half of the destroy sequence. Hearing it shows that the plain
  // scenario left that sequence running.
  Wait(4.1f);
  EXPECT_TRUE(In(Dialog::PRAISE_LINES, Last().text));
  dialog->OnExfiltrationStart(bravo);
  EXPECT_EQ(Last().text, "All objectives completed, requesting Exfil!");
  Wait(4.1f);
  EXPECT_EQ(Last().text, "Get to the landing zone at Bravo.\nWe have a helicopter inbound.");
  EXPECT_EQ(Last().actor, "p advisor tense");
  dialog->OnExfiltrationTouchdown();
  EXPECT_EQ(Last().text, "Airlift is touching down now!");
  EXPECT_EQ(Last().overrideName, "PILOT");
  EXPECT_EQ(Last().actor, "p grunt");
}

TEST_F(RadioTest, VictoryLocksTheRadioButItsOwnSequenceRunsToTheEnd) {
  Begin();
  dialog->OnVictory();
  EXPECT_TRUE(dialog->locked);
  EXPECT_EQ(Last().text, "All objectives completed! We are exfiltrating on foot.");
  EXPECT_EQ(Last().overrideName, "");
  // Both calls speak in an unlocked dialog, as other tests here show. After victory they must
  // neither add a line nor cut off the HQ answer that is still to come at six seconds.
  dialog->OnC4Planted();
  dialog->OnPlayerDied();
  Wait(6.1f);
  EXPECT_EQ(Last().text, "HQ copies all. Flawless work TALON!");
  const size_t said = dialog->said.size();
  Wait(10.0f);
  EXPECT_EQ(dialog->said.size(), said);
}

TEST_F(RadioTest, ThePlayersDeathWithSquadMatesLeftCallsManDownAndLocks) {
  Begin();
  // Only the handler is called; the player's actor is not killed. The three mates are alive, so
  // the first of them reports the loss, and the name in the text is that of the player at index 0.
  dialog->OnPlayerDied();
  EXPECT_EQ(Last().text, "Man down, man down! We lost TALON-1!");
  EXPECT_EQ(Last().overrideName, "TALON-2");
  Wait(4.1f);
  EXPECT_EQ(Last().text, Dialog::REGROUP_LINES[0]);
  EXPECT_TRUE(dialog->locked);
  dialog->OnPatrolNeutralized();
  EXPECT_EQ(Last().text, Dialog::REGROUP_LINES[0]);
}

TEST_F(RadioTest, RedAttackersHearTheirOwnLinesAndNoRecon) {
  Begin(1);
  EXPECT_FALSE(dialog->reconSupport);
  EXPECT_EQ(mode->attackerActors[1]->name(), "VORN-2");
  Wait(1.1f);
  EXPECT_EQ(Last().text, "Move swiftly and quietly.");
  EXPECT_EQ(Last().actor, "p unknown");
  // Without recon support neither of these calls says a line, so the intro's line stays the last
  // one. The neutralized patrol is reported by the squad itself and is still heard.
  dialog->OnAssassinationTargetIdentified();
  dialog->OnIncomingPatrol(nullptr);
  EXPECT_EQ(Last().text, "Move swiftly and quietly.");
  dialog->OnPatrolNeutralized();
  Wait(4.1f);
  EXPECT_TRUE(In(Dialog::ACK_LINES, Last().text));
  EXPECT_EQ(Last().actor, "p unknown");
  dialog->OnPlayerDied();
  EXPECT_EQ(Last().actor, "p gruntred frown");
  Wait(4.1f);
  EXPECT_EQ(Last().text, Dialog::RED_REGROUP_LINES[0]);
}

TEST_F(RadioTest, LinesAreSignedByTheFirstLivingSquadMateElseTalon) {
  Begin();
  // The player is TALON-1 and stays alive throughout, yet is never chosen: the search begins with
  // the mates. Once all three are dead the bare squad name is used, although the player still
  // lives.
  EXPECT_EQ(dialog->SquadSpeakerName(), "TALON-2");
  Kill(mode->attackerActors[1].get());
  EXPECT_EQ(dialog->SquadSpeakerName(), "TALON-3");
  Kill(mode->attackerActors[2].get());
  Kill(mode->attackerActors[3].get());
  EXPECT_EQ(dialog->SquadSpeakerName(), "TALON");
}

TEST_F(RadioTest, ADefenderPointIsAnnouncedOncePerScenarioEvenWhenRefused) {
  Begin();
  ASSERT_EQ(mode->activeScenarios.size(), 1u);
  SpecOpsScenario* scenario = mode->activeScenarios.front();
  ASSERT_FALSE(scenario->actors.empty());
  Actor* defender = scenario->actors.front().get();
  auto* mate = dynamic_cast<AiActorController*>(mode->attackerActors[1]->controller.get());
  ASSERT_NE(mate, nullptr);
  mate->DeactivateSlowTargetDetection();
  // The target is set by hand because the distance keeps the mates from finding a defender. The
  // test calls Update directly and lets no game time pass, so the intro cannot add a line and the
  // counts below belong to the spotting alone.
  mate->target = defender;
  // Refused: the HUD is hidden; the point is still marked as announced.
  gm->hudEnabled = false;
  dialog->Update();
  EXPECT_TRUE(scenario->defenderSpottedByAttackers);
  EXPECT_TRUE(dialog->said.empty());
  gm->hudEnabled = true;
  dialog->Update();
  EXPECT_TRUE(dialog->said.empty());
  // A fresh scenario flag is announced with the point's name.
  scenario->defenderSpottedByAttackers = false;
  dialog->Update();
  ASSERT_EQ(dialog->said.size(), 1u);
  const std::string place = scenario->spawn->shortName;
  bool matched = false;
  // Any line of the pool may be drawn, so each one is filled with the place name and compared with
  // what was said.
  for (const std::string& line : Dialog::TARGETS_SPOTTED_LINES) matched |= Dialog::Format(line, place) == Last().text;
  EXPECT_TRUE(matched) << Last().text;
}

// ---- Draw, insertion and squad ----

TEST(SpecOpsDraw, DrawCountAndInsertionScore) {
  // The number of draws is the game length plus one: length 3 gives 4 and length 0 gives 1. The
  // last argument marks a small map, where length 1 gives 1 and not 2.
  EXPECT_EQ(SpecOpsMode::DrawCount(1, 2, true), 1);
  EXPECT_EQ(SpecOpsMode::DrawCount(1, 2, false), 2);
  EXPECT_EQ(SpecOpsMode::DrawCount(3, 10, false), 4);
  EXPECT_EQ(SpecOpsMode::DrawCount(0, 10, true), 1);
  struct Case { float h, score; };
  // The score is 0 up to 100 m, climbs evenly to 1 at 200 m, holds to 300 m and falls evenly to 0
  // at 3000 m. So 150 m gives 50/100 = 0.5 and 1650 m gives (3000 - 1650)/2700 = 0.5. Beyond 3000
  // m it stays at 0 and does not go negative.
  const Case cases[] = {{0, 0}, {100, 0}, {150, 0.5f}, {200, 1}, {300, 1}, {1650, 0.5f}, {3000, 0}, {999999, 0}};
  for (const Case& c : cases) EXPECT_NEAR(SpecOpsMode::InsertionScore(c.h), c.score, 1e-5f) << c.h;
  // No candidates gives -1, which must not be used as an index. On a tie the earlier one wins: 0.9
  // stands at 1 and 2, and 1 is returned.
  EXPECT_EQ(SpecOpsMode::BestInsertionIndex({}), -1);
  EXPECT_EQ(SpecOpsMode::BestInsertionIndex({0.2f, 0.9f, 0.9f, 0.1f}), 1);
  EXPECT_EQ(SpecOpsMode::AttackerName(0, 0), "TALON-1");
  EXPECT_EQ(SpecOpsMode::AttackerName(1, 2), "VORN-3");
}

TEST(SpecOpsDraw, SixteenHeadingsAlternateRightAndLeft) {
  // The size of entry i is i times 8.75 degrees; odd entries are positive and even ones negative.
  // Entry 4 is -35 and entry 5 is 43.75.
  const float expected[16] = {0, 8.75f, -17.5f, 26.25f, -35, 43.75f, -52.5f, 61.25f,
                              -70, 78.75f, -87.5f, 96.25f, -105, 113.75f, -122.5f, 131.25f};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(SpecOpsMode::ClearanceYawStep(i), expected[i]) << i;
  EXPECT_EQ(SpecOpsMode::CLEARANCE_BOXES[0].offset, Vector3(0, 6, 15));
  EXPECT_EQ(SpecOpsMode::CLEARANCE_BOXES[4].halfScale, Vector3(2, 2, 2));
}

TEST_F(SpecOpsTest, ADestroyDrawWithoutVehiclePointsIsReplacedAndDoesNotCount) {
  params().gameLength = 3;  // four wanted of four points
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  AddPoint("Bravo", 1, Vector3(300, 0, 0));
  AddPoint("Charlie", 1, Vector3(0, 0, 300));
  AddPoint("Delta", 1, Vector3(300, 0, 300));
  test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
  mode->StartGame();
  // Length 3 asks for four, but one point must stay free for the insertion. None of the points has
  // a place for a vehicle, so no destroy scenario may be left among the three.
  ASSERT_EQ(mode->activeScenarios.size(), 3u);
  for (SpecOpsScenario* s : mode->activeScenarios) EXPECT_EQ(dynamic_cast<DestroyScenario*>(s), nullptr);
  // Scenario points lose their ghost mark; the free point is the insertion.
  for (const auto& [sp, s] : mode->scenarioAtSpawn) EXPECT_FALSE(sp->isGhostSpawn);
}

TEST_F(SpecOpsTest, TwoPointsOfASmallMapAtLengthOneDrawOneScenario) {
  params().gameLength = 1;
  SpawnPoint* a = AddPoint("Alpha", 1, Vector3(0, 0, 0));
  SpawnPoint* b = AddPoint("Bravo", 1, Vector3(50, 0, 0));
  Link(a, b);
  Link(b, a);
  test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
  mode->StartGame();
  // The small map matters here: on a larger one length 1 would draw two scenarios and take both
  // points, with none left for the landing.
  EXPECT_TRUE(mode->isSmallMap);
  ASSERT_EQ(mode->activeScenarios.size(), 1u);
  // The squad lands at the other point, facing the scenario.
  SpawnPoint* free = mode->scenarioAtSpawn.count(a) ? b : a;
  // The points are 50 m apart, so a landing within 30 m of the free one cannot be a landing on the
  // scenario's point.
  EXPECT_LT((mode->attackerSpawnPosition - free->transform()->position()).magnitude(), 30.0f);
}

TEST_F(SpecOpsTest, TheInsertionHeadingLooksAtTheNearestScenarioAndTheIntroFitsOnlyForFour) {
  params().gameLength = 0;
  AddPoint("Alpha", 1, Vector3(0, 0, 100));
  test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
  mode->StartGame();
  ASSERT_EQ(mode->activeScenarios.size(), 1u);
  // The head count is set by hand, since the intro needs exactly the four that the last part of
  // this test takes away again.
  mode->attackerCount = 4;
  mode->SetInsertionPoint(Vector3(0, 0, 0));
  EXPECT_TRUE(mode->introCinematicFits);  // nothing in the way on an empty level
  EXPECT_LT((mode->attackerSpawnRotation * Vector3(0, 0, 1) - Vector3(0, 0, 1)).magnitude(), 1e-3f);
  // A wall over everything: all 16 headings fail, the look rotation stays.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(Vector3(10, 5, 0));
  // The box reaches 40 m to each side of the insertion point and from -5 to 15 in height. The
  // first clearance box sits 15 m ahead and 6 m up, so its centre is inside the wall whichever way
  // the squad is turned.
  wall->AddComponent<BoxCollider>()->SetSize(Vector3(80, 20, 80));
  Step();
  mode->SetInsertionPoint(Vector3(10, 0, 0));
  EXPECT_FALSE(mode->introCinematicFits);
  // With no clear heading the squad still faces the scenario: from (10, 0, 0) to (0, 0, 100) is
  // the direction (-10, 0, 100).
  EXPECT_LT((mode->attackerSpawnRotation * Vector3(0, 0, 1) - Vector3(-10, 0, 100).normalized()).magnitude(), 1e-3f);
  Object::Destroy(wall);
  Step();
  // The wall is gone and the level is empty again, so the squad of three is the one reason left
  // for the refusal.
  mode->attackerCount = 3;
  mode->SetInsertionPoint(Vector3(0, 0, 0));
  EXPECT_FALSE(mode->introCinematicFits);
}

TEST_F(SpecOpsTest, WithoutThePatriotTacTheIntroSceneIsSkippedAndControlComesAtOnce) {
  params().gameLength = 0;
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  AddPoint("Bravo", 1, Vector3(300, 0, 0));
  test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
  mode->StartGame();
  // The space and the prefab are supplied by hand, so that the missing Patriot Tac alone decides
  // that the scene is skipped.
  mode->introCinematicFits = true;
  mode->introCinematicPrefab = GameObject::Create("Intro");
  mode->PlayerAcceptedLoadoutFirstTime();
  EXPECT_FALSE(mode->playerHasPatriotTac);
  EXPECT_TRUE(mode->playerHasControl);
  EXPECT_TRUE(mode->dialog->Heard("OnPlayerAssumesControl"));
  // Having control and the intro being done are separate states. Control comes at once, while the
  // intro counts as done only later, within the 20.1 s waited here; by then the squad may engage
  // only alerted enemies.
  EXPECT_FALSE(mode->IntroIsDone());
  Wait(20.1f);
  EXPECT_TRUE(mode->IntroIsDone());
  ASSERT_TRUE(mode->attackerSquad);
  EXPECT_EQ(mode->attackerSquad->engagement, Squad::EngagementType::OnlyAlerted);
}

// ---- Exfiltration helicopter ----

TEST(ExfilRules, MinimumHeightIsFortyMetresAboveTheLastHit) {
  const Vector3 zone(0, 10, 0), spawn(1500, 210, 0);
  std::vector<Vector3> ends;
  // The tests start 100 m above the landing zone and end on the way to the spawn, at t = ((n +
  // 1)/20)^2 for n from 0 to 19. Squaring puts the ends closer together near the zone. With no hit
  // the zone's own height counts: 10 + 40 = 50.
  const float flat = ExfilHelicopter::MinimumHeight(zone, spawn, [&](const Vector3& from, const Vector3& to, Vector3&) {
    EXPECT_EQ(from, Vector3(0, 110, 0));
    ends.push_back(to);
    return false;
  });
  EXPECT_FLOAT_EQ(flat, 50.0f);
  ASSERT_EQ(ends.size(), 20u);
  EXPECT_NEAR(ends[0].x, 1500.0f * 0.0025f, 1e-3f);  // t = (1/20)^2
  EXPECT_NEAR(ends[9].x, 1500.0f * 0.25f, 1e-3f);    // t = (10/20)^2
  EXPECT_NEAR(ends[19].x, 1500.0f, 1e-3f);
  // A ridge hit by tests 5 and 12 (the last wins), lower at 12.
  int i = 0;
  const float ridge = ExfilHelicopter::MinimumHeight(zone, spawn, [&](const Vector3&, const Vector3&, Vector3& hit) {
    const int n = i++;
    // The hit point is filled in only when the callback returns true. The earlier, higher hit at
    // 90 would give 130, but the later one at 60 replaces it: 60 + 40 = 100. Keeping the highest
    // hit would change this result.
    if (n == 5) hit = Vector3(0, 90, 0);
    if (n == 12) hit = Vector3(0, 60, 0);
    return n == 5 || n == 12;
  });
  EXPECT_FLOAT_EQ(ridge, 100.0f);
}

TEST(ExfilRules, ApproachAndLandingDistances) {
  // Both limits are strict: exactly 300 m does not begin the approach, and exactly 40 m does not
  // begin the landing.
  EXPECT_TRUE(ExfilHelicopter::ApproachBegins(299.9f));
  EXPECT_FALSE(ExfilHelicopter::ApproachBegins(300.0f));
  EXPECT_TRUE(ExfilHelicopter::LandingBegins(39.9f));
  EXPECT_FALSE(ExfilHelicopter::LandingBegins(40.0f));
  EXPECT_FLOAT_EQ(ExfilHelicopter::APPROACH_SPEED, 0.6f);
  EXPECT_FLOAT_EQ(ExfilHelicopter::APPROACH_FLIGHT_HEIGHT, 40.0f);
  EXPECT_FLOAT_EQ(ExfilHelicopter::FLIGHT_HEIGHT, 80.0f);
  EXPECT_FLOAT_EQ(ExfilHelicopter::SPAWN_DISTANCE, 1500.0f);
}

class ExfilTest : public SpecOpsTest {};

TEST_F(ExfilTest, PassengerSeatsAreTheUnarmedSeatsAfterTheFirst) {
  Vehicle* v = test::MakeVehicle("Transport", 5);
  GameObject* gun = GameObject::Create("Door Gun");
  v->seats[2]->weapons.emplace_back(gun->AddComponent<Weapon>());
  // Of the five seats the first never counts and seat 2 has a gun, which leaves seats 1, 3 and 4.
  // A team's own template is used only when these seats hold the whole squad: three are too few
  // for four, four are just enough.
  EXPECT_EQ(ExfilHelicopter::PassengerSeats(*v), 3);
  EXPECT_FALSE(ExfilHelicopter::UseTeamTemplate(3, 4));
  EXPECT_TRUE(ExfilHelicopter::UseTeamTemplate(4, 4));
}

TEST_F(ExfilTest, LiftOffOnlyWithTheWholeSquadAboard) {
  params().gameLength = 0;
  // One battalion gives the player one mate, the smallest squad in which somebody can still be
  // missing.
  params().conquestBattalions = {1, 1};
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  AddPoint("Bravo", 1, Vector3(300, 0, 0));
  Actor* player = test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](SpecOpsPatrolGenerator&) {};
  mode->StartGame();
  mode->PlayerAcceptedLoadoutFirstTime();
  ASSERT_EQ(mode->attackerSquad->MemberCount(), 2);
  ExfilHelicopter heli(mode);
  Vehicle* v = test::MakeVehicle("Transport", 4);
  heli.helicopter = v;
  heli.landingZone = Vector3(0, 0, 0);
  // The flight is skipped by setting the vehicle, the zone and this flag directly, so that Update
  // goes straight to the boarding check.
  heli.slowedDown = true;
  ASSERT_TRUE(player->EnterSeat(v->seats[1].get(), false));
  heli.Update();
  EXPECT_FALSE(heli.liftedOff);  // a squad-mate still on foot
  // The player is kept in the seat and made invulnerable as soon as he is aboard, before the
  // lift-off, so the wait for the others cannot undo the boarding.
  EXPECT_FALSE(FpsActorController::instance->allowExitVehicle);
  EXPECT_TRUE(player->isInvulnerable);
  ASSERT_TRUE(mode->attackerActors[1]->EnterSeat(v->seats[2].get(), false));
  heli.Update();
  EXPECT_TRUE(heli.liftedOff);
  EXPECT_EQ(mode->endSequence, "exfiltration victory");
  EXPECT_TRUE(mode->dialog->Heard("OnExfiltrationVictory"));
}

}  // namespace
}  // namespace fp
