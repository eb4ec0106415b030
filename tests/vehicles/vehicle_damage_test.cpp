// Vehicle damage: the armour rule, the damage entry's thresholds, burning and the repairs that
// put it out, crashes, the ram check, death and its effects on the occupants, the explosion, the
// removal of the wreck, revival, and the countermeasure and lock timers.
#include <gtest/gtest.h>

#include <vector>

#include "actors/hitbox.h"
#include "actors/recording_hurtable.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/time.h"
#include "modes/vehicle_spawner.h"
#include "support/physics_helpers.h"
#include "support/recording_vehicle_spawner.h"
#include "vehicle_fixture.h"

namespace fp::test {
namespace {

using Rating = ArmorRating;
using Victim = RecordingDamage<Actor>;

// Counts the heavy hits and the deaths with their killers.
class CountingVehicle : public Vehicle {
 public:
  void OnHeavyDamage() override {
    ++heavyHits;
    Vehicle::OnHeavyDamage();
  }
  // The killer is noted on each call, null included, before the base class acts, so the list's
  // length is the number of calls to Die and its last entry the credit for the latest.
  void Die(Actor* killer) override {
    killers.push_back(killer);
    Vehicle::Die(killer);
  }
  int heavyHits = 0;
  std::vector<Actor*> killers;
};

// Records what the vehicle tells its occupants.
class HearingController : public ScriptedController {
 public:
  void OnVehicleWasDamaged(Actor* source, float damage) override { heard.push_back({source, damage}); }
  struct Heard {
    Actor* source;
    float damage;
  };
  std::vector<Heard> heard;
};

class VehicleDamage : public VehicleTest {
 protected:
  // A one-seat vehicle of the counting kind with smoke and fire particle children.
  CountingVehicle* Counting(const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create("Counting Vehicle");
    // The object stays inactive until its seat and particles are attached, so the vehicle finds
    // them all when it wakes on SetActive(true).
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* v = go->AddComponent<CountingVehicle>();
    GameObject* s = GameObject::Create("Seat");
    s->transform()->SetParent(go->transform(), false);
    v->seats.emplace_back(s->AddComponent<Seat>());
    v->smokeParticles = Particles(go, "Smoke");
    v->fireParticles = Particles(go, "Fire");
    v->deathParticles = Particles(go, "Death");
    go->SetActive(true);
    return v;
  }
  ParticleSystem* Particles(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* p = go->AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->Stop();
    return p;
  }
  // A soldier's hit zone ahead of a car spawned at (0, 50, 0), as high as its ram box; a trigger,
  // so the car passes through. The zone belongs to `owner` if given, else to a new recording one.
  RecordingHurtable* ZoneAhead(float distance, float x = 0.0f, RecordingHurtable* owner = nullptr) {
    BoxCollider* zone = StaticBoxCollider(Vector3(x, 50.8f, 2.1f + distance), Vector3(1, 1, 0.5f), Hitbox::LAYER, "zone");
    zone->SetIsTrigger(true);
    if (!owner) owner = zone->gameObject()->AddComponent<RecordingHurtable>();
    zone->gameObject()->AddComponent<Hitbox>()->parent = owner;
    return owner;
  }
  void RunFor(float seconds, float dt = 0.02f) {
    // Runs whole frames until the time is reached. The small allowance in the loop keeps rounding
    // in the summed float time from adding a frame: 0.5 s at 0.02 is 25 steps, not 26.
    const float until = Time::time() + seconds;
    while (Time::time() < until - 1e-4f) Step(1, dt);
  }
};

TEST_F(VehicleDamage, TheArmourRuleAndItsMultipliers) {
  Vehicle* car = MakeVehicle(1);
  struct Case {
    Rating rating;
    bool damagedByDefault;
    float multiplier;
  };
  const Case cases[] = {{Rating::SmallArms, false, 0.05f}, {Rating::HeavyArms, true, 1.0f}, {Rating::AntiTank, true, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(car->IsDamagedByRating(c.rating), c.damagedByDefault) << static_cast<int>(c.rating);
    EXPECT_FLOAT_EQ(car->GetDamageMultiplier(c.rating), c.multiplier) << static_cast<int>(c.rating);
  }
  // The field names the weakest rating that still hurts, so AntiTank shuts out heavy arms, and
  // SmallArms below lets even small arms through.
  car->armorDamagedBy = Rating::AntiTank;
  EXPECT_FALSE(car->IsDamagedByRating(Rating::HeavyArms));
  car->armorDamagedBy = Rating::SmallArms;
  car->smallArmsMultiplier = 0.2f;
  car->heavyArmsMultiplier = 3.0f;
  EXPECT_TRUE(car->IsDamagedByRating(Rating::SmallArms));
  EXPECT_FLOAT_EQ(car->GetDamageMultiplier(Rating::SmallArms), 0.2f);
  EXPECT_FLOAT_EQ(car->GetDamageMultiplier(Rating::HeavyArms), 3.0f);
  EXPECT_FLOAT_EQ(car->GetDamageMultiplier(Rating::AntiTank), 1.0f);
}

TEST_F(VehicleDamage, TheHighPriorityAndHeavyHitThresholdsAreStrict) {
  struct Case {
    float amount;
    bool marked, heavy;
  };
  // Each threshold is tested on and just above its value: exactly 400 does not mark the shooter
  // and exactly 900 is not a heavy hit.
  const Case cases[] = {{400.0f, false, false}, {400.5f, true, false}, {900.0f, true, false}, {900.5f, true, true}};
  float x = 0;
  for (const Case& c : cases) {
    CountingVehicle* v = Counting(Vector3(x, 0, 0));
    // With 5000 health the largest hit leaves 4099.5, so neither smoke, fire nor death mixes into
    // the result.
    v->maxHealth = v->health = 5000;
    Actor* shooter = LightSoldier(1, Vector3(x, 0, 20));
    v->Damage(shooter, c.amount);
    EXPECT_EQ(shooter->IsHighPriorityTarget(), c.marked) << c.amount;
    EXPECT_EQ(v->heavyHits, c.heavy ? 1 : 0) << c.amount;
    EXPECT_EQ(v->lastAttacker.get(), shooter);
    x += 20;
  }
}

TEST_F(VehicleDamage, TheDamageEntryClampsTellsTheOccupantsAndSmokesBelowHalf) {
  CountingVehicle* v = Counting();
  HearingController* hearing = nullptr;
  Actor* driver = LightSoldier(0, Vector3(2, 0, 0));
  {
    auto* c = driver->gameObject()->AddComponent<HearingController>();
    c->actor = driver;
    driver->controller = c;
    hearing = c;
  }
  ASSERT_TRUE(driver->EnterVehicle(v));
  Actor* shooter = LightSoldier(1, Vector3(0, 0, 30));
  v->Damage(shooter, 300);
  EXPECT_FLOAT_EQ(v->health, 700);
  EXPECT_FALSE(v->smokeParticles->isPlaying());
  // 700 - 250 = 450 falls below half of the 1000 maximum, which starts the smoke; the earlier 700
  // did not.
  v->Damage(nullptr, 250);
  EXPECT_FLOAT_EQ(v->health, 450);
  EXPECT_TRUE(v->smokeParticles->isPlaying());
  ASSERT_EQ(hearing->heard.size(), 2u);
  EXPECT_EQ(hearing->heard[0].source, shooter);
  EXPECT_FLOAT_EQ(hearing->heard[0].damage, 300);
  EXPECT_EQ(hearing->heard[1].source, nullptr);
  v->Damage(nullptr, -10000);  // a negative amount heals, up to the maximum
  EXPECT_FLOAT_EQ(v->health, 1000);
  v->isInvulnerable = true;
  v->Damage(shooter, 5000);
  EXPECT_FLOAT_EQ(v->health, 1000);
  // Three entries: two hits and the healing, which is reported as damage too. The hit on the
  // invulnerable vehicle adds none, so it is turned away before the occupants are told.
  EXPECT_EQ(hearing->heard.size(), 3u);
}

TEST_F(VehicleDamage, WithoutBurnTimeTheEmptyingHitKillsCreditedToItsSource) {
  CountingVehicle* v = Counting();
  Actor* shooter = LightSoldier(1, Vector3(0, 0, 30));
  // burnTime is left at its default here, so emptying the health skips the burning state and calls
  // Die at once.
  v->Damage(shooter, 1500);
  EXPECT_TRUE(v->dead);
  EXPECT_FALSE(v->burning);
  ASSERT_EQ(v->killers.size(), 1u);
  EXPECT_EQ(v->killers[0], shooter);
  v->Damage(nullptr, 10);  // a dead vehicle does not die again
  EXPECT_EQ(v->killers.size(), 1u);
}

TEST_F(VehicleDamage, ABurningVehicleDiesWhenItsBurnTimeRunsOutUnlessThreeRepairsPutTheFireOut) {
  CountingVehicle* v = Counting();
  v->burnTime = 1.0f;
  Actor* shooter = LightSoldier(1, Vector3(0, 0, 30));
  Step();
  // With a burn time set, the hit that empties the health starts a fire and records who will be
  // credited, while Die waits for the countdown.
  v->Damage(shooter, 2000);
  EXPECT_TRUE(v->burning);
  EXPECT_FALSE(v->dead);
  EXPECT_EQ(v->fireRepairsLeft, 3);
  EXPECT_EQ(v->burnSource.get(), shooter);
  EXPECT_TRUE(v->fireParticles->isPlaying());
  // Two repairs: still burning, even at full health.
  EXPECT_TRUE(v->Repair(600));
  EXPECT_TRUE(v->Repair(600));
  EXPECT_TRUE(v->burning);
  RunFor(0.5f);
  EXPECT_FALSE(v->dead);
  // The third repair puts it out even below half health.
  v->health = 100;
  // Health is only 110 of 1000 after this repair. The fire goes out by the count of repairs, not
  // by health, which is why the two repairs of 600 did not do it.
  EXPECT_TRUE(v->Repair(10));
  EXPECT_FALSE(v->burning);
  EXPECT_EQ(v->burnSource.get(), nullptr);
  EXPECT_FALSE(v->fireParticles->isPlaying());
  // Twice the burn time that was left passes, so a countdown still running without a fire would
  // kill the vehicle here.
  RunFor(1.0f);
  EXPECT_FALSE(v->dead);
  // The burn time is not restored: set burning again, it dies within the half second left.
  v->Damage(nullptr, 2000);
  ASSERT_TRUE(v->burning);
  // 0.4 s stays inside the remaining 0.5 and the next 0.2 goes past it; a restored burn time would
  // need a full second.
  RunFor(0.4f);
  EXPECT_FALSE(v->dead);
  RunFor(0.2f);
  EXPECT_TRUE(v->dead);
  ASSERT_FALSE(v->killers.empty());
  EXPECT_EQ(v->killers.back(), nullptr);  // burnt by the last hit's (absent) source
}

TEST_F(VehicleDamage, CrashesHurtAboveTheThresholdSpeedButNotAgainstSoldiersHitZones) {
  struct Case {
    float speed;
    int otherLayer;
    float damage;
  };
  // The damage is the speed along the normal, whatever its sign, less 2: 5 gives 3 and -7 gives 5,
  // while 2 gives nothing. The same 5 against either soldier layer does no harm.
  const Case cases[] = {{2.0f, 0, 0.0f}, {5.0f, 0, 3.0f}, {5.0f, Hitbox::LAYER, 0.0f}, {5.0f, Hitbox::RAGDOLL_LAYER, 0.0f},
                        {-7.0f, 0, 5.0f}};
  for (const Case& c : cases) {
    CountingVehicle* v = Counting();
    GameObject* other = GameObject::Create("other");
    other->SetLayer(c.otherLayer);
    Collision hit;
    hit.gameObject = other;
    // The sideways parts 1 and 4 are there to be ignored: the full length for speed 5 is about
    // 6.48 and would cost 4.48 health.
    hit.relativeVelocity = Vector3(1.0f, c.speed, 4.0f);  // only the part along the normal counts
    hit.contacts.push_back(ContactPoint{});
    hit.contacts.back().normal = Vector3::up();
    v->OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(v->health, 1000.0f - c.damage) << c.speed << " layer " << c.otherLayer;
  }
}

TEST_F(VehicleDamage, ACrashWhileBurningKillsAtOnceWhenCrashesSkipTheBurn) {
  for (bool skips : {false, true}) {
    CountingVehicle* v = Counting();
    v->burnTime = 10.0f;
    v->crashSkipsBurn = skips;
    Actor* shooter = LightSoldier(1, Vector3(0, 0, 30));
    v->Damage(shooter, 2000);
    ASSERT_TRUE(v->burning);
    Collision hit;
    hit.relativeVelocity = Vector3(0, 10, 0);
    hit.contacts.push_back(ContactPoint{});
    hit.contacts.back().normal = Vector3::up();
    // Health is already 0, so only crashSkipsBurn decides whether this crash kills or the 10 s
    // fire goes on.
    v->OnCollisionEnter(hit);
    EXPECT_EQ(v->dead, skips);
    if (skips) {
      EXPECT_EQ(v->killers.back(), shooter);  // credited to who set it burning
    }
  }
}

TEST_F(VehicleDamage, TheRamCheckHurtsSoldiersInThePathOnlyAfterHalfASecondAtSpeed) {
  // The hit zones are triggers. If queries skipped triggers, nothing would be struck and the
  // checks for empty hits would pass without testing the speed rule.
  ASSERT_TRUE(Physics::queriesHitTriggers());
  for (float speed : {2.9f, 10.0f}) {
    Vehicle* car = SpawnCar(Vector3(0, 50, 0), true);
    car->rigidbody->SetUseGravity(false);
    Actor* driver = LightSoldier(0, Vector3(0, 50, -3));
    ASSERT_TRUE(driver->EnterVehicle(car));
    RecordingHurtable* near = ZoneAhead(3.0f);  // passed within the first half second at 10 m/s
    RecordingHurtable* far = ZoneAhead(8.0f);
    const float start = Time::time();
    while (Time::time() - start < 4.0f) {
      // The velocity is set before each frame so the car does not slow down. At 2.9 m/s it covers
      // 11.6 m in 4 s, past both zones, so the empty lists come from the speed and not from
      // falling short.
      car->rigidbody->SetVelocity(Vector3(0, 0, speed));
      Step();
    }
    EXPECT_TRUE(near->hits.empty()) << speed;
    if (speed < 3.0f) {
      EXPECT_TRUE(far->hits.empty());
    } else {
      ASSERT_FALSE(far->hits.empty());
      const Hit& h = far->hits.front();
      EXPECT_NEAR(h.health, 50.0f, 0.5f);  // speed x 5
      EXPECT_FLOAT_EQ(h.balance, 200.0f);
      EXPECT_TRUE(h.splash);
      EXPECT_EQ(h.source, driver);
    }
    Object::Destroy(car->gameObject());
    Object::Destroy(near->gameObject());
    Object::Destroy(far->gameObject());
    Step();
  }
}

TEST_F(VehicleDamage, TheRamCheckStrikesASoldierOncePerCheckHoweverManyOfItsHitZonesItSweeps) {
  ASSERT_TRUE(Physics::queriesHitTriggers());
  Vehicle* car = SpawnCar(Vector3(0, 50, 0), true);
  car->rigidbody->SetUseGravity(false);
  Actor* driver = LightSoldier(0, Vector3(0, 50, -3));
  ASSERT_TRUE(driver->EnterVehicle(car));
  // Side by side in the car's path: a soldier of three hit zones and one of a single zone.
  RecordingHurtable* threeZones = ZoneAhead(8.0f, -0.4f);
  // This zone and the next belong to the first one's hurtable, so the sweep meets one soldier
  // three times.
  ZoneAhead(8.0f, 0.0f, threeZones);
  ZoneAhead(8.0f, 0.4f, threeZones);
  RecordingHurtable* oneZone = ZoneAhead(8.0f, 0.0f);
  const float start = Time::time();
  while (Time::time() - start < 2.0f) {
    car->rigidbody->SetVelocity(Vector3(0, 0, 10.0f));
    Step();
  }
  ASSERT_FALSE(oneZone->hits.empty());
  // The check repeats while the car sweeps the zones, so more than one strike is allowed. Equal
  // counts show that a soldier is struck once per check; otherwise the first list would be about
  // three times as long.
  EXPECT_EQ(threeZones->hits.size(), oneZone->hits.size());
  // Each strike carries the vehicle's whole push.
  const float push = 10.0f * car->rigidbody->mass() * Hitbox::VEHICLE_HIT_FORCE_FACTOR;
  // The push is speed x mass x the factor, neither divided among the zones nor added up over them.
  for (const Hit& h : threeZones->hits) EXPECT_NEAR(h.force.z, push, 0.5f);
}

TEST_F(VehicleDamage, DeathThrowsOutAndHurtsTheOccupantsSwapsTheModelsAndTellsTheSpawner) {
  Vehicle* car = MakeVehicle(2, Vector3(0, 0, 0));
  // Only the second seat is marked enclosed, which separates the two results below: its passenger
  // is hit for 200 health, the driver in the other seat for 0.
  car->seats[1]->enclosed = true;
  auto* spawner = GameObject::Create("Spawner")->AddComponent<RecordingVehicleSpawner>();
  spawner->respawnType = VehicleSpawner::RespawnType::AfterDestroyed;
  car->spawner = spawner;
  GameObject* intact = GameObject::Create("intact");
  intact->transform()->SetParent(car->transform(), false);
  car->disableOnDeath.emplace_back(intact);
  GameObject* wreck = GameObject::Create("wreck");
  wreck->transform()->SetParent(car->transform(), false);
  wreck->SetActive(false);
  car->activateOnDeath.emplace_back(wreck);
  Victim* driver = LightSoldier<Victim>(0, Vector3(3, 0, 0));
  Victim* passenger = LightSoldier<Victim>(0, Vector3(3, 0, 1));
  ASSERT_TRUE(driver->EnterSeat(car->seats[0].get(), false));
  ASSERT_TRUE(passenger->EnterSeat(car->seats[1].get(), false));
  Step();
  ASSERT_EQ(registry->vehicles.size(), 1u);
  Actor* killer = LightSoldier(1, Vector3(0, 0, 30));
  car->Damage(killer, 5000);
  ASSERT_TRUE(car->dead);
  EXPECT_TRUE(registry->vehicles.empty());
  EXPECT_EQ(spawner->scheduled, 1);
  EXPECT_FALSE(driver->IsSeated());
  EXPECT_FALSE(passenger->IsSeated());
  struct Expect {
    Victim* who;
    float health;
  };
  for (const Expect& e : {Expect{driver, 0.0f}, Expect{passenger, 200.0f}}) {
    ASSERT_EQ(e.who->hits.size(), 1u);
    const Hit& h = e.who->hits[0];
    EXPECT_EQ(h.source, killer);
    EXPECT_FLOAT_EQ(h.health, e.health);
    EXPECT_FLOAT_EQ(h.balance, 200.0f);
    EXPECT_FALSE(h.splash);
    EXPECT_TRUE(h.piercing);
    EXPECT_EQ(h.point, car->transform()->position());
    EXPECT_EQ(h.direction, Vector3::forward());
    EXPECT_EQ(h.force, Vector3::up() * 10.0f);
  }
  for (const Ref<Seat>& s : car->seats) EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_FALSE(intact->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
  EXPECT_EQ(wreck->transform()->parent(), car->transform());  // no body: stays attached
}

TEST_F(VehicleDamage, TheWreckExplodesAfterAThirdOfASecondAndIsRemovedAfterTwentyFourUnlessATurret) {
  CountingVehicle* v = Counting();
  CountingVehicle* turret = Counting(Vector3(20, 0, 0));
  turret->isTurret = true;
  GameObject* debris = GameObject::Create("debris");
  debris->SetActive(false);
  // The debris has no parent, so destroying the wreck alone would leave it behind; the vehicle has
  // to remove it as well.
  v->activateOnDeath.emplace_back(debris);
  Step();
  const float died = Time::time();
  v->Damage(nullptr, 5000);
  turret->Damage(nullptr, 5000);
  // The two waits enclose the blast: no particles 0.28 s after death, playing by 0.32 s.
  RunFor(0.28f);
  EXPECT_FALSE(v->deathParticles->isPlaying());
  RunFor(0.04f);
  EXPECT_TRUE(v->deathParticles->isPlaying());
  EXPECT_TRUE(turret->deathParticles->isPlaying());
  EXPECT_FALSE(v->explosionAction.TrueDone());
  Ref<GameObject> wreck(v->gameObject()), loose(debris), turretWreck(turret->gameObject());
  // Subtracting the time already run puts this check 23.9 s after the death; the next 0.2 s
  // crosses the 24 s mark.
  RunFor(23.9f - (Time::time() - died), 0.1f);
  EXPECT_TRUE(wreck);
  RunFor(0.2f);
  EXPECT_FALSE(wreck);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(turretWreck);
}

TEST_F(VehicleDamage, RepairReportsWhetherItWasNeededAndADeadWreckIsRepairedOnlyWhenAllowed) {
  CountingVehicle* v = Counting();
  EXPECT_FALSE(v->Repair(10));  // at full health
  v->Damage(nullptr, 700);
  EXPECT_TRUE(v->smokeParticles->isPlaying());
  EXPECT_TRUE(v->Repair(100));
  EXPECT_FLOAT_EQ(v->health, 400);
  EXPECT_TRUE(v->smokeParticles->isPlaying());
  EXPECT_TRUE(v->Repair(5000));
  EXPECT_FLOAT_EQ(v->health, 1000);
  EXPECT_FALSE(v->smokeParticles->isPlaying());
  v->Damage(nullptr, 5000);
  ASSERT_TRUE(v->dead);
  // Repair after death needs canBeRepairedAfterDeath, which is not set here; the call reports
  // false and leaves the health at 0.
  EXPECT_FALSE(v->Repair(1000));
  EXPECT_FLOAT_EQ(v->health, 0);
}

TEST_F(VehicleDamage, ARepairOfAnEmptyVehicleStartsItsWearAfresh) {
  Vehicle* car = SpawnCar();
  Actor* bot = LightSoldier(0, Vector3(3, 0, 0));
  ASSERT_TRUE(bot->EnterVehicle(car));
  bot->LeaveSeat(false);
  // 40 of the 50 s pass before the repair. If the repair did not restart the count, wear would set
  // in 10 s after it, well inside the 49.8 s that follow.
  RunFor(40.0f, 0.1f);
  car->Damage(nullptr, 100);
  car->Repair(50);
  RunFor(49.8f, 0.1f);
  EXPECT_FLOAT_EQ(car->health, 950);  // no wear yet: the 50 s count began at the repair
  RunFor(0.4f, 0.1f);
  // One round of wear costs 70: 950 - 70 = 880.
  EXPECT_FLOAT_EQ(car->health, 880);
}

TEST_F(VehicleDamage, ARevivedVehicleOutlivesTheCleanupOfItsDeathAndIsRegisteredAgain) {
  Vehicle* car = SpawnCar();
  car->canBeRepairedAfterDeath = true;
  Step();
  ASSERT_EQ(registry->vehicles.size(), 1u);
  car->Damage(nullptr, 5000);
  ASSERT_TRUE(car->dead);
  EXPECT_TRUE(registry->vehicles.empty());
  RunFor(1.0f);
  EXPECT_TRUE(car->Repair(400));
  EXPECT_TRUE(car->dead);  // below half: still a wreck
  // 400 + 200 = 600 passes half of 1000, and that is when the wreck comes back to life.
  EXPECT_TRUE(car->Repair(200));
  EXPECT_FALSE(car->dead);
  for (const Ref<Seat>& s : car->seats) EXPECT_TRUE(s->gameObject()->activeSelf());
  ASSERT_EQ(registry->vehicles.size(), 1u);
  EXPECT_EQ(registry->vehicles[0].get(), car);
  Ref<Vehicle> alive(car);
  // 30 s goes past the point where the wreck would have been removed, so the revival must have
  // cancelled that.
  RunFor(30.0f, 0.1f);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(alive->dead);
  // Entering works again.
  EXPECT_TRUE(LightSoldier(0, Vector3(3, 0, 0))->EnterVehicle(car));
}

TEST_F(VehicleDamage, CountermeasuresCoolDownStayActiveForTheirTimeAndBreakALock) {
  Vehicle* v = MakeVehicle(1);
  v->countermeasuresCooldown = 20.0f;
  v->countermeasuresActiveTime = 3.0f;
  EXPECT_TRUE(v->CountermeasuresAreReady());
  EXPECT_FALSE(v->IsBeingLocked());
  v->MarkAsBeingLocked();
  EXPECT_TRUE(v->IsBeingLocked());
  RunFor(1.9f);
  EXPECT_TRUE(v->IsBeingLocked());
  // A lock mark holds for about 2 s: still there after 1.9, gone after 2.1.
  RunFor(0.2f);
  EXPECT_FALSE(v->IsBeingLocked());
  v->hasCountermeasures = true;
  v->MarkAsBeingLocked();
  v->FireCountermeasures();
  // No time has passed since the mark, so it is the firing that ends the lock.
  EXPECT_FALSE(v->IsBeingLocked());
  EXPECT_FALSE(v->CountermeasuresAreReady());
  EXPECT_TRUE(v->CountermeasuresAreActive());
  RunFor(3.1f);
  EXPECT_FALSE(v->CountermeasuresAreActive());
  // Both timers start at the firing. 3.1 + 16.8 = 19.9 s is just short of the 20 s cooldown, and
  // the last 0.2 s passes it; if the cooldown began after the active time, it would end at 23 s.
  RunFor(16.8f);
  EXPECT_FALSE(v->CountermeasuresAreReady());
  RunFor(0.2f);
  EXPECT_TRUE(v->CountermeasuresAreReady());
}

}  // namespace
}  // namespace fp::test
