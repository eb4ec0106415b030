// Shots in flight: hit masks, hitscan against ballistic flight, the hit order (own team, close
// range, own hit zones and vehicle, vehicle push), the fly-by, pools and exploding copies.
#include <gtest/gtest.h>

#include <cstring>
#include <typeindex>

#include "core/game_info_container.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "weapons/explode_on_activate.h"
#include "weapons/exploding_projectile.h"
#include "weapons/projectile_fixture.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

// Fires shots into small built scenes and checks what they leave behind: recorded hits, decals,
// vehicle damage and push, fly-by calls, blasts, and whether the copy went back to its pool. A
// copy comes from the pool manager, gets its source and any changed fields, and is then set going
// by StartTravelling; Launch does this in one call, and tests that must change fields before the
// start spell it out. Step then advances the scene by 0.02 s a frame, so distances turn into step
// counts: 300 m/s is 6 m a step, 100 m/s is 2 m. Copies are reused within a test, so a pointer to
// an ended shot may later be a new shot.
constexpr int Bit(int layer) { return 1 << layer; }

// The expected masks are built from bare layer numbers instead of the projectile's own constants,
// so a changed constant shows up here. The variants take bits away from the base and add none: 21
// for penetrating, 18 for the first-person model, and both for the last.
TEST(ProjectileMasks, EachMaskLeavesOutItsLayers) {
  const int base = ~(Bit(2) | Bit(9) | Bit(11) | Bit(15) | Bit(22) | Bit(23));
  EXPECT_EQ(Projectile::HIT_MASK, base);
  EXPECT_EQ(Projectile::HIT_MASK_PENETRATING, base & ~Bit(21));
  EXPECT_EQ(Projectile::HIT_MASK_NO_FIRST_PERSON_MODEL_COLLISION, base & ~Bit(18));
  EXPECT_EQ(Projectile::HIT_MASK_PENETRATING_NO_FIRST_PERSON_MODEL_COLLISION, base & ~Bit(18) & ~Bit(21));
}

// Two independent choices make four masks: penetration drops one layer, and a shooter that is not
// AI drops another. A shot without a source gets the same mask as the player's, yet counts as
// fired by neither, so the mask can't be worked out from firedByPlayer alone.
TEST_F(ProjectileTest, LaunchChoosesTheMaskByShooterAndPenetration) {
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(50, 0, 0));
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(-50, 0, 0));
  ASSERT_TRUE(bot->aiControlled);
  ASSERT_FALSE(player->aiControlled);
  struct Case {
    Actor* shooter;
    bool passThrough;
    int mask;
  };
  const Case cases[] = {
      {bot, true, Projectile::HIT_MASK_PENETRATING},
      {bot, false, Projectile::HIT_MASK},
      {player, true, Projectile::HIT_MASK_PENETRATING_NO_FIRST_PERSON_MODEL_COLLISION},
      {player, false, Projectile::HIT_MASK_NO_FIRST_PERSON_MODEL_COLLISION},
      {nullptr, true, Projectile::HIT_MASK_PENETRATING_NO_FIRST_PERSON_MODEL_COLLISION},
  };
  for (const Case& c : cases) {
    Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Slug"), Vector3(0, 50, 0),
                                                                 Quaternion::identity());
    // Source and penetration have to be in place before StartTravelling, because the mask and the
    // two firedBy flags are checked straight after it, with no frame in between.
    p->source = c.shooter;
    p->configuration.passThroughPenetrateLayer = c.passThrough;
    p->StartTravelling();
    EXPECT_EQ(p->hitMask, c.mask);
    EXPECT_EQ(p->firedByAI, c.shooter == bot);
    EXPECT_EQ(p->firedByPlayer, c.shooter == player);
    // Ends the flight by hand and returns the copy, so the next case starts from a copy with its
    // template values restored.
    p->Cleanup(false);
  }
}

// The two kinds differ in when the hit arrives. The bullet crosses 20 m and is back in its pool
// within one frame, while the slug is still in flight after its first frame and needs several more
// to reach its target.
TEST_F(ProjectileTest, HitscanSettlesOnItsFirstFrameBallisticFliesOverFrames) {
  FlatGround(-5.0f);
  RecordingHurtable* near = Target(Vector3(0, 1, 20), 1);
  Projectile* bullet = Launch("Test Bullet", Vector3(0, 1, 0), Vector3::forward());
  Step();
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_FLOAT_EQ(near->hits[0].health, 40.0f);  // the drop-off curve read at 0
  EXPECT_FLOAT_EQ(near->hits[0].balance, 10.0f);
  EXPECT_FALSE(bullet->InFlight());
  EXPECT_TRUE(bullet->isPooled);

  // Five metres to the side, so the slug's line misses the first target, whose box reaches only
  // 0.5 m from the axis. The near face is at 59.5 m: one step of 300 * 0.02 = 6 m leaves it far
  // off, and thirteen steps allow for 78 m.
  RecordingHurtable* far = Target(Vector3(5, 1, 60), 1);
  Projectile* slug = Launch("Test Slug", Vector3(5, 1, 0), Vector3::forward());
  Step();
  EXPECT_TRUE(far->hits.empty());
  EXPECT_TRUE(slug->InFlight());
  EXPECT_NEAR(slug->travelDistance, 6.0f, 1e-3f);
  Step(12);
  ASSERT_EQ(far->hits.size(), 1u);
  EXPECT_FALSE(slug->InFlight());
}

// A shot left under a moved and turned object still launches along its world facing, steps in
// world space and hits what lies on that line; at the root it does the same.
TEST_F(ProjectileTest, AShotFliesFromItsWorldPoseAtTheRootAndUnderAMovedParent) {
  RecordingHurtable* target = Target(Vector3(10, 1, 30), 1);
  GameObject* carrier = GameObject::Create("Carrier");
  // The quarter turn makes a mix-up of local and world space visible: a velocity or step taken in
  // the carrier's space would run along the world's x axis instead of z.
  carrier->transform()->SetPositionAndRotation(Vector3(-40, 3, 7), Quaternion::Euler(0, 90, 0));
  for (const bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under a parent" : "at the root");
    // Both passes share one target, so the first pass's hit has to be cleared for the count of one
    // to hold in the second.
    target->hits.clear();
    Projectile* slug = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Slug"),
                                                                    Vector3(10, 1, 0), Quaternion::identity());
    ASSERT_NE(slug, nullptr);
    // The true keeps the world pose while the parent changes, so the shot still starts at (10, 1,
    // 0) facing along z, though its local pose is now quite different.
    if (parented) slug->transform()->SetParent(carrier->transform(), true);
    slug->StartTravelling();
    EXPECT_NEAR(Vector3::Distance(slug->velocity, Vector3(0, 0, 300)), 0.0f, 1e-3f);
    Step();
    const Vector3 at = slug->transform()->position();
    EXPECT_NEAR(Vector3::Distance(at, Vector3(10, 1, 6)), 0.0f, 1e-3f);
    Step(10);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_FALSE(slug->InFlight());
  }
}

TEST_F(ProjectileTest, HitscanMissAndBallisticExpiryEndWithoutEffect) {
  Projectile* bullet = Launch("Test Bullet", Vector3(0, 1, 0), Vector3::forward());
  Step();
  EXPECT_TRUE(bullet->isPooled);
  EXPECT_EQ(decals->decals, 0);
  Projectile* slug = Launch("Test Slug", Vector3(0, 100, 0), Vector3::up());
  Step(140);  // 2.8 s of a 3 s lifetime
  EXPECT_TRUE(slug->InFlight());
  // Brings the total to 152 steps, 3.04 s, just past the lifetime. The two checks bracket the
  // expiry between 2.8 s and 3.04 s.
  Step(12);
  EXPECT_FALSE(slug->InFlight());
  EXPECT_TRUE(slug->isPooled);
}

// A falling shot ends every step at the step's end, looking along the step, bit for bit the pose
// a transform takes from the step itself (its end and LookRotation of it); the step whose sweep
// meets the wall ends the flight where the step before left it, with the wall's decal and no hit
// on the target behind.
TEST_F(ProjectileTest, EachStepEndsAtTheStepsEndLookingAlongItUntilTheWall) {
  // Compares raw bytes, with no tolerance: even 0 and -0 count as different. Both arguments must
  // be of the same type, since the size is taken from the first.
  const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Wall(40.0f);
  RecordingHurtable* behind = Target(Vector3(1, 5, 45), 1);
  Projectile* slug = Launch("Test Slug", Vector3(0.5f, 1, 0), Vector3(0.05f, 0.2f, 1));
  ASSERT_NE(slug, nullptr);
  slug->configuration.gravityMultiplier = 1.0f;  // it falls, so every step turns it a little
  Transform* expected = GameObject::Create("Expected")->transform();
  int steps = 0;
  // The cap of 20 steps keeps a shot that never meets the wall from looping without end; the step
  // count checked below then fails instead.
  while (slug->InFlight() && steps < 20) {
    // Local values are compared, which match the world pose built below only while the shot and
    // the expected object both sit at the root.
    const Vector3 from = slug->transform()->localPosition();
    const Quaternion facing = slug->transform()->localRotation();
    Step();
    ++steps;
    SCOPED_TRACE(::testing::Message() << "step " << steps);
    if (!slug->InFlight()) {
      // The last step must not move or turn the shot, not even to the point of impact: its pose
      // stays exactly as the step before left it, also once the flight is over.
      EXPECT_TRUE(same(slug->transform()->localPosition(), from));
      EXPECT_TRUE(same(slug->transform()->localRotation(), facing));
      break;
    }
    // The velocity is read after the step, so the check also fixes the order inside it: gravity
    // changes the velocity first, and the shot then moves by the new value. Moving first would
    // leave it off by one step's fall.
    const Vector3 delta = slug->velocity * Time::deltaTime();
    expected->SetPositionAndRotation(from + delta, Quaternion::LookRotation(delta));
    EXPECT_TRUE(same(slug->transform()->localPosition(), expected->localPosition()));
    EXPECT_TRUE(same(slug->transform()->localRotation(), expected->localRotation()));
  }
  // The direction is about 1.021 long before it is normalised, so the shot gains about 5.88 m of
  // depth a step. The fifth sweep starts near 23.5 m and ends near 35.3 m, short of the wall's
  // face at 39.9 m; the sixth starts near 29.4 m and reaches about 41.1 m.
  EXPECT_EQ(steps, 6);  // near 6 m a step, sweeping twice that: the sixth sweep, from 29 m, meets the wall
  EXPECT_FALSE(slug->InFlight());
  EXPECT_EQ(decals->decals, 1);
  EXPECT_TRUE(behind->hits.empty());
}

// Both kinds of flight must end at the wall in the same way. The decal count runs on across the
// two shots, so it goes from 1 to 2, and the target 10 m behind the wall shows if either got
// through.
TEST_F(ProjectileTest, WallHitLeavesADecalAndStops) {
  Wall(30.0f);
  RecordingHurtable* behind = Target(Vector3(0, 1, 40), 1);
  Launch("Test Bullet", Vector3(0, 1, 0), Vector3::forward());
  Step();
  EXPECT_EQ(decals->decals, 1);
  Projectile* slug = Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward());
  Step(10);
  EXPECT_FALSE(slug->InFlight());
  EXPECT_EQ(decals->decals, 2);
  EXPECT_TRUE(behind->hits.empty());
}

TEST_F(ProjectileTest, AiShotPassesItsOwnTeamWithinOneHundredMetres) {
  // The bot stands 30 m off the line of fire and serves only as the shot's source: its team and
  // its being AI are what matter here.
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(30, 0, 0));
  RecordingHurtable* friendNear = Target(Vector3(0, 1, 20), bot->team);
  // Teams are 0 and 1, so 1 minus the bot's team is the other side.
  RecordingHurtable* enemy = Target(Vector3(0, 1, 40), 1 - bot->team);
  Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward(), bot);
  Step(15);
  EXPECT_TRUE(friendNear->hits.empty());
  EXPECT_EQ(enemy->hits.size(), 1u);

  // Past 100 m the same teammate is hit.
  Projectile* late = Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward(), bot);
  // Raising the distance count by hand stands for a shot fired from far away, so the teammate 20 m
  // ahead is met with over 150 m on the count. It now stops the shot, which is why the enemy's
  // count stays at one.
  late->travelDistance = 150.0f;
  Step(15);
  EXPECT_EQ(friendNear->hits.size(), 1u);
  EXPECT_EQ(enemy->hits.size(), 1u);
}

TEST_F(ProjectileTest, AShotPassingATeammateStillStopsAtTheWallJustBehindIt) {
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(30, 0, 0));
  // Both on the second 6 m step (the first is within the AI's close range).
  RecordingHurtable* mate = Target(Vector3(0, 1, 15), bot->team);
  // The wall's face is at 16.1 m, right behind the teammate's box, which ends at 15.5 m. The
  // second sweep, from 6 m to 18 m, holds both, so letting the teammate pass must not drop the
  // rest of that sweep's hits, or the shot would go on to the target at 25 m.
  Wall(16.2f);
  RecordingHurtable* beyond = Target(Vector3(0, 1, 25), 1 - bot->team);
  Projectile* slug = Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward(), bot);
  Step(10);
  EXPECT_TRUE(mate->hits.empty());
  EXPECT_TRUE(beyond->hits.empty());
  EXPECT_FALSE(slug->InFlight());
  EXPECT_EQ(decals->decals, 1);
}

TEST_F(ProjectileTest, APiercingShotTakesItsHitOnWhatLiesUpToFiveMetresBehind) {
  struct Case {
    float behindAt;  // metres past the pierced panel
    bool reaches;
  };
  const Case cases[] = {{3.0f, true}, {7.0f, false}};
  float x = 0.0f;
  for (const Case& c : cases) {
    BoxCollider* panel = StaticBoxCollider(Vector3(x, 1, 10), Vector3(2, 2, 0.2f), 0, "panel");
    // The tag on the hit object marks it as something a piercing shot can go through; the shot
    // needs its own piercing flag as well, set below before the launch.
    panel->gameObject()->SetTag("Piercable");
    // The panel's back is at 10.1 m and the target is 1 m deep, so 10.6 + behindAt puts its near
    // face exactly behindAt past the panel: at 13.1 m for 3, within the five metres, and at 17.1 m
    // for 7, beyond them.
    RecordingHurtable* behind = Target(Vector3(x, 1, 10.6f + c.behindAt), 1);
    Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Bullet"), Vector3(x, 1, 0),
                                                                 Quaternion::identity());
    p->configuration.piercing = true;
    p->StartTravelling();
    Step();
    EXPECT_EQ(behind->hits.size(), c.reaches ? 1u : 0u) << c.behindAt;
    // The panel's collider must still be switched on once the shot is done, or later shots would
    // fly through the panel.
    EXPECT_TRUE(panel->enabled());
    // Each case gets a lane of its own, 10 m further along, so the panel and target left from the
    // last case are out of the way.
    x += 10.0f;
  }
  EXPECT_EQ(decals->decals, 2);  // both leave a hole in the panel they met first
}

TEST_F(ProjectileTest, AProjectilePlacedWithoutAWeaponLaunchesItselfOnItsFirstFrame) {
  // Made with Instantiate, past the pool manager, so nothing sets the pool id or calls
  // StartTravelling for it. An id of 0 means that no pool owns the copy.
  GameObject* placed = Instantiate(TemplateLibrary::Find("Test Slug"), Vector3(0, 50, 0), Quaternion::identity());
  Projectile* p = placed->GetComponent<Projectile>();
  EXPECT_FALSE(p->InFlight());
  Step();
  EXPECT_TRUE(p->InFlight());
  EXPECT_EQ(p->prefabInstanceId, 0);
  // The raw pointer can't be used to ask whether the object is gone; the Ref can, as it tests
  // false once its object has been destroyed.
  Ref<GameObject> placedRef(placed);
  Step(200);  // past its 3 s: no pool owns it, so it is destroyed
  EXPECT_FALSE(placedRef);
}

// At very short range an AI's ballistic shot deals its hit and flies on instead of stopping, so
// one slug hits both targets: the first with its near face at 0.5 m, the second at 19.5 m, where
// the normal rules apply again and end the flight.
TEST_F(ProjectileTest, AiShotWithinOneAndAHalfMetresStuttersOn) {
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(30, 0, 0));
  RecordingHurtable* close = Target(Vector3(0, 1, 1.0f), 1 - bot->team);
  RecordingHurtable* behind = Target(Vector3(0, 1, 20), 1 - bot->team);
  Projectile* slug = Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward(), bot);
  Step(10);
  EXPECT_EQ(close->hits.size(), 1u);
  EXPECT_EQ(behind->hits.size(), 1u);
  EXPECT_FALSE(slug->InFlight());

  // A hitscan shot of the AI never flies: the hit is dealt and the shot simply ends, no decal.
  Wall(10.0f);
  // At x = 5 the bullet passes beside both targets and meets the wall, which reaches 10 m to each
  // side. The same template fired without a source leaves a decal on such a wall; here the AI
  // shooter makes the difference.
  Projectile* bullet = Launch("Test Bullet", Vector3(5, 1, 0), Vector3::forward(), bot);
  Step();
  EXPECT_FALSE(bullet->InFlight());
  EXPECT_EQ(decals->decals, 0);
}

TEST_F(ProjectileTest, ShotsNeverHitTheirShootersOwnHitZonesOrVehicle) {
  Actor* shooter = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
  FlatGround();
  Step();
  const float health = shooter->health;
  // The hits on this target are counted across all three shots: the first two must add one each,
  // and the last must add none.
  RecordingHurtable* target = Target(Vector3(0, 1.2f, 20), 1);
  // From behind the shooter, straight through its own body.
  Launch("Test Bullet", Vector3(0, 1.2f, -2), Vector3::forward(), shooter);
  Step();
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(shooter->health, health);

  // Seated in a vehicle whose hull lies between it and the target.
  GameObject* hull = StaticBoxCollider(Vector3(0, 1.2f, 10), Vector3(4, 4, 1), Projectile::VEHICLE_LAYER, "hull")->gameObject();
  hull->AddComponent<Vehicle>();
  GameObject* seatObject = GameObject::Create("seat");
  // Hanging the seat under the hull's object ties it to the Vehicle there, so a shooter with this
  // seat counts as riding in that vehicle.
  seatObject->transform()->SetParent(hull->transform(), true);
  shooter->seat = seatObject->AddComponent<Seat>();
  Launch("Test Bullet", Vector3(0, 1.2f, 5), Vector3::forward(), shooter);
  Step();
  EXPECT_EQ(target->hits.size(), 2u);
  // Same shooter, same launch point, same hull: only the seat is gone. That shows the second shot
  // passed because of the seat and not because of who fired it.
  shooter->seat.reset();
  Launch("Test Bullet", Vector3(0, 1.2f, 5), Vector3::forward(), shooter);
  Step();
  EXPECT_EQ(target->hits.size(), 2u);  // an outsider's shot stops at the hull
}

TEST_F(ProjectileTest, ABotsShotAtThePlayerHitsTheBodyNotItsMovementCapsule) {
  FlatGround();
  // Turned by 180 degrees to face the bot. The shot starts at z = 1, in front of the bot, and runs
  // straight at the player 9 m away.
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 10), 180.0f);
  Actor* bot = SpawnSoldier("Soldier Vorn", Vector3(0, 0, 0));
  Step(2);
  const float health = player->health;
  // Along the body's middle, where the capsule is wider than the hit zones.
  Launch("Test Bullet", Vector3(0, 1.2f, 1), Vector3::forward(), bot);
  Step();
  // Only a drop is checked, not its size, since what matters is that the shot reached the body at
  // all. Had the movement capsule stopped it, health would be unchanged.
  EXPECT_LT(player->health, health);
}

TEST_F(ProjectileTest, HeroArmourLetsAiAndSourcelessShotsThroughButNotThePlayers) {
  FlatGround();
  Actor* hero = SpawnSoldier("Player Soldier Vorn", Vector3(0, 0, 20));
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(30, 0, 0));
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(-30, 0, 0));
  Step();
  hero->hasHeroArmor = true;
  hero->heroArmorAction.Start();
  // Stands 20 m behind the hero and counts the shots that came through. It is on the hero's team,
  // but with the distance count raised past 100 m the own-team rule can't let an AI shot skip it.
  RecordingHurtable* behind = Target(Vector3(0, 1.2f, 40), hero->team);
  struct Case {
    Actor* shooter;
    bool passes;
  };
  const Case cases[] = {{bot, true}, {nullptr, true}, {player, false}};
  // A running total, since the hits are not cleared between cases: 1 after the bot's shot, 2 after
  // the sourceless one, and still 2 after the player's, which the hero stops.
  size_t reached = 0;
  for (const Case& c : cases) {
    Projectile* p = Launch("Test Slug", Vector3(0, 1.2f, 8), Vector3::forward(), c.shooter);
    p->travelDistance = 120.0f;  // past the AI's own-team and close-range rules
    Step(10);
    if (c.passes) ++reached;
    EXPECT_EQ(behind->hits.size(), reached) << (c.shooter ? c.shooter->name() : "no source");
  }
}

// A vehicle that can say whether it is manned and records its damage.
class TestVehicle : public Vehicle {
 public:
  bool AnySeatsTaken() const override { return manned; }
  // Adds the damage up without calling the base class, so the vehicle's health is left alone, and
  // a shot that dealt its damage twice would show as a doubled sum.
  void Damage(Actor*, float damage) override { damageTaken += damage; }
  bool manned = false;
  float damageTaken = 0.0f;
};

// A vehicle takes damage only from shots of at least its own armour class, and the amount is
// scaled by a factor for the shot's class. Of the bullet's 40, small arms deal 40 * 0.05 = 2 and
// heavy arms the full 40. A shot below the class deals nothing but is still used up by the hull.
TEST_F(ProjectileTest, AShotDamagesAVehicleOnlyFromItsArmourClassOnThroughTheClasssFactor) {
  struct Case {
    ArmorRating shot, damagedBy;
    float damage;
  };
  const Case cases[] = {{ArmorRating::SmallArms, ArmorRating::HeavyArms, 0.0f},
                        {ArmorRating::SmallArms, ArmorRating::SmallArms, 2.0f},
                        {ArmorRating::HeavyArms, ArmorRating::HeavyArms, 40.0f},
                        {ArmorRating::HeavyArms, ArmorRating::AntiTank, 0.0f}};
  float x = 0.0f;
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("car");
    go->SetLayer(Projectile::VEHICLE_LAYER);
    go->transform()->SetPosition(Vector3(x, 1, 20));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    auto* car = go->AddComponent<Vehicle>();
    car->armorDamagedBy = c.damagedBy;
    RecordingHurtable* behind = Target(Vector3(x, 1, 30), 1);
    Step();
    Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Bullet"), Vector3(x, 1, 0),
                                                                 Quaternion::identity());
    // The template leaves the shot's class at small arms, so the case's class is written to the
    // copy before it starts.
    p->armorDamage = c.shot;
    p->StartTravelling();
    Step();
    // A new vehicle has 1000 health: it ends at 998 after accepted small arms, at 960 after heavy
    // arms, and stays at 1000 when the shot is refused.
    EXPECT_FLOAT_EQ(car->health, 1000.0f - c.damage) << x;
    EXPECT_TRUE(behind->hits.empty()) << "a refused shot still stops on the vehicle";
    x += 10.0f;
  }
}

TEST_F(ProjectileTest, VehiclePushStartsAboveThreeHundred) {
  struct Case {
    float impactForce;
    bool manned;
    float push;
  };
  // The push is the force above 300: 800 leaves 500, and a manned vehicle takes a fifth of that,
  // 100. The 200 case guards the lower side, where 200 - 300 would otherwise pull the vehicle back
  // towards the shooter.
  const Case cases[] = {{300, false, 0}, {200, true, 0}, {800, false, 500}, {800, true, 100}};
  float x = 0.0f;
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("car");
    go->SetLayer(Projectile::VEHICLE_LAYER);
    go->transform()->SetPosition(Vector3(x, 1, 20));
    go->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(100.0f);
    // Without gravity, and with no ground in the scene, the car stays in the line of fire until
    // the shot comes.
    body->SetUseGravity(false);
    auto* car = go->AddComponent<TestVehicle>();
    car->manned = c.manned;
    car->armorDamagedBy = ArmorRating::SmallArms;
    Step();
    Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Bullet"), Vector3(x, 1, 0),
                                                                 Quaternion::identity());
    p->configuration.impactForce = c.impactForce;
    p->StartTravelling();
    Step();
    // The push acts as an impulse, so the speed gained is push over mass with no time step in it:
    // 500 / 100 kg = 5 m/s, or 1 m/s when manned. As a force over one 0.02 s frame it would be
    // only 0.1 m/s.
    EXPECT_NEAR(body->velocity().z, c.push / 100.0f, 1e-3f) << c.impactForce << " manned " << c.manned;
    // 40 damage of small arms, through the default small-arms factor 0.05.
    EXPECT_FLOAT_EQ(car->damageTaken, 2.0f);
    x += 10.0f;
  }
}

// Records the fly-by sounds the player hears.
class RecordingPlayerController : public FpsActorController {
 public:
  // Stores the call in place of the base class's handling, so the tests can count the fly-bys and
  // read where and at what pitch they came.
  void BulletFlyby(const Vector3& point, float pitch) override { flybys.push_back({point, pitch}); }
  struct Flyby {
    Vector3 point;
    float pitch;
  };
  std::vector<Flyby> flybys;
};

TEST_F(ProjectileTest, FlybyPlaysOnceWhenAShotPassesThePlayer) {
  FlatGround();
  Actor* player = SpawnSoldier("Player Soldier Vorn", Vector3(4, 0, 60));
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(-30, 0, 0));
  // Names the soldier whose position the shot is measured against. The controller that hears the
  // sound sits on an object of its own, so its position plays no part in the expected point.
  registry->player = player;
  auto* listener = GameObject::Create("listener")->AddComponent<RecordingPlayerController>();
  Step();
  Projectile* p = ProjectilePoolManager::InstantiateProjectile(TemplateLibrary::Find("Test Slug"), Vector3(0, 1, 0),
                                                               Quaternion::identity());
  p->configuration.makesFlybySound = true;
  p->configuration.flybyPitch = 2.0f;
  p->source = bot;
  p->StartTravelling();
  // Forty steps are 240 m, far past the player at 60 m, so a sound repeated on later steps would
  // be counted too.
  Step(40);
  ASSERT_EQ(listener->flybys.size(), 1u);
  EXPECT_NEAR(listener->flybys[0].point.x, 0.0f, 1e-3f);
  // The sound belongs at the point of the shot's line nearest the player, level with it in z and
  // on the line in x, not at the player's position or at the end of a 6 m step.
  EXPECT_NEAR(listener->flybys[0].point.z, player->Position().z, 0.05f);
  // The pitch may vary, but by no more than a tenth below the configured 2.0.
  EXPECT_GE(listener->flybys[0].pitch, 1.8f);
  EXPECT_LE(listener->flybys[0].pitch, 2.0f);

  // The player's own shots make no fly-by, nor do shots passing beyond 15 m.
  Projectile* own = Launch("Test Slug", Vector3(0, 1, 0), Vector3::forward(), player);
  own->configuration.makesFlybySound = true;
  // At x = 30 this shot stays 26 m from the player at x = 4, out of range. The player's own shot
  // passes within about 4 m, so there it is the shooter that rules the sound out.
  Projectile* wide = Launch("Test Slug", Vector3(30, 1, 0), Vector3::forward(), bot);
  wide->configuration.makesFlybySound = true;
  Step(40);
  EXPECT_EQ(listener->flybys.size(), 1u);
}

// ---- Pools ------------------------------------------------------------------------------------------

TEST_F(ProjectileTest, PoolIsMadeOnTheFirstShotAndGrowsOnDemand) {
  // Pools are keyed by the template's instance id, and each copy carries that id so it can find
  // its way back.
  const int id = TemplateId("Test Slug");
  EXPECT_FALSE(ProjectilePoolManager::HasPool(id));
  Projectile* first = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  ASSERT_TRUE(ProjectilePoolManager::HasPool(id));
  ProjectilePool* pool = ProjectilePoolManager::PoolOf(id);
  // The pool lists only copies waiting for use. The first shot's copy was made for it and is in
  // flight, so the list is empty though the pool exists.
  EXPECT_TRUE(pool->pooled.empty());
  EXPECT_EQ(first->prefabInstanceId, id);
  Projectile* second = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  EXPECT_NE(first, second);
  first->Cleanup(false);
  second->Cleanup(false);
  EXPECT_EQ(pool->pooled.size(), 2u);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // The copy returned last is handed out first.
  EXPECT_EQ(Launch("Test Slug", Vector3(0, 50, 0), Vector3::up()), second);

  // A new match drops every pool: the next shot makes a new one.
  ProjectilePoolManager::InitializePools(GameInfoContainer());
  EXPECT_FALSE(ProjectilePoolManager::HasPool(id));
}

TEST_F(ProjectileTest, ACopyReturnedTwiceIsPooledOnce) {
  Projectile* p = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  p->Cleanup(false);
  // The second return has to do nothing. If the copy were listed twice, the two launches below
  // would both be handed the same object, and one shot would overwrite the other in mid-flight.
  p->Cleanup(false);
  ProjectilePool* pool = ProjectilePoolManager::PoolOf(TemplateId("Test Slug"));
  EXPECT_EQ(pool->pooled.size(), 1u);
  Projectile* a = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  Projectile* b = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  EXPECT_NE(a, b);
}

// Weapons write to the copy they fire, so a reused copy must get back its template's values, in
// the configuration as well as in its own fields, before it starts again.
TEST_F(ProjectileTest, ValuesChangedOnAPooledCopyDoNotLeakIntoItsNextFlight) {
  Projectile* p = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  p->configuration.damage = 999.0f;
  p->configuration.speed = 5.0f;
  p->armorDamage = ArmorRating::AntiTank;
  p->performInfantryInitialMuzzleTravel = true;
  p->travelDistance = 42.0f;
  p->Cleanup(false);
  Projectile* again = Launch("Test Slug", Vector3(0, 50, 0), Vector3::up());
  // Without the same copy coming back the checks below would prove nothing, as a fresh one has the
  // template's values anyway.
  ASSERT_EQ(again, p);
  EXPECT_FLOAT_EQ(again->configuration.damage, 40.0f);
  EXPECT_FLOAT_EQ(again->configuration.speed, 300.0f);
  EXPECT_EQ(again->armorDamage, ArmorRating::SmallArms);
  EXPECT_FALSE(again->performInfantryInitialMuzzleTravel);
  EXPECT_FLOAT_EQ(again->travelDistance, 0.0f);
  // Shows that the speed was restored before the launch used it: with the leaked value the
  // velocity would be 5.
  EXPECT_NEAR(again->velocity.y, 300.0f, 1e-3f);
}

// Adds nothing; it exists so that its exact type is not ExplodingProjectile, though it is one by
// inheritance.
class DerivedExplosive : public ExplodingProjectile {};
class OtherKind : public Projectile {};

// Pooling goes by the exact type, not by inheritance, so a subclass is refused even when it adds
// nothing. An exploding projectile is also refused once it has an object to show on explosion. No
// projectile at all gives false as well.
TEST_F(ProjectileTest, OnlyThePlainKindsArePooled) {
  GameObject* go = GameObject::Create("kinds");
  EXPECT_FALSE(ProjectilePoolManager::IsPoolable(nullptr));
  EXPECT_TRUE(ProjectilePoolManager::IsPoolable(go->AddComponent<Projectile>()));
  auto* exploding = GameObject::Create("boom")->AddComponent<ExplodingProjectile>();
  EXPECT_TRUE(ProjectilePoolManager::IsPoolable(exploding));
  exploding->activateOnExplosion = GameObject::Create("shown");
  EXPECT_FALSE(ProjectilePoolManager::IsPoolable(exploding));
  EXPECT_FALSE(ProjectilePoolManager::IsPoolable(GameObject::Create("d")->AddComponent<DerivedExplosive>()));
  EXPECT_FALSE(ProjectilePoolManager::IsPoolable(GameObject::Create("o")->AddComponent<OtherKind>()));

  // An unpooled template is copied for each shot and destroyed when its flight ends.
  GameObject* grenade = GameObject::Create("Grenade Template");
  grenade->AddComponent<OtherKind>()->ballistSimulation = true;
  // Switched off, the template itself takes no part in the scene and serves only to be copied.
  grenade->SetActive(false);
  Projectile* p = ProjectilePoolManager::InstantiateProjectile(grenade, Vector3(0, 50, 0), Quaternion::identity());
  EXPECT_EQ(p->prefabInstanceId, 0);
  EXPECT_FALSE(ProjectilePoolManager::HasPool(grenade->GetInstanceID()));
  p->Cleanup(false);
  // Destruction is put off: the object is only marked here, which is why the copy can still be
  // asked right after Cleanup.
  EXPECT_TRUE(p->gameObject()->IsPendingDestroy());
}

// ---- Exploding projectiles ------------------------------------------------------------------------

struct Blast {
  // Null when nobody fired the blast, as with ExplodeOnActivate.
  Actor* source;
  Vector3 point;
};

class ExplodingProjectileTest : public ProjectileTest {
 protected:
  void SetUp() override {
    // Has to come first, because it creates the registry that the listener is added to.
    ProjectileTest::SetUp();
    registry->OnExplosion.AddListener([this](Actor* source, const Vector3& point,
                                             const ExplodingProjectile::ExplosionConfiguration&,
                                             ArmorRating) { blasts.push_back({source, point}); });
  }
  std::vector<Blast> blasts;
};

TEST_F(ExplodingProjectileTest, AHitBlastsOffTheSurfaceAndTheCopyReturnsThirteenSecondsLater) {
  Wall(20.0f);
  auto* rocket = static_cast<ExplodingProjectile*>(Launch("Test Rocket", Vector3(0, 1, 0), Vector3::forward()));
  ASSERT_NE(rocket, nullptr);
  // Held across the whole test: the copy is reused, not rebuilt, so the same renderer can be
  // checked after the second launch.
  Renderer* body = rocket->renderers[0].get();
  EXPECT_TRUE(body->enabled());
  Step(12);
  ASSERT_EQ(blasts.size(), 1u);
  // The wall's face is at 19.9 m and its normal points back at the shooter, so the blast lies in
  // front of the wall by the offset, not on it or inside it.
  EXPECT_NEAR(blasts[0].point.z, 19.9f - ExplodingProjectile::EXPLOSION_SOURCE_NORMAL_OFFSET, 1e-3f);
  EXPECT_EQ(rocket->armorDamage, ArmorRating::HeavyArms);
  EXPECT_FALSE(body->enabled());
  // After the blast the projectile is hidden and its component switched off, but it is not yet
  // back in the pool. The next launch has to undo both, or the reused rocket would be invisible
  // and would not move.
  EXPECT_FALSE(rocket->enabled());
  EXPECT_EQ(decals->decals, 1);  // a Stop on level geometry keeps its decal
  Step(640);                     // 12.8 s after the blast
  EXPECT_FALSE(rocket->isPooled);
  Step(20);
  EXPECT_TRUE(rocket->isPooled);
  EXPECT_FALSE(rocket->gameObject()->activeSelf());

  // Reused, the copy shows its body again and steps again.
  auto* again = static_cast<ExplodingProjectile*>(Launch("Test Rocket", Vector3(5, 1, 0), Vector3::forward()));
  EXPECT_EQ(again, rocket);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(again->enabled());
  Step(12);
  EXPECT_EQ(blasts.size(), 2u);
}

TEST_F(ExplodingProjectileTest, WaterSurfaceBlastAndExpiryWithoutBlast) {
  GameObject::Create("Sea")->AddComponent<WaterLevel>();
  // Diving in from 5 m up: blasts on the surface.
  auto* diving = static_cast<ExplodingProjectile*>(Launch("Test Rocket", Vector3(0, 5, 0), Vector3(0, -1, 1)));
  // The rocket falls about 1.41 m a step at 45 degrees, so it meets the surface at y = 0 during
  // its fourth step; ten steps leave room to spare.
  Step(10);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0].point.y, 0.0f, 1e-3f);
  // The rocket has been turned to face along the surface's normal, straight up for water, instead
  // of keeping its diving direction.
  EXPECT_NEAR(diving->transform()->forward().y, 1.0f, 1e-3f);
  // Level, 2 m under water: never meets the surface; expires without a blast.
  auto* deep = static_cast<ExplodingProjectile*>(Launch("Test Rocket", Vector3(0, -2, 0), Vector3::forward()));
  // 260 steps are 5.2 s, just past the 5 s lifetime. An expired rocket goes back to its pool at
  // once, without the thirteen-second wait that follows a blast.
  Step(260);
  EXPECT_EQ(blasts.size(), 1u);
  EXPECT_FALSE(deep->InFlight());
  EXPECT_TRUE(deep->isPooled);
}

TEST_F(ExplodingProjectileTest, ExplodeOnActivateBlastsEachTimeItsObjectIsSwitchedOn) {
  GameObject* charge = GameObject::Create("charge");
  charge->transform()->SetPosition(Vector3(3, 4, 5));
  auto* trigger = charge->AddComponent<ExplodeOnActivate>();
  trigger->delay = 0.1f;
  Step(4);  // 0.08 s
  EXPECT_TRUE(blasts.empty());
  // Six steps in all, 0.12 s, so the blast falls between 0.08 s and 0.12 s, around the delay of
  // 0.1 s.
  Step(2);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].source, nullptr);
  EXPECT_NEAR(blasts[0].point.y, 4.0f, 1e-4f);
  // Switching the object off and on again starts the delay afresh, and 0.12 s later the second
  // blast has come.
  charge->SetActive(false);
  charge->SetActive(true);
  Step(6);
  EXPECT_EQ(blasts.size(), 2u);
}

TEST_F(ExplodingProjectileTest, AnAiShotBlastingWithinFiveMetresSparesItsOwnSide) {
  FlatGround();
  Wall(8.0f);
  Actor* bot = SpawnSoldier("Soldier Eagle", Vector3(30, 0, -30));
  Actor* mate = SpawnSoldier("Soldier Eagle", Vector3(0, 0, 7));
  ActorManager::Register(bot);
  ActorManager::Register(mate);
  Step();
  float loss[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    // Both passes start from full health, so the two losses can be compared.
    mate->SetHealth(mate->maxHealth);
    auto* rocket = static_cast<ExplodingProjectile*>(Launch("Test Rocket", Vector3(0, 1, 0), Vector3::forward(), bot));
    // A flat curve of 1 takes distance out of the damage, and a balance curve of 0 keeps the first
    // blast from upsetting the mate's balance before the second pass.
    rocket->explosionConfiguration.damageFalloff = AnimationCurve({Keyframe(0, 1), Keyframe(1, 1)});
    rocket->explosionConfiguration.balanceFalloff = AnimationCurve({Keyframe(0, 0), Keyframe(1, 0)});
    // The wall's face is at 7.9 m. At 2 m a step and a sweep of twice that, the third sweep runs
    // from 4 m to 8 m, so the first pass blasts with 4 m on the count and the second with 14 m.
    // Both stay under 100 m, so the rocket itself still passes the mate standing in its way.
    if (i == 1) rocket->travelDistance = 10.0f;  // as if fired from beyond 5 m
    const size_t before = blasts.size();
    Step(8);
    ASSERT_EQ(blasts.size(), before + 1);
    loss[i] = mate->maxHealth - mate->health;
  }
  // Needed for the next check to mean anything: with no damage at all, 0 would equal a fifth of 0.
  EXPECT_GT(loss[1], 0.0f);
  // Sparing means a fifth of the damage, not none: a blast that would cost the mate 50 costs 10
  // when it goes off at close range.
  EXPECT_NEAR(loss[0], loss[1] * 0.2f, 1e-2f);
}

}  // namespace
}  // namespace fp::test
