// A soldier's side of a hit: the order in which hits are refused, hero armour, enclosed seats,
// blood, the outcome (flinch, knock-over, tumble, push, death), the player's regeneration, fall
// damage, the held weapon while fallen over, and the death bookkeeping and kill credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "modes/scoreboard_ui.h"
#include "player/fps_actor_controller.h"
#include "player/super_key.h"
#include "scripting/vornscript_manager.h"
#include "support/soldier_fixture.h"
#include "damage_recorders.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"

namespace fp::test {
namespace {

const Vector3 kNoForce;

// Holds the recorders as raw pointers into components owned by their game objects, so tests read
// them directly but don't delete them.
class ActorDamage : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    // The death test compares the whole journal with a fixed list, so it has to start empty.
    Journal().clear();
    FlatGround();
    GameObject* services = GameObject::Create("Services");
    registry = services->AddComponent<RecordingRegistry>();
    mode = services->AddComponent<RecordingMode>();
    hud = services->AddComponent<RecordingHud>();
    decals = services->AddComponent<RecordingDecals>();
    scoreboard = services->AddComponent<ScoreboardUi>();
    // The HUD gets a real object for its tip because the regeneration test reads whether that
    // object is active.
    hud->recoverHealthTip = GameObject::Create("Tip");
  }
  // Picks the template by side, 0 for Eagle and anything else for Vorn, then sets the team. The
  // scoreboard entry is added by hand because the kill and death tests look it up by actor. No
  // frame is run, so a bot is hit in its spawn state unless the test steps first.
  Actor* Bot(int team, const Vector3& at = Vector3()) {
    Actor* a = SpawnSoldier(team == 0 ? "Soldier Eagle" : "Soldier Vorn", at);
    a->SetTeam(team);
    ScoreboardUi::AddEntryForActor(Ref<Actor>(a));
    return a;
  }
  Actor* Player(const Vector3& at = Vector3(0, 0, 5)) {
    Actor* a = SpawnSoldier("Player Soldier Eagle", at);
    Step();  // the player's health is set on its first frame
    ScoreboardUi::AddEntryForActor(Ref<Actor>(a));
    return a;
  }
  // Fills in what most tests don't care about: the hit lands at the actor's own position, points
  // along +z, and carries no force unless given. The final false is the explosion flag, so a test
  // of explosive kills has to call Damage itself. The result is Damage's own: false means the hit
  // was refused.
  static bool Hit(Actor* a, float health, float balance, Actor* source = nullptr, bool splash = false,
                  bool piercing = false, bool scripted = false, Vector3 force = Vector3()) {
    return a->Damage(source, health, balance, splash, piercing, scripted, a->Position(), Vector3(0, 0, 1), force,
                     false);
  }
  RecordingRegistry* registry = nullptr;
  RecordingMode* mode = nullptr;
  RecordingHud* hud = nullptr;
  RecordingDecals* decals = nullptr;
  ScoreboardUi* scoreboard = nullptr;
};

TEST_F(ActorDamage, RefusedHitsChangeNothing) {
  struct Case {
    const char* name;
    bool player, debugSwitch, zombie, friendlySource, invulnerable, consume;
    bool eventRaised;
  };
  // Each row turns on one reason for refusal. Only the last expects the event to be raised, which
  // fixes the order: the debug switch, zombie friendly fire and invulnerability are decided before
  // listeners hear of the hit.
  const Case cases[] = {
      {"debug switch", true, true, false, false, false, false, false},
      {"zombie friendly fire", false, false, true, true, false, false, false},
      {"invulnerable", false, false, false, false, true, false, false},
      {"consumed event", false, false, false, false, false, true, true},
  };
  auto* superKey = GameObject::Create("SuperKey")->AddComponent<SuperKey>();
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Actor* victim = c.player ? Player() : Bot(1);
    RecordingBot* bot = c.player ? nullptr : RecordBot(victim);
    // With teams numbered 0 and 1, 1 - team is the other side; only the zombie row uses a source
    // on the victim's own team.
    Actor* source = Bot(c.friendlySource ? victim->team : 1 - victim->team, Vector3(10, 0, 0));
    superKey->SetIsTakeDamage(c.debugSwitch);
    gm->session.isZombieMode = c.zombie;
    victim->isInvulnerable = c.invulnerable;
    int raised = 0;
    // Counts the call before consuming it, so a consumed event still shows as raised once.
    int listener = victim->onTakeDamage.AddListener([&](Actor*, Actor*, WDamageInfo) {
      ++raised;
      if (c.consume) victim->onTakeDamage.Consume();
    });
    // Read after the spawn rather than written as numbers, because the rows mix the player and
    // bots, whose health differs.
    const float health = victim->health, balance = victim->balance;
    decals->drops.clear();
    EXPECT_FALSE(Hit(victim, 50, 50, source));
    EXPECT_EQ(victim->health, health);
    EXPECT_EQ(victim->balance, balance);
    EXPECT_TRUE(decals->drops.empty());
    EXPECT_TRUE(victim->lastHitAction.TrueDone()) << "refused before the last-hit timer";
    EXPECT_EQ(raised, c.eventRaised ? 1 : 0);
    if (bot) {
      EXPECT_TRUE(bot->received.empty());
    }
    // The listener captures this iteration's counter and row by reference, so it must go before
    // they leave scope. The shared switches are cleared as well, so that the next row's soldiers
    // are spawned with none of them set.
    victim->onTakeDamage.RemoveListener(listener);
    superKey->SetIsTakeDamage(false);
    gm->session.isZombieMode = false;
    victim->isInvulnerable = false;
  }
}

TEST_F(ActorDamage, DeadActorsRefuseButRestartTheLastHitTimer) {
  Actor* a = Bot(0);
  // Setting the flag directly skips the death bookkeeping and leaves health at 500, so any change
  // seen below comes from the hit alone.
  a->dead = true;
  EXPECT_FALSE(Hit(a, 50, 50));
  EXPECT_FALSE(a->lastHitAction.TrueDone());
  EXPECT_FLOAT_EQ(a->health, 500.0f);
}

// Without zombie mode a teammate's hit costs the full amount: 500 - 40 = 460 health and 200 - 30 =
// 170 balance. The controller is told whether the source was friendly, and the second hit, from
// team 1, shows that the flag follows the source.
TEST_F(ActorDamage, FriendlyHitsAreTakenInFullAndReported) {
  Actor* a = Bot(0);
  RecordingBot* bot = RecordBot(a);
  Actor* mate = Bot(0, Vector3(5, 0, 0));
  EXPECT_TRUE(Hit(a, 40, 30, mate));
  EXPECT_FLOAT_EQ(a->health, 460.0f);
  EXPECT_FLOAT_EQ(a->balance, 170.0f);
  ASSERT_EQ(bot->received.size(), 1u);
  EXPECT_TRUE(bot->received[0].friendly);
  EXPECT_TRUE(Hit(a, 10, 0, Bot(1, Vector3(-5, 0, 0))));
  EXPECT_FALSE(bot->received[1].friendly);
}

TEST_F(ActorDamage, HeroArmourCapsABurstAtFortyAndRefills) {
  Actor* a = Bot(0);
  RecordingBot* bot = RecordBot(a);
  a->hasHeroArmor = true;
  // No frame runs between these three hits, so the armour's budget of 40 can't drain. The first
  // takes 30 of it, the second the last 10, and the third costs no health, yet it still returns
  // true and still costs balance.
  EXPECT_TRUE(Hit(a, 30, 10));
  EXPECT_TRUE(Hit(a, 30, 100));
  EXPECT_TRUE(Hit(a, 30, 100));
  EXPECT_FLOAT_EQ(a->health, 460.0f);           // 30 + 10 + 0
  EXPECT_FLOAT_EQ(a->balance, 200 - 10 - 45 - 45);  // balance capped at 45 per hit
  // The controller hears the hit's own values, not the reduced ones.
  EXPECT_FLOAT_EQ(bot->received[2].health, 30.0f);
  EXPECT_FLOAT_EQ(bot->received[2].balance, 100.0f);
  // A scripted hit bypasses the armour.
  EXPECT_TRUE(Hit(a, 30, 0, nullptr, false, false, true));
  // The whole 30 comes off, 460 to 430, although the budget is used up.
  EXPECT_FLOAT_EQ(a->health, 430.0f);
  // The budget drains at 40 per second.
  Step(52);
  // 52 frames are 1.04 s, just over the one second that 40 points need at 40 per second. The value
  // stops at zero rather than going negative.
  EXPECT_FLOAT_EQ(a->heroArmorDamage, 0.0f);
  EXPECT_TRUE(Hit(a, 30, 0));
  // A drained budget lets the next 30 through in full, 430 to 400. That is still under 40, so the
  // armour doesn't yet ignore damage.
  EXPECT_FLOAT_EQ(a->health, 400.0f);
  EXPECT_FALSE(a->HeroArmorIgnoresDamage());
}

TEST_F(ActorDamage, EnclosedSeatsKeepOutAllButPiercingHitsAndKeepBalance) {
  struct Case {
    bool enclosed, directFireAllowed, splash, piercing, taken;
  };
  // Columns are enclosed, direct fire allowed, splash, piercing, taken. The third row shows that
  // allowing direct fire doesn't let splash in, and the last that a piercing hit gets in even as
  // splash.
  const Case cases[] = {
      {false, false, true, false, true},  {true, false, true, false, false}, {true, true, true, false, false},
      {true, false, false, false, false}, {true, true, false, false, true},  {true, false, true, true, true},
  };
  Seat* seat = GameObject::Create("Seat")->AddComponent<Seat>();
  for (const Case& c : cases) {
    // A new bot for each row starts again at 500 and 200, while the seat is reused and has both of
    // its flags rewritten.
    Actor* a = Bot(0);
    seat->enclosed = c.enclosed;
    seat->enclosedDamagedByDirectFire = c.directFireAllowed;
    a->seat = seat;
    const bool taken = Hit(a, 20, 20, nullptr, c.splash, c.piercing);
    EXPECT_EQ(taken, c.taken) << c.enclosed << c.directFireAllowed << c.splash << c.piercing;
    EXPECT_FLOAT_EQ(a->health, c.taken ? 480.0f : 500.0f);
    // Balance depends on the enclosure alone: a hit that gets into an enclosed seat takes 20
    // health but leaves balance at 200.
    EXPECT_FLOAT_EQ(a->balance, c.enclosed ? 200.0f : 180.0f);
  }
}

// An open seat shields nothing: direct fire that takes the occupant's balance below zero knocks it
// over, which throws it out of the seat; the same fire on an enclosed seat leaves it seated.
TEST_F(ActorDamage, ShotsThroughAnOpenSeatKnockTheOccupantOutOfIt) {
  for (const bool enclosed : {false, true}) {
    Seat* seat = GameObject::Create("Seat")->AddComponent<Seat>();
    seat->enclosed = enclosed;
    // Direct fire is allowed in both runs, so health falls by 10 a hit either way and only balance
    // tells the two seats apart.
    seat->enclosedDamagedByDirectFire = true;
    Actor* a = Bot(0);
    a->seat = seat;
    EXPECT_TRUE(Hit(a, 10, 120));
    // The first 120 leaves 200 - 120 = 80, still above zero, so nobody falls. The second takes the
    // open seat's occupant to -40, and crossing zero is what knocks it over.
    EXPECT_FLOAT_EQ(a->balance, enclosed ? 200.0f : 80.0f);
    EXPECT_FALSE(a->fallenOver);
    EXPECT_TRUE(Hit(a, 10, 120));
    EXPECT_FLOAT_EQ(a->balance, enclosed ? 200.0f : -40.0f);
    EXPECT_EQ(a->fallenOver, !enclosed) << enclosed;
    EXPECT_EQ(a->seat.get() == nullptr, !enclosed) << enclosed;
    EXPECT_FLOAT_EQ(a->health, 480.0f);
  }
}

TEST_F(ActorDamage, BloodDropsFollowTheDamageAndTheBloodOption) {
  struct Case {
    float damage;
    bool bloodExplosions;
    size_t drops;
    float speed;
  };
  // impact force (0, 0, 20): 2 m/s at 0.1, 6 m/s at 0.3 clamped to 5.
  const Case cases[] = {{25, false, 3, 2.0f}, {10, false, 1, 2.0f}, {400, false, 16, 2.0f}, {25, true, 3, 5.0f}};
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  (void)gm;
  for (const Case& c : cases) {
    GameManager::GameParameters()->bloodExplosions = c.bloodExplosions;
    Actor* a = Bot(1);
    decals->drops.clear();
    // The result is ignored because only the drops matter. Even the 400 hit leaves the bot alive
    // with 100 health, so the drops come from a hit and not from a death.
    Hit(a, c.damage, 0, nullptr, false, false, false, Vector3(0, 0, 20));
    ASSERT_EQ(decals->drops.size(), c.drops) << c.damage;
    EXPECT_NEAR(decals->drops[0].velocity.magnitude(), c.speed, 1e-4f);
    EXPECT_EQ(decals->drops[0].team, 1);
  }
}

TEST_F(ActorDamage, OutcomeFlinchKnockOverTumbleAndPush) {
  Actor* a = Bot(0);
  Step();
  // Balance goes from 200 to 150, above zero, so the hit only starts the hurt action.
  EXPECT_TRUE(Hit(a, 10, 50));
  EXPECT_FALSE(a->fallenOver);
  EXPECT_FALSE(a->hurtAction.TrueDone());

  // Balance below zero knocks the actor over; balance never drops below -100.
  EXPECT_TRUE(Hit(a, 10, 1000));
  EXPECT_TRUE(a->fallenOver);
  // 150 - 1000 would be -850; the floor of -100 keeps the time needed to recover bounded.
  EXPECT_FLOAT_EQ(a->balance, -100.0f);
  EXPECT_EQ(a->ragdoll->state, ActiveRaggy::State::Ragdoll);
  Step(50);  // balance returns at 10 per second while lying too
  // 50 frames are one second, which gives back 10 points: -100 becomes -90.
  EXPECT_NEAR(a->balance, -90.0f, 0.01f);

  // A heavy splash hit on a standing actor both knocks it over and sends it tumbling upwards.
  Actor* b = Bot(0, Vector3(20, 0, 0));
  Step();
  // 200 - 250 = -50, so this one splash hit both drives balance below zero and is heavy enough for
  // the tumble.
  EXPECT_TRUE(Hit(b, 10, 250, nullptr, true));
  ASSERT_TRUE(b->fallenOver);
  float rising = 0;
  // Takes the fastest upward speed of any body part, because a tumbling ragdoll's parts don't all
  // rise together.
  for (const auto& rb : b->ragdoll->rigidbodies) rising = std::max(rising, rb->velocity().y);
  EXPECT_GT(rising, 1.5f);

  // The same hit on an actor already down only pushes it.
  Step(5);
  // The parts are already moving, so their speeds are stored first and only the change is judged.
  // No frame runs between the reading and the hit, which keeps gravity out of the difference.
  std::vector<float> before;
  for (const auto& rb : b->ragdoll->rigidbodies) before.push_back(rb->velocity().y);
  EXPECT_TRUE(Hit(b, 10, 250, nullptr, true));
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(b->ragdoll->rigidbodies[i]->velocity().y - before[i], 1.0f);
}

TEST_F(ActorDamage, PlayerRegeneratesInFullTenSecondsAfterTheLastHit) {
  Actor* p = Player();
  ASSERT_FALSE(p->aiControlled);
  ASSERT_FLOAT_EQ(p->maxHealth, 180.0f);
  EXPECT_TRUE(Hit(p, 100, 0));
  // 180 - 100 = 80, under the threshold of 100, so the wait for regeneration starts and the tip is
  // shown.
  EXPECT_FLOAT_EQ(hud->shownHealth, 80.0f);
  EXPECT_NEAR(hud->vignette, 1.0f - 80.0f / 180.0f + 0.3f, 1e-5f);
  EXPECT_TRUE(hud->recoverHealthTip->activeSelf());
  Step(250);  // 5 s
  EXPECT_TRUE(Hit(p, 10, 0));  // restarts the wait
  // The second hit left 70 and restarted the ten seconds. At 9.9 s nothing has come back; the ten
  // frames after it reach 10.1 s, and health then jumps to the full 180 instead of climbing.
  Step(495);  // 9.9 s
  EXPECT_FLOAT_EQ(p->health, 70.0f);
  Step(10);
  EXPECT_FLOAT_EQ(p->health, 180.0f);
  EXPECT_FLOAT_EQ(hud->shownHealth, 180.0f);
  EXPECT_FALSE(hud->recoverHealthTip->activeSelf());
  // Above 100 no wait starts.
  EXPECT_TRUE(Hit(p, 10, 0));
  Step(550);
  // 180 - 10 = 170 is above 100, so even after 11 s the missing 10 points stay missing.
  EXPECT_FLOAT_EQ(p->health, 170.0f);
}

TEST_F(ActorDamage, FallDamageAboveSevenMetres) {
  struct Case {
    float height;
    bool hurt;
  };
  // Damage grows linearly from zero at a 7 m drop to 100 at 30 m. A 19 m drop would give (19 - 7)
  // / 23 * 100, about 52, and 5 m gives no hit at all.
  const Case cases[] = {{5.0f, false}, {19.0f, true}, {31.0f, true}};
  float x = 0.0f;
  for (const Case& c : cases) {
    Actor* a = Bot(0, Vector3(x += 10.0f, c.height, 0));
    a->canDeployParachute = false;  // bots open one when they fall
    Step();
    std::vector<WDamageInfo> hits;
    a->onTakeDamage.AddListener([&](Actor*, Actor* source, WDamageInfo info) {
      EXPECT_EQ(source, nullptr);
      hits.push_back(info);
    });
    a->FallOver();
    Step();
    // The drop is measured from here, after the ragdoll's first frame, to the point of the
    // reported hit. The spawn height would be off, since the body doesn't come to rest with its
    // position at ground level.
    const float start = a->Position().y;
    // Runs for at most 300 frames, 6 s, and stops at the first hit. The harmless case uses all of
    // them, so a late hit would be caught too.
    for (int i = 0; i < 300 && hits.empty(); ++i) Step();
    if (!c.hurt) {
      EXPECT_TRUE(hits.empty()) << c.height;
      continue;
    }
    ASSERT_EQ(hits.size(), 1u) << c.height;
    const float drop = start - hits[0].point.y;
    EXPECT_NEAR(hits[0].healthDamage, (drop - 7.0f) / 23.0f * 100.0f, 0.5f);
    EXPECT_FLOAT_EQ(hits[0].balanceDamage, hits[0].healthDamage);
    // Fall damage is flagged as piercing and not as splash, and takes the same amount from balance
    // as from health.
    EXPECT_TRUE(hits[0].isPiercing);
    EXPECT_FALSE(hits[0].isSplashDamage);
  }
}

TEST_F(ActorDamage, FallingOverPutsTheHeldWeaponAwayAndGettingUpBringsItBack) {
  Actor* a = Bot(0);
  RecordingBot* bot = RecordBot(a);
  GameObject* gun = GameObject::Create("Gun");
  Weapon* w = gun->AddComponent<Weapon>();
  w->Equip(a);
  w->Unholster();
  a->activeWeapon = w;
  Step(70);
  // Reloading and aiming are switched on just before the fall so that there is something for it to
  // cancel.
  w->reloading = true;
  w->SetAiming(true);
  const float fellAt = Time::time();
  a->FallOver();
  EXPECT_FALSE(gun->activeSelf());
  EXPECT_FALSE(w->reloading);
  EXPECT_FALSE(w->aiming);
  EXPECT_FALSE(bot->inputEnabled);
  // Down for at least 2 s and still for 0.3 s, then 2 s getting up with input back halfway.
  for (int i = 0; i < 600 && a->fallenOver; ++i) Step();
  EXPECT_FALSE(a->fallenOver);
  EXPECT_TRUE(gun->activeSelf());
  // 2.3 s is the 2 s minimum on the ground plus 0.3 s lying still; the millisecond of slack covers
  // rounding of the clock.
  EXPECT_GE(bot->gettingUpAt - fellAt, 2.3f - 1e-3f);
  // Times are read at frame ends, so the tolerance of 0.03 s allows for one and a half frames.
  EXPECT_NEAR(bot->inputEnabledAt - bot->gettingUpAt, 1.0f, 0.03f);
  EXPECT_NEAR(bot->endRagdollAt - bot->gettingUpAt, 2.0f, 0.03f);

  // Standing up at once skips the wait and the blend.
  a->FallOver();
  Step(10);
  // Only 0.2 s have passed, far below the 2.3 s minimum, so standing up here can only come from
  // the call below.
  ASSERT_TRUE(a->fallenOver);
  a->GetUpAtOnce();
  EXPECT_FALSE(a->fallenOver);
  EXPECT_FALSE(a->isGettingUp);
  EXPECT_NE(a->ragdoll->state, ActiveRaggy::State::Ragdoll);
  EXPECT_TRUE(gun->activeSelf());
}

TEST_F(ActorDamage, DeathBookkeepingAndCredit) {
  Actor* killer = Bot(1, Vector3(10, 0, 0));
  Actor* victim = Bot(0);
  RecordingBot* bot = RecordBot(victim);
  GameObject* gun = GameObject::Create("Gun");
  // A Ref turns false once its object is destroyed, which the raw pointer can't show; it is read
  // after the next frame.
  Ref<GameObject> gunRef(gun);
  Weapon* w = gun->AddComponent<Weapon>();
  victim->weapons[0] = w;
  victim->activeWeapon = w;
  struct Died {
    Actor *who, *by;
    bool silent;
  };
  std::vector<Died> died;
  VornscriptManager::events().onActorDied.AddListener([&](Actor* who, Actor* by, bool silent) {
    died.push_back({who, by, silent});
    Journal().push_back("onActorDied");
  });
  // 600 is more than the bot's 500 health, so one hit kills.
  EXPECT_TRUE(Hit(victim, 600, 0, killer));
  EXPECT_TRUE(victim->dead);
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0].who, victim);
  EXPECT_EQ(died[0].by, killer);
  EXPECT_FALSE(died[0].silent);
  EXPECT_EQ(bot->diedBy, killer);
  // The slots are emptied during the hit itself, but the gun object is only checked for
  // destruction after a frame has run.
  EXPECT_EQ(victim->weapons[0].get(), nullptr);
  EXPECT_EQ(victim->activeWeapon.get(), nullptr);
  EXPECT_FLOAT_EQ(victim->deathTimestamp, Time::time());
  // The order matters to listeners: the controller is told first, then scripts, then the registry
  // marks the actor dead, and the mode comes last.
  const std::vector<std::string> order = {"controller.Die", "onActorDied", "registry.SetDead", "mode.ActorDied"};
  EXPECT_EQ(Journal(), order);
  EXPECT_EQ(ScoreboardUi::GetEntry(Ref<Actor>(killer))->kills, 1);
  EXPECT_EQ(ScoreboardUi::GetEntry(Ref<Actor>(victim))->deaths, 1);
  Step();
  EXPECT_FALSE(gunRef) << "the dead actor's weapons are dropped";

  // A teammate's kill costs a kill.
  Actor* other = Bot(1, Vector3(20, 0, 0));
  EXPECT_TRUE(Hit(other, 600, 0, killer));
  // Killer and victim are both on team 1, so the kill earned above is taken away again: 1 - 1 = 0.
  EXPECT_EQ(ScoreboardUi::GetEntry(Ref<Actor>(killer))->kills, 0);

  // A silent kill: no credit, no scoreboard death, the mode is told it was silent.
  Journal().clear();
  Actor* quiet = Bot(0, Vector3(30, 0, 0));
  quiet->KillSilently();
  EXPECT_TRUE(quiet->dead);
  EXPECT_EQ(ScoreboardUi::GetEntry(Ref<Actor>(quiet))->deaths, 0);
  // The recorder adds "silent" to its entry, and the mode is still the last to be told.
  EXPECT_EQ(Journal().back(), "mode.ActorDied silent");
  EXPECT_TRUE(died.back().silent);
  EXPECT_EQ(died.back().by, nullptr);
}

TEST_F(ActorDamage, ThePlayersKillsCountOnTheHud) {
  Actor* p = Player();
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  struct Case {
    bool zombie, explosion;
    int killNumber;
    const char* streak;
  };
  // An ordinary kill adds 2 to the HUD's number and a zombie-mode kill adds 1; the explosion flag
  // changes only which streak call is made.
  const Case cases[] = {{false, false, 2, "hud.Kill"}, {false, true, 2, "hud.ExplosiveKill"}, {true, false, 1, "hud.Kill"}};
  float x = 10.0f;
  for (const Case& c : cases) {
    gm->session.isZombieMode = c.zombie;
    // Reset for each row, because the expected value is for a single kill and not a running total.
    hud->killNumber = 0;
    Journal().clear();
    Actor* enemy = Bot(1, Vector3(x += 10.0f, 0, 0));
    EXPECT_TRUE(enemy->Damage(p, 600, 0, false, false, false, enemy->Position(), Vector3(), Vector3(), c.explosion));
    EXPECT_EQ(hud->killNumber, c.killNumber);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), c.streak), Journal().end());
  }
  // The scoreboard counts kills and not the HUD's number, so three kills give 3 and not 2 + 2 + 1
  // = 5.
  EXPECT_EQ(ScoreboardUi::GetEntry(Ref<Actor>(p))->kills, 3);
}

}  // namespace
}  // namespace fp::test
