// The bots' controller: difficulty presets, the step routines on the AI tick, spawn and death,
// aim damping, the answers to the actor, the forced target, perception, target choice and combat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai_weapon_use.h"
#include "ai/forced_ai_target.h"
#include "core/game_manager.h"
#include "engine/imgui/debug_gui.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "actors/hitbox.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"
#include "vehicles/seat.h"

namespace fp::test {
namespace {

using Eval = AiActorController::EvaluatedWeaponEffectiveness;

// Records which step routine ran on which AI tick; the target-selection step throws.
class RecordingBot : public AiActorController {
 public:
  // One step run: the AI tick it ran on, read from the bot's own counter, and the step, so a test
  // can sort a flat log back into ticks.
  struct Entry {
    int tick;
    StepRoutine which;
  };
  // Entries stand in the order the steps ran, across ticks. Tests clear it to leave out what
  // happened before the part they check.
  std::vector<Entry> log;
  // On by default because the ordering test needs the failure. A test that checks other things
  // turns it off before spawning.
  bool throwInTargetSelection = true;
  // Run once, inside the given step, on the next tick that runs it.
  StepRoutine hookStep = StepRoutine::BlockSensor;
  // Empty means no hook. It is used up by its first run, so it must be set again to act twice.
  std::function<void()> hook;

 protected:
  // Replaces the real steps altogether, so the bot neither moves nor shoots and only the
  // scheduling is under test. The entry is logged before the hook and the throw, so a step that
  // respawns the bot or fails is still on record.
  void RunStep(StepRoutine which) override {
    log.push_back({aiTicks, which});
    // The exchange empties the member before the call: the function runs from the returned
    // temporary, so nothing the hook does to the bot can set it off a second time.
    if (hook && which == hookStep) std::exchange(hook, nullptr)();
    if (throwInTargetSelection && which == StepRoutine::TargetSelection) throw std::runtime_error("broken step");
  }
};

// Shared scene for the controller tests: a floor, a registry and helpers for armed bots. The
// tuning values are static and outlive a test, so they are saved before and put back after.
class AiControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Taken before a test can touch the static set, since several tests write to its fields
    // directly.
    saved = AiActorController::PARAMETERS;
    // A 1 m thick slab centred half a metre down puts its upper face at y = 0, the height at which
    // the tests place their bots.
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    registry = MakeRegistry();
  }
  // The order matters. LoadParameters(1) resets the remembered difficulty, which a later registry
  // would otherwise apply again, but it also overwrites the active set. The saved values therefore
  // go back after it, undoing direct edits to single fields.
  void TearDown() override {
    AiActorController::LoadParameters(1);
    AiActorController::PARAMETERS = saved;
    EngineTest::TearDown();
  }
  // A bot with a rifle at `at`, focused and facing `facing`.
  Actor* ArmedBot(int team, const Vector3& at, const Vector3& facing) {
    Actor* a = LightSoldier(team, at);
    GiveWeapon(a);
    FocusAlong(a, facing);
    return a;
  }
  // Two armed bots 40 m apart facing each other; frames run until each has spotted the other
  // and its aim has settled.
  void Duel() {
    shooter = ArmedBot(0, Vector3(0, 0, -20), Vector3(0, 0, 1));
    enemy = ArmedBot(1, Vector3(0, 0, 20), Vector3(0, 0, -1));
    // The 400 frames, 8 s at 0.02 s each, are a ceiling: a bot that never finds its target ends in
    // the assertion below instead of an endless loop.
    for (int i = 0; i < 400 && !(BotOf(shooter)->HasSpottedTarget() && BotOf(shooter)->acquireTargetAction.TrueDone()); ++i)
      Step(1);
    ASSERT_EQ(BotOf(shooter)->GetTarget(), enemy);
    Step(100);
  }
  // Freezes the clock (no registry ticks, no timers) so combat steps can be driven one by one.
  void Freeze() { Time::SetTimeScale(0.0f); }
  ActorManager* registry = nullptr;
  // Null until Duel has run; the tests that use these two call it first.
  Actor* shooter = nullptr;
  Actor* enemy = nullptr;
  AiActorController::AiParameters saved{};
};

TEST_F(AiControllerTest, LoadParametersPicksThePresetByDifficulty) {
  // The rows for 7 and -1 expect the numbers of difficulty 2: a value outside 0 to 2 is accepted
  // and ends at that same set.
  struct Case {
    int difficulty;
    float reaction, visibility, infantryGain;
  } cases[] = {{0, 0.6f, 1.0f, 40}, {1, 0.4f, 2.0f, 80}, {2, 0.2f, 2.5f, 130}, {7, 0.2f, 2.5f, 130}, {-1, 0.2f, 2.5f, 130}};
  // Made before the loop, under the set of difficulty 1 with its infantry gain of 80. The loop
  // ends on a gain of 130, so a later reading of 80 shows that the bot holds its own copy.
  Actor* living = LightSoldier(0, Vector3());
  for (const Case& c : cases) {
    AiActorController::LoadParameters(c.difficulty);
    EXPECT_FLOAT_EQ(AiActorController::PARAMETERS.REACTION_TIME, c.reaction) << c.difficulty;
    EXPECT_FLOAT_EQ(AiActorController::PARAMETERS.VISIBILITY_MULTIPLIER, c.visibility) << c.difficulty;
    EXPECT_FLOAT_EQ(AiActorController::PARAMETERS.FOCUS_DISTANCE_GAIN_INFANTRY, c.infantryGain) << c.difficulty;
  }
  // Read from the presets themselves, since after the loop the active set is that of difficulty
  // -1.
  EXPECT_FLOAT_EQ(AiActorController::preset0.ALERT_SQUAD_TIME, 3.0f);
  EXPECT_FLOAT_EQ(AiActorController::preset2.MISSILE_LAUNCH_COUNTERMEASURE_TIME_MAX, 1.5f);
  // A living bot keeps the gains it was made with; a new one takes the active set's.
  EXPECT_FLOAT_EQ(BotOf(living)->infantryFocusDistance.gain, 80.0f);
  EXPECT_FLOAT_EQ(BotOf(living)->hugeVehicleFocusDistance.gain, 2000.0f);
  EXPECT_FLOAT_EQ(BotOf(LightSoldier(0, Vector3()))->vehicleFocusDistance.gain, 600.0f);
  // The next match's registry sets the presets up again and keeps the chosen difficulty.
  AiActorController::LoadParameters(0);
  MakeRegistry();
  EXPECT_FLOAT_EQ(AiActorController::PARAMETERS.REACTION_TIME, 0.6f);
}

TEST_F(AiControllerTest, StepRoutinesRunInOrderFromTheSecondTickAndAThrowingStepStopsNoOther) {
  GameObject* go = GameObject::Create("Recorded bot");
  Actor* a = go->AddComponent<Actor>();
  auto* bot = go->AddComponent<RecordingBot>();
  // Actor and controller must know each other before the spawn; this bot is put together by hand,
  // so both links are set here.
  bot->actor = a;
  a->controller = bot;
  LogCapture logs;
  bot->SpawnAt(Vector3(), Quaternion::identity());
  // Ticks are driven by hand rather than by frames, which makes the numbers in the log exact: four
  // calls, ticks 1 to 4.
  for (int i = 0; i < 4; ++i) bot->TickAiCoroutines();
  using S = AiActorController::StepRoutine;
  // LookAround is missing here because it joins one tick later than the others. Combat and
  // Tracking stand after the throwing step, so their presence shows that the tick went on.
  const std::vector<S> firstRun = {S::BlockSensor, S::Vehicle, S::MovementAndSquad, S::TargetSelection, S::Combat, S::Tracking};
  std::vector<S> tick2, tick3, tick4;
  for (const auto& e : bot->log) {
    EXPECT_GE(e.tick, 2) << "nothing acts on the tick right after spawning";
    (e.tick == 2 ? tick2 : e.tick == 3 ? tick3 : tick4).push_back(e.which);
  }
  EXPECT_EQ(tick2, firstRun);
  std::vector<S> all = firstRun;
  all.push_back(S::LookAround);
  EXPECT_EQ(tick3, all);
  EXPECT_EQ(tick4, all);
  // The throwing step runs on ticks 2, 3 and 4, hence three reports. This shows that a throw does
  // not end its routine, and counting errors along with exceptions shows that nothing else was
  // logged.
  EXPECT_EQ(logs.Count(LogLevel::Exception) + logs.Count(LogLevel::Error), 3);
  EXPECT_TRUE(logs.Contains("broken step"));

  // Death drops the routines; a new spawn builds fresh ones that again wait a tick.
  bot->Die(nullptr);
  EXPECT_FALSE(bot->HasStepRoutines());
  bot->log.clear();
  // With no routines left a tick is allowed and does nothing.
  bot->TickAiCoroutines();
  EXPECT_TRUE(bot->log.empty());
  bot->SpawnAt(Vector3(), Quaternion::identity());
  bot->TickAiCoroutines();
  EXPECT_TRUE(bot->log.empty());
  bot->TickAiCoroutines();
  // Six and not seven: as after the first spawn, LookAround is still waiting on the second tick.
  EXPECT_EQ(bot->log.size(), 6u);
}

// A step that kills or respawns its own bot: the tick stops after a death; after a respawn the
// steps after the present one take their first wait in the same tick, those before it in the next.
TEST_F(AiControllerTest, AStepThatEndsOrRestartsTheRoutinesIsFollowedByWhatItLeft) {
  using S = AiActorController::StepRoutine;
  const std::vector<S> all = {S::BlockSensor, S::Vehicle, S::MovementAndSquad, S::TargetSelection,
                              S::Combat, S::Tracking, S::LookAround};
  // Take the respawn in the vehicle step. MovementAndSquad and the steps after it take their first
  // wait on that same tick and act on the next. BlockSensor and Vehicle, already passed, wait on
  // the next tick and act on the one after. LookAround waits twice, so it too is back on the third
  // tick, which therefore runs all seven.
  struct Case {
    const char* name;
    bool respawn;
    S inside;
    std::vector<std::vector<S>> ticks;  // the steps run on the hook's tick and the two after it
  } cases[] = {
      {"death in the vehicle step", false, S::Vehicle, {{S::BlockSensor, S::Vehicle}, {}, {}}},
      {"respawn in the vehicle step", true, S::Vehicle,
       {{S::BlockSensor, S::Vehicle}, {S::MovementAndSquad, S::TargetSelection, S::Combat, S::Tracking}, all}},
      {"respawn in the first step", true, S::BlockSensor,
       {{S::BlockSensor}, {S::Vehicle, S::MovementAndSquad, S::TargetSelection, S::Combat, S::Tracking}, all}},
      {"respawn in the last step", true, S::LookAround,
       {all, {}, {S::BlockSensor, S::Vehicle, S::MovementAndSquad, S::TargetSelection, S::Combat, S::Tracking}}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Recorded bot");
    Actor* a = go->AddComponent<Actor>();
    auto* bot = go->AddComponent<RecordingBot>();
    bot->actor = a;
    a->controller = bot;
    bot->throwInTargetSelection = false;
    bot->SpawnAt(Vector3(), Quaternion::identity());
    // Three ticks bring every routine into its regular run; LookAround acts for the first time on
    // the third, and the last row needs it running.
    for (int i = 0; i < 3; ++i) bot->TickAiCoroutines();
    bot->log.clear();
    bot->hookStep = c.inside;
    bot->hook = [bot, respawn = c.respawn] {
      if (respawn) bot->SpawnAt(Vector3(), Quaternion::identity());
      else bot->Die(nullptr);
    };
    // The number the next tick will carry, so that e.tick - first gives 0, 1 or 2. This relies on
    // aiTicks counting on through a respawn instead of starting over.
    const int first = bot->aiTicks + 1;
    for (int i = 0; i < 3; ++i) bot->TickAiCoroutines();
    std::vector<std::vector<S>> ran(3);
    for (const auto& e : bot->log) ran[static_cast<size_t>(e.tick - first)].push_back(e.which);
    EXPECT_EQ(ran, c.ticks) << c.name;
    // After a death the routines stay gone for all three ticks; after a respawn they are there
    // again.
    EXPECT_EQ(bot->HasStepRoutines(), c.respawn) << c.name;
  }
}

TEST_F(AiControllerTest, SpawnResetsTheMind) {
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  Actor* other = ArmedBot(1, Vector3(0, 0, 30), Vector3(0, 0, -1));
  AiActorController* bot = BotOf(a);
  bot->SetTarget(other);
  // State is dirtied on purpose before the second spawn; a field that the spawn left alone would
  // show up in the checks below.
  bot->seated = bot->diving = bot->isSquadLeader = true;
  bot->moveSpeed = 4;
  bot->smokeDeployAction.Start();
  bot->takingFireAction.Start();
  // A yaw of 90 degrees turns forward to +X, which the aim has to match right after the spawn,
  // without any damping.
  a->SpawnAt(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(bot->GetTarget(), nullptr);
  EXPECT_FALSE(bot->seated || bot->diving || bot->isSquadLeader);
  EXPECT_FLOAT_EQ(bot->moveSpeed, 0.0f);
  EXPECT_FALSE(bot->IsDeployingSmoke());
  EXPECT_TRUE(bot->takingFireAction.TrueDone());
  for (auto type : {AiActorController::FocusType::Infantry, AiActorController::FocusType::Vehicle,
                    AiActorController::FocusType::HugeVehicle})
    EXPECT_FLOAT_EQ(bot->GetFocusRange(type), 20.0f);
  EXPECT_LT(Vector3::Angle(bot->aimRotation * Vector3::forward(), Vector3(1, 0, 0)), 0.01f);
  EXPECT_TRUE(bot->HasStepRoutines());
  // Nothing spotted: the ranges grow by their gain per second.
  Step(1);
  // Infantry goes from 20 to 20 + 80 x 0.02 = 21.6 m in one frame, huge vehicles from 20 to 20 +
  // 2000 x 0.02 = 60 m. The larger number gets the wider tolerance.
  EXPECT_NEAR(bot->GetFocusRange(AiActorController::FocusType::Infantry), 20.0f + 80.0f * 0.02f, 1e-3f);
  EXPECT_NEAR(bot->GetFocusRange(AiActorController::FocusType::HugeVehicle), 20.0f + 2000.0f * 0.02f, 1e-2f);
}

TEST_F(AiControllerTest, AimDampsTowardsTheTargetFacing) {
  Actor* a = LightSoldier(0, Vector3());
  AiActorController* bot = BotOf(a);
  // A calm bot with its look-around put off for far longer than the 401 frames stepped here, so
  // the facing set below stays the one it damps towards.
  bot->alert = false;
  bot->DisableAutoLookAround(1000.0f);
  // 90 degrees off: one 0.02 s frame slerps 1 - 0.005^0.02 of the way, then turns 0.1 degree more.
  bot->targetFacing = Vector3(1, 0, 0);
  Step(1);
  // 0.005^0.02 is about 0.8995, so t is about 0.1005. Of the 90 degrees about 80.95 are left after
  // the slerp and 80.85 after the fixed 0.1 degree turn.
  const float t = 1.0f - std::pow(0.005f, 0.02f);
  EXPECT_NEAR(Vector3::Angle(bot->aimRotation * Vector3::forward(), Vector3(1, 0, 0)), 90.0f * (1 - t) - 0.1f, 0.05f);
  Step(200);
  EXPECT_LT(Vector3::Angle(bot->FacingDirection(), Vector3(1, 0, 0)), 1.0f);
  // A zero facing damps towards the identity rotation.
  bot->targetFacing = Vector3();
  Step(200);
  EXPECT_LT(Quaternion::Angle(bot->aimRotation, Quaternion::identity()), 0.5f);
}

// The transform shots leave from: the muzzle the loaded rounds select (the first when all fire at
// once), the weapon's own when it has none or the selected one is gone.
TEST_F(AiControllerTest, TheMuzzleIsTheOneTheRoundsSelect) {
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  Weapon* w = a->activeWeapon.get();
  Transform* muzzles[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* m = GameObject::Create("Muzzle");
    m->transform()->SetParent(w->transform(), false);
    // The two muzzles sit at x = 0.1 and x = 0.2, so a position taken from the wrong one fails the
    // comparison too. Being children of the weapon, they move with it.
    m->transform()->SetLocalPosition(Vector3(0.1f * static_cast<float>(i + 1), 0.2f, 0.7f));
    muzzles[i] = m->transform();
  }
  // The muzzle is the remainder of the rounds by the muzzle count: 3 rounds and 2 muzzles give
  // index 1, 4 rounds give 0. In C++ -1 % 2 is -1, so the row with negative rounds pins down that
  // the index never leaves the list. Firing from all muzzles overrides the remainder: 3 rounds
  // then still give the first.
  struct Case {
    const char* what;
    int muzzleCount;
    bool fromAll;
    int ammo;
    int expected;  // index into muzzles, -1: the weapon's own transform
  };
  const Case cases[] = {
      {"no muzzle", 0, false, 3, -1},   {"odd rounds, second", 2, false, 3, 1}, {"even rounds, first", 2, false, 4, 0},
      {"all at once, first", 2, true, 3, 0}, {"negative rounds, first", 2, false, -1, 0},
  };
  for (const Case& c : cases) {
    w->configuration.muzzles.clear();
    for (int i = 0; i < c.muzzleCount; ++i) w->configuration.muzzles.emplace_back(muzzles[i]);
    w->configuration.fireFromAllMuzzles = c.fromAll;
    w->ammo = c.ammo;
    const Transform* expected = c.expected < 0 ? w->transform() : muzzles[c.expected];
    EXPECT_EQ(ai_weapon::MuzzleTransform(w), expected) << c.what;
    EXPECT_EQ(ai_weapon::MuzzlePosition(w), expected->position()) << c.what;
  }
  // A muzzle destroyed under the weapon: its own transform, with the fault reported.
  w->configuration.muzzles = {Ref<Transform>(muzzles[0])};
  w->configuration.fireFromAllMuzzles = false;
  // The list still has one entry after this, but its reference is dead, so counting the muzzles is
  // not enough to find a usable one.
  Object::DestroyImmediate(muzzles[0]->gameObject());
  EXPECT_EQ(ai_weapon::MuzzleTransform(w), w->transform());
  // No weapon at all gives a null transform and the zero position instead of a failure.
  EXPECT_EQ(ai_weapon::MuzzleTransform(nullptr), nullptr);
  EXPECT_EQ(ai_weapon::MuzzlePosition(nullptr), Vector3());
}

// The bot aims from its muzzle every frame and keeps what it learnt of the muzzle's memory for the
// next: a muzzle or a whole weapon destroyed between two frames leaves it aiming from what it holds.
TEST_F(AiControllerTest, AimingGoesOnWhenTheMuzzleOrTheWeaponIsDestroyedBetweenFrames) {
  Duel();
  Weapon* first = shooter->activeWeapon.get();
  GameObject* m = GameObject::Create("Muzzle");
  m->transform()->SetParent(first->transform(), false);
  m->transform()->SetLocalPosition(Vector3(0, 0.3f, 0.8f));
  first->configuration.muzzles = {Ref<Transform>(m->transform())};
  // Two frames of aiming from the new muzzle, so that the bot has something remembered about it
  // when it disappears.
  Step(2);
  // The weapon lives on and its list still names the destroyed muzzle.
  Object::DestroyImmediate(m);
  Step(2);
  GiveWeapon(shooter, 1);
  // The bot switches to the second weapon before the first is destroyed, so it keeps a live active
  // weapon while what it remembers still stems from the old one.
  ai_weapon::SwitchTo(shooter, 1);
  Object::DestroyImmediate(first->gameObject());
  Step(30);
  ASSERT_EQ(shooter->activeWeapon.get(), shooter->weapons[1].get());
  const Vector3 f = BotOf(shooter)->targetFacing;
  // Values read from a destroyed object could be anything; a facing that is not finite would
  // betray them even before the direction is compared.
  EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
  // A dot above 0.99 allows about 8 degrees between the facing and the line to the enemy.
  EXPECT_GT(Vector3::Dot(f.normalized(), (enemy->Position() - shooter->Position()).normalized()), 0.99f)
      << "still aiming at the enemy";
}

TEST_F(AiControllerTest, AnswersToTheActor) {
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  AiActorController* bot = BotOf(a);
  // The checks below share one bot and build on the state left by those before them, so their
  // order matters.
  bot->fire = true;
  EXPECT_TRUE(bot->Fire());
  bot->sprinting = true;
  EXPECT_FALSE(bot->Fire()) << "no firing while sprinting";
  EXPECT_TRUE(bot->IsSprinting());
  // The flag alone is not enough. The speed is still 0 from the spawn, so the animation waits
  // until the bot really moves.
  EXPECT_FALSE(bot->UseSprintingAnimation());
  bot->moveSpeed = 6;
  EXPECT_TRUE(bot->UseSprintingAnimation());
  EXPECT_FALSE(bot->Crouch()) << "a sprinting bot stands";
  bot->sprinting = false;
  // moveSpeed is still 6 here, so it is not the speed field that counts as moving for this answer.
  EXPECT_TRUE(bot->Crouch()) << "an alert bot that does not move crouches";
  bot->alert = false;
  EXPECT_FALSE(bot->Crouch());
  EXPECT_TRUE(bot->IdlePose());
  bot->StartClimbingSlope();
  // Set outright, whatever the speed was before: 6 drops to 0.5.
  EXPECT_FLOAT_EQ(bot->moveSpeed, 0.5f);
  EXPECT_TRUE(bot->DeployParachute());
  EXPECT_TRUE(bot->ProjectToGround());
  EXPECT_FALSE(bot->IsMovementEnabled());
  EXPECT_FALSE(bot->Jump() || bot->Aiming() || bot->SwitchFireMode() || bot->HoldingSprint());
  bot->GotoDirect(Vector3(3, 0, 0), true);
  EXPECT_TRUE(bot->IsMoving());
  // The destination given above remains; the hold merely overrides it.
  bot->holdPositionAction.Start();
  EXPECT_FALSE(bot->IsMoving()) << "holding position";
  // Reload: only an empty drawn weapon, about every other query.
  EXPECT_FALSE(bot->Reload());
  a->activeWeapon->ammo = 0;
  int yes = 0;
  // A chance of one half over 1000 queries gives 500 with a standard deviation of about 16, so a
  // tolerance of 60 leaves nearly four deviations.
  for (int i = 0; i < 1000; ++i) yes += bot->Reload() ? 1 : 0;
  EXPECT_NEAR(yes, 500, 60);
  EXPECT_EQ(bot->SelectedSpawnPoint(), nullptr) << "the team owns no spawn point";
  bot->Move(Vector3(0, 0, 2));
  EXPECT_EQ(bot->transform()->position(), Vector3(0, 0, 2));
  // Recoil kicks the aim up by the difficulty's multiplier.
  bot->aimRotation = Quaternion::identity();
  // Aim and swayed facing both start straight ahead, so the kick measured below comes from the
  // recoil alone.
  bot->swayedFacing = Vector3::forward();
  bot->ApplyRecoil(Vector3(0, 0, -2));
  const Vector3 kicked = bot->aimRotation * Vector3::forward();
  // y / z is the tangent of the upward angle. A recoil of 2 with a multiplier of 1 would give 2 /
  // 20 = 0.1, a kick of about 5.7 degrees.
  EXPECT_NEAR(kicked.y / kicked.z, 2 * AiActorController::PARAMETERS.RECOIL_MULTIPLIER / 20.0f, 1e-4f);
}

TEST_F(AiControllerTest, ForcedTargetCountsAndLogsHitsAndNeverDies) {
  GameObject* go = GameObject::Create("Dummy");
  go->transform()->SetPosition(Vector3(3, 1, 4));
  auto* dummy = go->AddComponent<ForcedAiTarget>();
  dummy->team = 1;
  dummy->type = ActorTargetType::Armored;
  dummy->armorRating = ArmorRating::HeavyArms;
  dummy->velocity = Vector3(1, 0, 0);
  // Ten frames are 0.2 s, past the 0.1 s after which the target comes alive.
  Step(10);
  EXPECT_FALSE(dummy->dead) << "alive 0.1 s after it starts";
  EXPECT_TRUE(dummy->IsHighlighted());
  EXPECT_EQ(dummy->Position(), Vector3(3, 1, 4));
  // The centre has no height offset: both positions are the transform's own.
  EXPECT_EQ(dummy->CenterPosition(), Vector3(3, 1, 4));
  EXPECT_EQ(dummy->Velocity(), Vector3(1, 0, 0));
  EXPECT_EQ(dummy->GetTargetType(), ActorTargetType::Armored);
  LogCapture logs;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(dummy->Damage(nullptr, 5000, 300, false, false, false, {}, {}, {}, false));
  EXPECT_EQ(dummy->hits, 3);
  EXPECT_FALSE(dummy->dead);
  // Matched as a part of the line, without its end. The hit count in it has already been raised by
  // the hit being logged, so the third hit says 3.
  EXPECT_TRUE(logs.Contains("Took damage: 5000 (balance: 300 Hits: 3"));
  Actor* shooter = LightSoldier(0, Vector3());
  Weapon* w = GiveWeapon(shooter);
  w->projectileArmorRating = ArmorRating::SmallArms;
  EXPECT_FALSE(dummy->CanBeDamagedBy(w));
  // A rating equal to the target's is enough; the lower one just tried is refused.
  w->projectileArmorRating = ArmorRating::HeavyArms;
  EXPECT_TRUE(dummy->CanBeDamagedBy(w));
  // Always seen: a bot looking away from it 60 m off takes it as its target.
  dummy->type = ActorTargetType::Infantry;
  // Type and armour go back to what the rifle can hurt. With the heavy rating the bot's weapon
  // would be ruled out against it, and the view would not be what is tested.
  dummy->armorRating = ArmorRating::SmallArms;
  dummy->transform()->SetPosition(Vector3(0, 1, -60));
  Actor* bot = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  for (int i = 0; i < 100 && !BotOf(bot)->GetTarget(); ++i) Step(1);
  EXPECT_EQ(BotOf(bot)->GetTarget(), dummy);
}

TEST_F(AiControllerTest, FieldOfViewIsADotAboveSixtyFiveHundredths) {
  Actor* a = LightSoldier(0, Vector3());
  Actor* other = LightSoldier(1, Vector3(0, 0, 10));
  AiActorController* bot = BotOf(a);
  struct Case {
    float dot;
    bool seen;
  } cases[] = {{0.66f, true}, {0.64f, false}, {1.0f, true}, {-1.0f, false}};
  for (const Case& c : cases) {
    // The target stays put and the bot turns away by the angle whose cosine is the wanted dot:
    // 0.66 is about 48.7 degrees, 0.64 about 50.2, either side of the limit near 49.5.
    const float angle = std::acos(c.dot) * Mathf::Rad2Deg;
    bot->FaceAlong(Quaternion::Euler(0, angle, 0) * Vector3::forward());
    EXPECT_EQ(bot->CanSeeActorFOV(other), c.seen) << c.dot;
    EXPECT_EQ(bot->CanSeePointFOV(other->CenterPosition()), c.seen) << c.dot;
  }
  other->Highlight();
  // The sight check reads cached values, so highlighting has no effect before they are refreshed;
  // the same goes for ending it below.
  other->RefreshCachedValues();
  EXPECT_TRUE(bot->CanSeeActorFOV(other)) << "a highlighted actor is always in view";
  // The bot still faces directly away from the last row. A bare point carries no highlight, so the
  // plain angle test decides.
  EXPECT_FALSE(bot->CanSeePointFOV(other->CenterPosition()));
  other->highlightAction.Stop();
  other->RefreshCachedValues();
  // The highlight is gone by now, so the modifier alone must make the actor visible.
  bot->modifier.ignoreFovCheck = true;
  EXPECT_TRUE(bot->CanSeeActorFOV(other));
}

TEST_F(AiControllerTest, ZombieModeBotsIgnoreTheFieldOfViewAndAlwaysCharge) {
  // Made before the zombie session exists. Its modifier stays clear afterwards, which shows that
  // the mode is applied when a bot is made and not looked up later.
  Actor* before = LightSoldier(0, Vector3());
  GameObject::Create("GM")->AddComponent<GameManager>()->session.isZombieMode = true;
  Actor* zombie = LightSoldier(1, Vector3(0, 0, 10));
  EXPECT_TRUE(BotOf(zombie)->modifier.ignoreFovCheck && BotOf(zombie)->modifier.alwaysChargeTarget);
  EXPECT_FALSE(BotOf(before)->modifier.ignoreFovCheck || BotOf(before)->modifier.alwaysChargeTarget);
  BotOf(zombie)->FaceAlong(Vector3(0, 0, 1));  // its back to the other
  EXPECT_TRUE(BotOf(zombie)->CanSeeActorFOV(before));
}

TEST_F(AiControllerTest, FogSightPassesWithTheFogProbability) {
  Actor* a = LightSoldier(0, Vector3());
  Actor* other = LightSoldier(1, Vector3(0, 0, 100));
  AiActorController* bot = BotOf(a);
  // A fixed seed in the bot's own generator makes the measured rates repeat from run to run.
  bot->random.InitState(1234);
  RenderSettings::fog = true;
  RenderSettings::fogDensity = 0.01f;
  // Share of passed checks in n tries at 100 m. With 20000 tries the standard deviation stays
  // below 0.004, well within the tolerance of 0.012 used for the uncertain cases.
  auto rate = [&](int n) {
    int seen = 0;
    for (int i = 0; i < n; ++i) seen += bot->CanSeeActorFog(other, 100) ? 1 : 0;
    return static_cast<float>(seen) / static_cast<float>(n);
  };
  // The exponent fits 2 x (density x distance)^2: 0.01 x 100 = 1 gives 2, and 2e^-2 is about 0.27.
  EXPECT_NEAR(rate(20000), 2.0f * std::exp(-2.0f), 0.012f);  // e^-2 x the difficulty's 2
  other->Highlight();
  other->RefreshCachedValues();
  // Highlighting doubles the chance, to about 0.54.
  EXPECT_NEAR(rate(20000), 4.0f * std::exp(-2.0f), 0.012f);
  other->highlightAction.Stop();
  other->RefreshCachedValues();
  other->cachedTargetType = ActorTargetType::Air;  // half the density: 2e^-0.5 is above 1
  // Half the density gives 2 x 0.5^2 = 0.5, and 2e^-0.5 is about 1.21. A chance above 1 is
  // certain, so 200 tries without a miss are enough.
  EXPECT_FLOAT_EQ(rate(200), 1.0f);
  other->cachedTargetType = ActorTargetType::Infantry;
  // In a vehicle the chance grows by the vehicle's spot multiplier (3), and the vehicle's kind
  // picks the focus range.
  GameObject* car = GameObject::Create("Car");
  auto* vehicle = car->AddComponent<Vehicle>();
  auto* seat = GameObject::Create("Seat")->AddComponent<Seat>();
  seat->vehicle = vehicle;
  // Assigned directly, without the steps of getting in; the seat with its vehicle is all these
  // checks look at.
  other->seat = seat;
  // The difficulty's 2 times the vehicle's 3 makes 6, so about 0.81.
  EXPECT_NEAR(rate(20000), 6.0f * std::exp(-2.0f), 0.012f);
  EXPECT_EQ(AiActorController::FocusTypeOf(other), AiActorController::FocusType::Vehicle);
  vehicle->isHuge = true;
  EXPECT_EQ(AiActorController::FocusTypeOf(other), AiActorController::FocusType::HugeVehicle);
  other->seat.reset();
  EXPECT_EQ(AiActorController::FocusTypeOf(other), AiActorController::FocusType::Infantry);
  RenderSettings::fog = false;
  EXPECT_FLOAT_EQ(rate(200), 1.0f);
  bot->modifier.maxDetectionDistance = 99;
  // The detection limit of 99 m rules out a target at 100 m outright, even with the fog off.
  EXPECT_FLOAT_EQ(rate(200), 0.0f);
}

TEST_F(AiControllerTest, TheFirstOfTwoEquallyScoredEnemiesStaysTheCandidate) {
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  // The two enemies mirror each other about the bot's line of sight, at the same distance of about
  // 30.4 m, so their scores tie. The one made first has to win.
  Actor* first = LightSoldier(1, Vector3(-5, 0, 30));
  LightSoldier(1, Vector3(5, 0, 30));
  // Waits for two more passes: the first to finish may have started before the enemies were there,
  // while the second has covered them from its beginning.
  const int passes = registry->completedPairPasses;
  while (registry->completedPairPasses < passes + 2 || !registry->lookupTablesReady) Step(1);
  EXPECT_EQ(ActorManager::GetNextTargetOfActor(a), first);
}

// A melee weapon for the evaluation table.
class TestKnife : public Weapon {
 public:
  bool IsMeleeWeapon() const override { return true; }
};

TEST_F(AiControllerTest, WeaponEvaluationClasses) {
  // The second argument is a range ratio. Up to and including 1 the class is kept, above 1 and up
  // to 2 it drops to its range penalty, and past 2 the weapon is out. A base of No stays No at any
  // closeness.
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::Preferred, 1.0f), Eval::Preferred);
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::Yes, 1.0f), Eval::Standard);
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::Preferred, 1.5f), Eval::PreferredRangePenalty);
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::Yes, 2.0f), Eval::StandardRangePenalty);
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::Preferred, 2.01f), Eval::No);
  EXPECT_EQ(AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness::No, 0.0f), Eval::No);

  Actor* a = LightSoldier(0, Vector3());
  AiActorController* bot = BotOf(a);
  Weapon* rifle = GiveWeapon(a, 0, WeaponEffectiveness::Yes, 99);
  struct Case {
    float z;
    Eval rifle;
  } cases[] = {{50, Eval::Standard}, {150, Eval::StandardRangePenalty}, {201, Eval::No}};
  for (const Case& c : cases) {
    Actor* other = LightSoldier(1, Vector3(0, 0, c.z));
    // 150 m falls in the penalty band and 201 m past its end, matching the ratios checked above.
    EXPECT_EQ(bot->EvaluateWeaponAgainst(rifle, other), c.rifle) << c.z;
  }
  Actor* near = LightSoldier(1, Vector3(0, 0, 20));
  Actor* beyond = LightSoldier(1, Vector3(0, 0, 35));
  GameObject* knifeObject = GameObject::Create("Knife");
  auto* knife = knifeObject->AddComponent<TestKnife>();
  knife->configuration.effInfantry = WeaponEffectiveness::Preferred;
  knife->configuration.ammo = -1;
  EXPECT_EQ(bot->EvaluateWeaponAgainst(knife, near), Eval::Preferred);
  EXPECT_EQ(bot->EvaluateWeaponAgainst(knife, beyond), Eval::No) << "beyond the 30 m charge range";
  // Teammates close to the target, an empty weapon or armour the shot cannot pierce rule it out.
  near->closestEnemyDistance = 3;
  // Seen from the target, the bot's teammates are the enemies. The nearest stands 3 m from it,
  // inside the weapon's danger range of 5 m.
  rifle->teammateDangerRange = 5;
  EXPECT_EQ(bot->EvaluateWeaponAgainst(rifle, near), Eval::No);
  // High priority overrides the danger to teammates: the same 3 m and 5 m now leave the rifle
  // usable.
  near->MarkHighPriorityTarget();
  EXPECT_EQ(bot->EvaluateWeaponAgainst(rifle, near), Eval::Standard);
  rifle->hasAnyAmmo = false;
  EXPECT_EQ(bot->EvaluateWeaponAgainst(rifle, near), Eval::No);
  // Given back so that the armour alone decides the next check.
  rifle->hasAnyAmmo = true;
  near->cachedArmorRating = ArmorRating::AntiTank;
  EXPECT_EQ(bot->EvaluateWeaponAgainst(rifle, near), Eval::No);
  EXPECT_EQ(bot->GetEffectivenessAgainst(beyond), Eval::Standard);
  // In a seat without personal weapons only the seat's mounted weapons count.
  auto* seat = GameObject::Create("Seat")->AddComponent<Seat>();
  GameObject* gun = GameObject::Create("Gun");
  auto* mounted = gun->AddComponent<Weapon>();
  mounted->configuration.effInfantry = WeaponEffectiveness::Preferred;
  seat->weapons.push_back(mounted);
  a->seat = seat;
  // Preferred can come from the mounted gun alone, since the rifle rates no higher than Standard
  // here.
  EXPECT_EQ(bot->GetEffectivenessAgainst(beyond), Eval::Preferred);
  EXPECT_TRUE(bot->HasEffectiveWeaponAgainst(beyond));
  mounted->configuration.effInfantry = WeaponEffectiveness::No;
  EXPECT_EQ(bot->GetEffectivenessAgainst(beyond), Eval::No) << "the rifle in hand does not count";
  EXPECT_FALSE(bot->HasEffectiveWeaponAgainst(beyond));
}

TEST_F(AiControllerTest, SetTargetScalesTheAcquireOffsetByWhoAndWhere) {
  AiActorController::PARAMETERS.ACQUIRE_TARGET_OFFSET_PER_METER = 0;  // leaves the depth part alone
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  Actor* first = LightSoldier(1, Vector3(0, 0, 40));
  Actor* second = LightSoldier(1, Vector3(0, 0, 45));
  AiActorController* bot = BotOf(a);
  // The near test compares the target with the last seen point: 45 against 50 is 5 m and near, 40
  // against 90 is 50 m and far. Near and again together have a factor of their own, 0.1, and not
  // the product 0.3 x 0.8 = 0.24.
  struct Case {
    Actor* who;
    Vector3 lastSeen;
    bool again;
    float scale;
  } cases[] = {{first, Vector3(0, 0, 0), false, 1.0f},     // new, far from the last seen point
               {second, Vector3(0, 0, 50), false, 0.3f},   // new, within 20 m of it
               {first, Vector3(0, 0, 90), true, 0.8f},     // the previous target again, far
               {second, Vector3(0, 0, 40), true, 0.1f}};   // the previous target again, near
  for (const Case& c : cases) {
    if (c.again) bot->SetTarget(c.who);  // makes it the previous target once dropped
    bot->lastSeenTargetPosition = c.lastSeen;
    bot->DropTarget();
    // A generator in the same state as the bot's foretells the draws SetTarget is about to make.
    // They must be repeated in the same order and number, so an extra draw in SetTarget ahead of
    // the depth draw has to be added here too.
    RandomGenerator copy(0);
    copy.SetState(bot->random.GetState());
    copy.Range(6.0f, 10.0f);  // the engagement lull
    // The result is dropped because its per-metre offset is set to 0, but the draw must still
    // happen to keep the sequence in step.
    copy.onUnitSphere();
    const float w = copy.Range(-1.0f, 1.0f);
    bot->SetTarget(c.who);
    const Vector3 d = c.who->Position() - a->Position();
    // The offset lies along the line to the target, short of it or beyond. At 40 m with w = 0.5 it
    // is 20 m times the per-metre setting times the scale.
    const Vector3 expected = d * (w * AiActorController::PARAMETERS.ACQUIRE_TARGET_DEPTH_EXTRA_OFFSET_PER_METER * c.scale);
    EXPECT_NEAR((bot->acquireAimOffset - expected).magnitude(), 0.0f, 1e-4f) << c.scale;
  }
}

TEST_F(AiControllerTest, SlowDetectionRatesAndTheEndOfIt) {
  Actor* a = ArmedBot(0, Vector3(), Vector3(0, 0, 1));
  Actor* other = LightSoldier(1, Vector3(0, 0, 40));
  AiActorController* bot = BotOf(a);
  registry->SetEnabled(false);  // no AI ticks: only the per-frame detection runs
  // At 40 m a standing target gains 0.02 in a 0.02 s frame, so 1 per second. At 20 m the rate is
  // tripled. Lying prone halves it at 40 m but brings nothing at 20 m.
  struct Case {
    float distance;
    bool prone;
    float perFrame;
  } cases[] = {{40, false, 0.02f}, {20, false, 0.06f}, {40, true, 0.01f}, {20, true, 0.06f}};
  for (const Case& c : cases) {
    bot->ActivateSlowTargetDetection(1.0f);
    // Written straight to the field, so that none of what SetTarget does besides takes part.
    bot->target = other;
    bot->targetDistance = c.distance;
    other->stance = c.prone ? Actor::Stance::Prone : Actor::Stance::Stand;
    const float before = bot->targetDetectionProgress;
    Engine::RunFrames(1, 0.02f);
    bot->targetDistance = c.distance;
    EXPECT_NEAR(bot->targetDetectionProgress - before, c.perFrame, 1e-5f) << c.distance << " " << c.prone;
    EXPECT_FALSE(bot->HasSpottedTarget());
  }
  // The last row left the target at 20 m, where a frame adds 0.06, so one more frame carries 0.99
  // past 1 and ends the detection.
  bot->targetDetectionProgress = 0.99f;
  Step(1);
  EXPECT_FALSE(bot->slowTargetDetection);
  EXPECT_TRUE(bot->HasSpottedTarget());
  EXPECT_FALSE(bot->acquireTargetAction.TrueDone()) << "acquiring starts when detection ends";
}

TEST_F(AiControllerTest, SeeTurnAndFireAcrossFortyMetresButNotThroughAWall) {
  // Both bots start 40 degrees off the line between them, inside the view limit near 49.5 degrees
  // but far from aimed, so they have to turn before they can hit.
  Actor* a = ArmedBot(0, Vector3(0, 0, -20), Quaternion::Euler(0, 40, 0) * Vector3::forward());
  Actor* b = ArmedBot(1, Vector3(0, 0, 20), Quaternion::Euler(0, 140, 0) * Vector3::forward());
  Actor* hidden = ArmedBot(1, Vector3(60, 0, 0), Vector3(-1, 0, 0));
  // The line from `a` to `hidden` crosses x = 50 at about z = -3.3. The wall reaches from z = -5
  // to 5 and 3 m up, so it cuts that line and leaves the one to `b` open.
  StaticBoxCollider(Vector3(50, 1.5f, 0), Vector3(1, 3, 10));  // a wall between a and `hidden`
  // The dots are 0.8 for `b` and about 0.82 for `hidden`, both above 0.65, so it is the wall and
  // not the angle that keeps `hidden` unseen.
  BotOf(a)->FaceAlong(Vector3(0.6f, 0, 0.8f));  // both `b` (ahead) and `hidden` (to the right) in view
  bool fired = false;
  for (int i = 0; i < 250; ++i) {
    Step(1);
    // Collected over all frames, because the trigger goes on and off and a single look at the end
    // could miss it.
    fired = fired || BotOf(a)->Fire();
  }
  EXPECT_EQ(BotOf(a)->GetTarget(), b);
  EXPECT_EQ(BotOf(b)->GetTarget(), a);
  EXPECT_EQ(BotOf(hidden)->GetTarget(), nullptr);
  EXPECT_FALSE(ActorManager::ActorsCanSeeEachOther(a, hidden));
  for (Actor* x : {a, b}) {
    const Vector3 toTarget = (BotOf(x)->GetTarget()->Position() - x->Position()).normalized();
    EXPECT_GT(Vector3::Dot(BotOf(x)->FacingDirection().normalized(), toTarget), 0.99f) << "turned to face the target";
  }
  EXPECT_TRUE(fired);
}

TEST_F(AiControllerTest, SemiAutomaticFiresEveryOtherCombatStep) {
  Duel();
  Freeze();
  AiActorController* bot = BotOf(shooter);
  std::vector<bool> trigger;
  for (int i = 0; i < 6; ++i) {
    bot->TickAiCoroutines();
    trigger.push_back(bot->fire);
  }
  // Neighbouring steps are compared with each other, so the test does not depend on whether the
  // first step pulls or releases.
  for (size_t i = 1; i < trigger.size(); ++i) EXPECT_NE(trigger[i], trigger[i - 1]) << i;
  shooter->activeWeapon->configuration.autoFire = true;
  for (int i = 0; i < 4; ++i) {
    bot->TickAiCoroutines();
    EXPECT_TRUE(bot->fire) << "an automatic weapon keeps the trigger held";
  }
}

TEST_F(AiControllerTest, LaunchersHoldFireWhileAcquiringBeyondThirtyMetres) {
  AiActorController::PARAMETERS.ACQUIRE_TARGET_OFFSET_PER_METER = 0;
  Duel();
  Freeze();
  AiActorController* bot = BotOf(shooter);
  // Together with the zeroed offset per metre this keeps the aim on the enemy, so the danger range
  // is what tells the two rounds apart.
  bot->modifier.aquireTargetAimOffsetMultiplier = 0;
  for (float danger : {-1.0f, 8.0f}) {
    shooter->activeWeapon->teammateDangerRange = danger;
    // With the clock stopped the acquiring never runs out, so the step below is sure to fall
    // within it.
    bot->StartAcquireTarget(1.0f);
    // Ends a burst already under way, so that the step has to decide anew whether to fire.
    bot->fireBurstAction.Stop();
    bot->TickAiCoroutines();
    EXPECT_EQ(bot->fire, danger < 0) << danger;
  }
}

TEST_F(AiControllerTest, ATeammatesHitboxInTheLineOfFireClearsTheTrigger) {
  Duel();
  Freeze();
  AiActorController* bot = BotOf(shooter);
  // The teammate stands 10 m to the side; only the zone tied to him below reaches into the line of
  // fire.
  Actor* mate = LightSoldier(0, Vector3(10, 0, 0), true, false);
  // Lies at z = -5, between the shooter at -20 and the enemy at 20, and on the hitbox layer. It is
  // 2 m wide and 4 m high, so the line between the bots runs through it.
  BoxCollider* zone = StaticBoxCollider(Vector3(0, 0.5f, -5), Vector3(2, 4, 0.5f), Hitbox::LAYER);
  zone->gameObject()->AddComponent<Hitbox>()->parent = mate;
  shooter->activeWeapon->configuration.autoFire = true;  // every step is an aim test
  // The zone of a teammate holds the shot; the same zone of an enemy does not.
  for (int team : {0, 1, 0}) {
    mate->team = team;
    bot->fireBurstAction.Stop();
    bot->TickAiCoroutines();
    EXPECT_EQ(bot->fire, team == 1) << team;
  }
}

TEST_F(AiControllerTest, TargetChoiceCommitsToHighPriorityTargetsHaltsAndDropsTheDead) {
  Duel();
  Freeze();
  AiActorController* bot = BotOf(shooter);
  Actor* other = ArmedBot(1, Vector3(5, 0, 20), Vector3(0, 0, -1));
  // Writes the candidate straight into the registry's slot for the shooter. It stays there because
  // the registry does not tick while the clock is stopped.
  auto next = [&](Actor* who) { registry->nextTarget[static_cast<size_t>(shooter->actorIndex)] = who; };
  // An ordinary target gives way to the registry's next candidate at once.
  next(other);
  bot->TickAiCoroutines();
  EXPECT_EQ(bot->GetTarget(), other);
  // A high-priority one is kept while its timer runs.
  enemy->MarkHighPriorityTarget();
  // The mark has to come before SetTarget, which starts the keeping timer for a target that is
  // high priority at that moment.
  bot->SetTarget(enemy);
  EXPECT_FALSE(bot->keepTargetAction.TrueDone());
  next(other);
  bot->TickAiCoroutines();
  EXPECT_EQ(bot->GetTarget(), enemy);
  // A stopped clock cannot run the timer out, so it is ended by hand; the waiting candidate then
  // takes over on the next tick.
  bot->keepTargetAction.Stop();
  bot->TickAiCoroutines();
  EXPECT_EQ(bot->GetTarget(), other);

  // Halting to shoot, by the weapon's halt strategy, at 40 m with a preferred weapon.
  struct Case {
    WeaponHaltStrategy strategy;
    bool halts;
  } cases[] = {{WeaponHaltStrategy::Never, false},
               {WeaponHaltStrategy::Always, true},
               {WeaponHaltStrategy::PreferredAnyRange, true},
               {WeaponHaltStrategy::PreferredLongRange, false},  // within the 80 m long range
               {WeaponHaltStrategy::AlwaysLongRange, false}};
  for (const Case& c : cases) {
    shooter->activeWeapon->configuration.haltStrategy = c.strategy;
    // A halt started by the row before would still be running with the clock stopped and would
    // count for this one.
    bot->holdPositionAction.Stop();
    bot->TickAiCoroutines();
    EXPECT_EQ(!bot->holdPositionAction.TrueDone(), c.halts) << static_cast<int>(c.strategy);
  }
  // A dead target is dropped.
  other->KillSilently();
  next(nullptr);
  bot->TickAiCoroutines();
  EXPECT_EQ(bot->GetTarget(), nullptr);
}

TEST_F(AiControllerTest, AClearShotBeyondTwoHundredMetresMakesTheBotLieProne) {
  struct Case {
    float distance;
    bool allowProne, prone;
  } cases[] = {{250, true, true}, {250, false, false}, {150, true, false}};
  for (const Case& c : cases) {
    // Every row gets its own world, so the bots of one distance cannot be seen by those of the
    // next. TearDown at the end of the row is the counterpart.
    SetUp();
    Actor* a = ArmedBot(0, Vector3(0, 0, 0), Vector3(0, 0, 1));
    ArmedBot(1, Vector3(0, 0, c.distance), Vector3(0, 0, -1));
    a->activeWeapon->allowProne = c.allowProne;
    for (int i = 0; i < 300 && !BotOf(a)->HasSpottedTarget(); ++i) Step(1);
    // Spotting comes first; these frames give the bot time to test the shot and choose its stance.
    Step(20);
    ASSERT_TRUE(BotOf(a)->HasSpottedTarget()) << c.distance;
    // At 150 m the enemy is spotted as well, yet the flag stays off: it concerns long shots and
    // not sight as such.
    EXPECT_EQ(BotOf(a)->hasClearShot, c.distance > 200) << c.distance;
    EXPECT_EQ(BotOf(a)->Prone(), c.prone) << c.distance << " " << c.allowProne;
    TearDown();
  }
}

TEST_F(AiControllerTest, DebugLabelsOverBotsInFrontOfTheCameraWhileTheDebugFlagIsSet) {
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  // Not rotated, so the camera looks along +Z: the first bot is 10 m ahead, the second 160 m ahead
  // and the third 20 m behind.
  eye->transform()->SetPosition(Vector3(0, 1.6f, -10));
  eye->AddComponent<Camera>();
  Actor* near = LightSoldier(0, Vector3(0, 0, 0));
  LightSoldier(0, Vector3(0, 0, 150));   // beyond 100 m
  LightSoldier(0, Vector3(0, 0, -30));   // behind the camera
  BotOf(near)->blockerAhead = true;
  DebugGui::Enable();
  Step();
  EXPECT_TRUE(DebugGui::lastTexts().empty()) << "the registry's debug flag is off";
  registry->debug = true;
  Step();
  const auto& texts = DebugGui::lastTexts();
  // One labelled bot yields each of its two labels twice. The total of 4 therefore also shows that
  // the other two bots have none.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "No Squad :("), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Blocker ahead!"), 2);
  EXPECT_EQ(texts.size(), 4u);
}

TEST_F(AiControllerTest, EqualWeaponsGoToTheLowerSlot) {
  Actor* a = LightSoldier(0, Vector3());
  Actor* other = LightSoldier(1, Vector3(0, 0, 30));
  // Slot 0 is usable but not preferred, slots 1 and 3 tie as preferred, and slot 2 stays empty, so
  // the search must get past a gap.
  GiveWeapon(a, 0, WeaponEffectiveness::Yes);
  GiveWeapon(a, 1, WeaponEffectiveness::Preferred);
  GiveWeapon(a, 3, WeaponEffectiveness::Preferred);
  // A new target against which the held weapon is not preferred brings out the best one.
  ASSERT_EQ(a->activeSlot, 0);
  BotOf(a)->SetTarget(other);
  EXPECT_EQ(a->activeSlot, 1);
  ai_weapon::SwitchTo(a, 0);
  BotOf(a)->SwitchToBestWeaponAgainst(other);
  EXPECT_EQ(a->activeSlot, 1);
  EXPECT_EQ(a->activeWeapon.get(), a->weapons[1].get());
  // An empty weapon gives way to the first usable one; no repair tool is logged.
  a->weapons[0]->hasAnyAmmo = false;
  ai_weapon::SwitchTo(a, 3);
  BotOf(a)->SwitchToFirstUsableWeapon();
  EXPECT_EQ(a->activeSlot, 1);
  LogCapture logs;
  // Without such a tool the bot warns and keeps the weapon it holds.
  BotOf(a)->SwitchToRepairWeapon();
  EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Failed to switch to repair weapon!"));
  EXPECT_EQ(a->activeSlot, 1);
}

// A weapon put away and drawn again comes out ready to fire: its object is on again and its draw
// ends after the draw time.
TEST_F(AiControllerTest, AWeaponDrawnAgainAfterASwitchIsReadyToFire) {
  // The bot does not think, so only the test switches its weapons.
  Actor* a = QuietBot(registry, Vector3())->actor.get();
  Weapon* rifle = GiveWeapon(a, 0);
  Weapon* pistol = GiveWeapon(a, 1);
  ai_weapon::SwitchTo(a, 1);
  EXPECT_FALSE(rifle->gameObject()->activeSelf()) << "put away";
  // 100 frames are 2 s, enough for the draw to end.
  Step(100);
  EXPECT_TRUE(pistol->unholstered);
  ai_weapon::SwitchTo(a, 0);
  EXPECT_TRUE(rifle->gameObject()->activeSelf());
  // Switching off the rifle's object must not leave its draw stuck: drawn again, it has to start
  // and finish a fresh one.
  Step(100);
  EXPECT_EQ(a->activeWeapon.get(), rifle);
  EXPECT_TRUE(rifle->unholstered) << "the draw ended";
}

TEST_F(AiControllerTest, AnAmmunitionBoxIsThrownToThePlayerWhoNeedsIt) {
  // The player, as opposed to a bot, 6 m away and so within the 10 m reach.
  Actor* you = LightSoldier(0, Vector3(0, 0, 6), false);
  Actor* a = LightSoldier(0, Vector3());
  GiveWeapon(a, 0);
  Weapon* box = GiveWeapon(a, 2, WeaponEffectiveness::No);
  // One round in the box, so there is a single throw to make.
  box->configuration.ammo = box->ammo = 1;
  a->hasAmmoBox = true;
  a->ammoBoxSlot = 2;
  AiActorController* bot = BotOf(a);
  Freeze();
  bot->TickAiCoroutines();
  // A fresh bot spends its first tick waiting; the second is the first on which its steps act and
  // could wrongly draw the box.
  bot->TickAiCoroutines();
  EXPECT_EQ(a->activeSlot, 0) << "nobody needs it yet";
  you->needsResupply = true;
  bot->TickAiCoroutines();
  EXPECT_EQ(a->activeSlot, 2) << "the box is drawn";
  bool thrown = false;
  // Either of the two ticks after the draw may pull the trigger, so both are looked at.
  for (int i = 0; i < 2; ++i) {
    bot->TickAiCoroutines();
    thrown = thrown || bot->fire;
  }
  EXPECT_TRUE(thrown);
  EXPECT_LT(Vector3::Angle(bot->targetFacing, Vector3(0, 0, 1)), 1.0f) << "looking at the player";
  // Beyond 10 m the player is left alone.
  you->transform()->SetPosition(Vector3(0, 0, 12));
  // The bot goes by cached values, which have to be renewed by hand after the move while the clock
  // stands still.
  you->RefreshCachedValues();
  // Drawing and throwing took up to three ticks above, so three without a shot show that nothing
  // is under way.
  for (int i = 0; i < 3; ++i) {
    bot->TickAiCoroutines();
    EXPECT_FALSE(bot->fire);
  }
}

TEST_F(AiControllerTest, SecondGearStrategy) {
  using T = AiActorController::LoadoutType;
  using D = AiActorController::LoadoutDistance;
  RandomGenerator rng(5);
  // When the first gear already does the job of the loadout, the second is an ordinary one. A
  // repairer whose first gear was a smoke screen still needs the tool, so Repair stays. The
  // distance becomes Any, even from Far.
  struct Case {
    T type, firstGear, expected;
  } cases[] = {{T::AntiArmor, T::AntiArmor, T::Normal}, {T::Repair, T::Repair, T::Normal}, {T::Repair, T::SmokeScreen, T::Repair}};
  for (const Case& c : cases) {
    const auto s = AiActorController::SecondGearStrategy({c.type, D::Far}, c.firstGear, rng);
    EXPECT_EQ(s.type, c.expected);
    EXPECT_EQ(s.distance, D::Any);
  }
  // An ordinary loadout asks for an anti-armour second gear one time in five. Over 10000 draws
  // that is 2000 with a standard deviation of 40, so the tolerance of 150 is wide enough for the
  // fixed seed.
  int antiArmor = 0;
  for (int i = 0; i < 10000; ++i)
    antiArmor += AiActorController::SecondGearStrategy({T::Normal, D::Short}, T::Normal, rng).type == T::AntiArmor;
  EXPECT_NEAR(antiArmor, 2000, 150);
}

}  // namespace
}  // namespace fp::test
