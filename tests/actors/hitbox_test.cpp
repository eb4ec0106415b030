// Hit zones: which layers count as hit zones, the damage factor along a height-based zone, the
// projectile hit's damage call, and the vehicle hit's clamp, player halving and push.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/hitbox.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "recording_hurtable.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class Hitboxes : public EngineTest {
 protected:
  // Builds a damage taker with a zone as its child. The zone keeps its local placement, so it
  // starts at the body's origin, and destroying the body's object would destroy the zone too.
  template <class Target = RecordingHurtable>
  Hitbox* ZoneOn(Target*& target) {
    GameObject* body = GameObject::Create("body");
    target = body->AddComponent<Target>();
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->SetParent(body->transform(), false);
    Hitbox* h = zone->AddComponent<Hitbox>();
    h->parent = target;
    return h;
  }
};

TEST_F(Hitboxes, OnlyTheStandingRagdollAndSeatedLayersAreHitZones) {
  // Goes through all 32 layers, so a layer wrongly added to the set fails as surely as one left
  // out.
  for (int layer = 0; layer < 32; ++layer)
    EXPECT_EQ(Hitbox::IsHitboxLayer(layer), layer == 8 || layer == 10 || layer == 16) << layer;
}

TEST_F(Hitboxes, HeightBasedFactorFallsFromTheFullMultiplierToTheMinimum) {
  RecordingHurtable* target = nullptr;
  Hitbox* h = ZoneOn(target);
  h->heightBasedMultiplier = true;
  h->multiplier = 1.0f;
  h->minMultiplier = 0.5f;
  // The zone is moved and turned: the factor follows its local x axis.
  h->transform()->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
  struct Case {
    // The factor falls in a straight line from local x -0.05 to 0.95 and is held at both ends. At
    // 0.45 half the way is done: 1 - 0.5 * 0.5 = 0.75; at 0 it is 1 - 0.05 * 0.5 = 0.975.
    float localX, factor;
  } cases[] = {{0.45f, 0.75f}, {1.0f, 0.5f}, {0.95f, 0.5f}, {-0.5f, 1.0f}, {-0.05f, 1.0f}, {0.0f, 0.975f}};
  for (const Case& c : cases) {
    Vector3 world = h->transform()->TransformPoint(Vector3(c.localX, 0.3f, 0.0f));
    EXPECT_NEAR(h->DamageFactorAt(world), c.factor, 1e-4f) << c.localX;
  }
  // With the flag off the position no longer matters: x = 1, which gave the minimum before, now
  // gets the full multiplier.
  h->heightBasedMultiplier = false;
  h->multiplier = 2.5f;
  EXPECT_FLOAT_EQ(h->DamageFactorAt(h->transform()->TransformPoint(Vector3(1, 0, 0))), 2.5f);
}

TEST_F(Hitboxes, ProjectileHitIsOneDirectNonScriptedDamageCall) {
  RecordingHurtable* target = nullptr;
  Hitbox* h = ZoneOn(target);
  h->multiplier = 2.0f;
  Hitbox::ProjectileHitInfo p;
  p.damage = 30;
  p.balanceDamage = 12;
  p.piercing = true;
  p.forward = Vector3(0, 0, 1);
  p.impactForce = 40;
  ASSERT_TRUE(h->ProjectileHit(p, Vector3(1, 2, 3)));
  ASSERT_EQ(target->hits.size(), 1u);
  const Hit& hit = target->hits[0];
  // The zone's multiplier scales health only, 30 * 2 = 60. Balance passes through unchanged, and
  // the force is the forward direction times 40.
  EXPECT_FLOAT_EQ(hit.health, 60);
  EXPECT_FLOAT_EQ(hit.balance, 12);
  EXPECT_FALSE(hit.splash);
  EXPECT_TRUE(hit.piercing);
  EXPECT_FALSE(hit.scripted);
  EXPECT_FALSE(hit.explosion);
  EXPECT_EQ(hit.point, Vector3(1, 2, 3));
  EXPECT_EQ(hit.direction, Vector3(0, 0, 1));
  EXPECT_EQ(hit.force, Vector3(0, 0, 40));
}

TEST_F(Hitboxes, ProjectileHitWhoseDamageThrowsCountsAsNotDamaging) {
  RecordingHurtable* target = nullptr;
  Hitbox* h = ZoneOn(target);
  target->throwOnHit = true;
  // The exception stays inside ProjectileHit and comes back as false, so the caller sees a hit
  // without damage.
  EXPECT_FALSE(h->ProjectileHit({}, Vector3()));
  // A zone whose parent is gone takes nothing either: the damaged component alone is destroyed,
  // since destroying its object would take the zone (its child) with it.
  Object::DestroyImmediate(target);
  EXPECT_FALSE(h->parent);
  EXPECT_FALSE(h->ProjectileHit({}, Vector3()));
}

using RecordingActor = RecordingDamage<Actor>;

TEST_F(Hitboxes, VehicleHitClampsAtTwoHundredAndHalvesItForThePlayer) {
  struct Case {
    // Damage is 5 per unit of speed, limited to 200 and only then halved for the player. At 50
    // that is 250, cut to 200, and 100 for the player; halving first would give 125.
    float speed;
    bool bot;
    float damage;
  } cases[] = {{50, true, 200}, {50, false, 100}, {20, true, 100}, {20, false, 50}, {0, true, 0}};
  for (const Case& c : cases) {
    // A fresh soldier for each case, so its first hit is the one under test. It has to be an Actor
    // because the halving depends on aiControlled.
    RecordingActor* soldier = nullptr;
    Hitbox* h = ZoneOn(soldier);
    soldier->aiControlled = c.bot;
    Hitbox::VehicleHitInfo v;
    v.velocity = Vector3(c.speed, 0, 0);
    v.mass = 1500;
    ASSERT_TRUE(h->VehicleHit(v, Vector3(0, 1, 0)));
    const Hit& hit = soldier->hits.at(0);
    EXPECT_FLOAT_EQ(hit.health, c.damage) << c.speed << (c.bot ? " bot" : " player");
    // Balance damage is a flat 200, even for a vehicle standing still.
    EXPECT_FLOAT_EQ(hit.balance, 200);
    EXPECT_TRUE(hit.splash);
    EXPECT_FALSE(hit.piercing);
    EXPECT_FALSE(hit.scripted);
    EXPECT_FALSE(hit.explosion);
    EXPECT_EQ(hit.point, Vector3(0, 1, 0));
    // A hundredth of speed times mass: 50 * 1500 * 0.01 = 750.
    EXPECT_NEAR(hit.force.x, c.speed * 1500 * 0.01f, 1e-3f);
    // A velocity of zero has no direction to compare.
    if (c.speed > 0) {
      EXPECT_EQ(hit.direction, Vector3(1, 0, 0));
    }
  }
}

}  // namespace
}  // namespace fp::test
