// Explosions: the search and alert radius, the damage and balance fall-off, the two cover rays,
// the friendly reduction, corpses, vehicles, a failing listener, actor or vehicle inside a blast,
// the most recent blast evaluated at a point, blood explosions and bots fleeing a blast.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "core/game_effects.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "weapons/muzzle_flash_manager.h"
#include "world/auto_destroy.h"
#include "world/water_level.h"
#include "scripting/vornscript_manager.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"
#include "damage_recorders.h"

namespace fp::test {
namespace {

using Rating = ArmorRating;

// A soldier whose damage handler fails.
class ThrowingActor : public Actor {
 public:
  bool Damage(Actor*, float, float, bool, bool, bool, const Vector3&, const Vector3&, const Vector3&, bool) override {
    throw std::runtime_error("broken soldier");
  }
};

// Sets up one registry and one standard blast. Tests change blast and point directly, and Explode
// reads both at the moment of the call.
class Explosions : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    FlatGround();
    // The static ActorManager calls end up in this instance (the tests read the last blast back
    // from it), so it exists before any bot or vehicle is registered.
    registry = GameObject::Create("Registry")->AddComponent<RecordingRegistry>();
    registry->StartGame();
    blast.damage = 100;
    blast.balanceDamage = 100;
    blast.force = 500;
    blast.damageRange = 8;
    blast.balanceRange = 12;
    // The curves are read at distance divided by their own range. At 4 m health is at t = 4 / 8 =
    // 0.5, factor 0.75, so 75 damage; balance is at t = 4 / 12, factor 0.667, so about 67.
    blast.damageFalloff = AnimationCurve::Linear(0, 1, 1, 0.5f);
    blast.balanceFalloff = AnimationCurve::Linear(0, 1, 1, 0);
  }
  // A bot whose hits (as the explosion hands them over) are recorded.
  Actor* Bot(int team, const Vector3& at) {
    Actor* a = Create(team == 0 ? "Soldier Eagle" : "Soldier Vorn", at, team);
    // The recorder goes in before the soldier is registered and spawned, so it is already the
    // controller when those steps run.
    bots[a] = RecordBot(a);
    ActorManager::Register(a);
    a->SpawnAt(at, Quaternion::identity());
    a->onTakeDamage.AddListener([this, a](Actor*, Actor*, WDamageInfo info) { hits[a].push_back(info); });
    return a;
  }
  // The armour value is the weakest rating that hurts the vehicle. Its default equals the default
  // rating of Explode, so a plain vehicle is hurt by a plain blast.
  RecordingVehicle* Vehicle(const Vector3& at, Rating armour = Rating::HeavyArms) {
    GameObject* go = GameObject::Create("Vehicle");
    go->transform()->SetPosition(at);
    auto* v = go->AddComponent<RecordingVehicle>();
    v->armorDamagedBy = armour;
    ActorManager::RegisterVehicle(v);
    return v;
  }
  bool Explode(Actor* source = nullptr, bool reduceFriendly = false, Rating rating = Rating::HeavyArms) {
    return ActorManager::Explode(source, point, blast, rating, reduceFriendly);
  }

  RecordingRegistry* registry = nullptr;
  ActorManager::ExplosionConfiguration blast;
  Vector3 point{0, 1, 0};
  std::map<Actor*, RecordingBot*> bots;
  // Reading an unknown actor creates an empty list, which is why the tests can ask for empty() on
  // a bot that was never hit.
  std::map<Actor*, std::vector<WDamageInfo>> hits;
};

// Four distances separate the rules: 5 m is inside both ranges, 10 m only inside the balance
// range, 30 m is alerted but unhurt, and 60 m notices nothing.
TEST_F(Explosions, RadiusAlertAndFallOff) {
  Actor* near = Bot(1, Vector3(5, 0, 0));
  Actor* edge = Bot(1, Vector3(0, 0, 10));
  Actor* far = Bot(1, Vector3(-30, 0, 0));
  Actor* beyond = Bot(1, Vector3(0, 0, -60));
  Step();
  // Guards the set-up: the checks on this bot mean something only if its centre lies between the
  // damage range of 8 and the balance range of 12.
  const float edgeDist = (edge->CenterPosition() - point).magnitude();
  ASSERT_GT(edgeDist, 8.0f);
  ASSERT_LT(edgeDist, 12.0f);
  EXPECT_TRUE(Explode());
  EXPECT_EQ(bots[near]->alerts, 1);
  EXPECT_EQ(bots[edge]->alerts, 1);
  EXPECT_EQ(bots[far]->alerts, 1);
  EXPECT_EQ(bots[beyond]->alerts, 0);
  EXPECT_TRUE(hits[far].empty());
  EXPECT_TRUE(hits[beyond].empty());
  ASSERT_EQ(hits[near].size(), 1u);
  ASSERT_EQ(hits[edge].size(), 1u);
  // Beyond the damage range the health damage is the fall-off's end value, the balance follows
  // its own range.
  const WDamageInfo& e = hits[edge][0];
  EXPECT_FLOAT_EQ(e.healthDamage, 50.0f);
  // For a centre exactly 10 m away this gives 100 * (1 - 10 / 12), about 16.7, while health stays
  // at 50 because its curve has already reached its end.
  EXPECT_NEAR(e.balanceDamage, 100.0f * (1.0f - edgeDist / 12.0f), 1e-3f);
  EXPECT_TRUE(e.isSplashDamage);
  EXPECT_FALSE(e.isPiercing);
  // The push has no curve of its own but follows the balance fall-off: at 10 m, 500 * (1 - 10 /
  // 12) is about 83.
  EXPECT_NEAR(e.impactForce.magnitude(), 500.0f * (1.0f - edgeDist / 12.0f), 0.05f);
  const float nearDist = (near->CenterPosition() - point).magnitude();
  EXPECT_NEAR(hits[near][0].healthDamage, 100.0f * (1.0f - 0.5f * nearDist / 8.0f), 1e-3f);
  // The record of the blast.
  EXPECT_EQ(registry->lastExplosionPoint, point);
  ASSERT_TRUE(registry->lastExplosionConfiguration.has_value());
  EXPECT_FLOAT_EQ(registry->lastExplosionConfiguration->damageRange, 8.0f);

  // Nobody in range: nothing was hit.
  point = Vector3(500, 1, 500);
  EXPECT_FALSE(Explode());
}

TEST_F(Explosions, CoverNeedsBothRaysBlocked) {
  Actor* behindWall = Bot(1, Vector3(5, 0, 0));
  Actor* behindLowWall = Bot(1, Vector3(-5, 0, 0));
  StaticBoxCollider(Vector3(2.5f, 2, 0), Vector3(0.3f, 4, 3));      // hides all of the first
  // The wall's top is at 0.6 m. A line from the blast at height 1 to the feet is about 0.5 m high
  // halfway and is stopped; a level line at height 1 passes over.
  StaticBoxCollider(Vector3(-2.5f, 0.3f, 0), Vector3(0.3f, 0.6f, 3));  // hides the second's feet only
  Step();
  // A large value shows that full cover leaves a fixed 20 and not a share. In the open, 5 m would
  // give about 300 * (1 - 5 / 12) = 175.
  blast.balanceDamage = 300;
  EXPECT_TRUE(Explode());
  ASSERT_EQ(hits[behindWall].size(), 1u);
  EXPECT_FLOAT_EQ(hits[behindWall][0].healthDamage, 0.0f);
  EXPECT_FLOAT_EQ(hits[behindWall][0].balanceDamage, 20.0f);
  ASSERT_EQ(hits[behindLowWall].size(), 1u);
  // One free ray is enough for the full amount, about 100 * (1 - 0.5 * 5 / 8) = 69 at this
  // distance.
  EXPECT_GT(hits[behindLowWall][0].healthDamage, 60.0f);
  EXPECT_GT(hits[behindLowWall][0].balanceDamage, 20.0f);
}

TEST_F(Explosions, FriendlyReduction) {
  Actor* source = Bot(0, Vector3(40, 0, 0));
  // Mate and enemy stand 4 m away on opposite sides, so their fall-off is the same and only the
  // team makes a difference. The source is 40 m off and takes no damage itself.
  Actor* mate = Bot(0, Vector3(4, 0, 0));
  Actor* enemy = Bot(1, Vector3(-4, 0, 0));
  Step();
  EXPECT_TRUE(Explode(source, true));
  ASSERT_EQ(hits[mate].size(), 1u);
  ASSERT_EQ(hits[enemy].size(), 1u);
  // Copied, not referenced: the second blast appends to the same lists, and a vector that grows
  // may move its elements.
  const WDamageInfo m = hits[mate][0];
  const WDamageInfo e = hits[enemy][0];
  // Health drops to a fifth but balance and push only to half: at 4 m about 75 becomes 15, and 67
  // becomes 33.
  EXPECT_NEAR(m.healthDamage, 0.2f * e.healthDamage, 1e-3f);
  EXPECT_NEAR(m.balanceDamage, 0.5f * e.balanceDamage, 1e-3f);
  EXPECT_NEAR(m.impactForce.magnitude(), 0.5f * e.impactForce.magnitude(), 1e-2f);
  // The source's teammates are hurt in full without the reduction; the controller hears it as friendly.
  EXPECT_TRUE(bots[mate]->received.back().friendly);
  EXPECT_TRUE(Explode(source, false));
  EXPECT_NEAR(hits[mate][1].healthDamage, e.healthDamage, 1e-3f);
}

TEST_F(Explosions, CorpsesArePushedButNotHurt) {
  Actor* corpse = Bot(1, Vector3(3, 0, 0));
  Step();
  ASSERT_TRUE(corpse->Damage(nullptr, 1000, 0, false, false, false, corpse->Position(), Vector3(), Vector3(), false));
  ASSERT_TRUE(corpse->dead);
  Step(20);
  // Drops the killing hit, so that the list can only hold what the blast adds.
  hits[corpse].clear();
  const float health = corpse->health;
  Rigidbody* body = corpse->ragdoll->MainRigidbody();
  ASSERT_NE(body, nullptr);
  const Vector3 before = body->velocity();
  EXPECT_FALSE(Explode()) << "a corpse alone does not count as a hit";
  EXPECT_TRUE(hits[corpse].empty());
  EXPECT_EQ(corpse->health, health);
  // The push shows up in the velocity only after a physics step, so one has to run between the
  // blast and the second reading.
  Step();
  // The corpse started at x = 3 and the blast is at x = 0, so away from it means towards +x.
  EXPECT_GT((body->velocity() - before).x, 0.5f) << "pushed away from the blast";
}

TEST_F(Explosions, VehiclesByArmourAndRange) {
  RecordingVehicle* inside = Vehicle(Vector3(4, 1, 0));
  RecordingVehicle* armoured = Vehicle(Vector3(-4, 1, 0), Rating::AntiTank);
  // Exactly 8 m from the blast, equal to the damage range: the limit itself is already outside.
  RecordingVehicle* atEdge = Vehicle(Vector3(0, 1, 8));
  RecordingVehicle* parked = Vehicle(Vector3(0, 1, -4));
  // An inactive vehicle is skipped although it is registered and only 4 m away.
  parked->gameObject()->SetActive(false);
  Actor* source = Bot(0, Vector3(30, 0, 0));
  EXPECT_TRUE(Explode(source));
  ASSERT_EQ(inside->hits.size(), 1u);
  EXPECT_EQ(inside->hits[0].source, source);
  EXPECT_FLOAT_EQ(inside->hits[0].damage, 100.0f * (1.0f - 0.5f * 4.0f / 8.0f));
  EXPECT_TRUE(armoured->hits.empty());
  EXPECT_TRUE(atEdge->hits.empty());
  EXPECT_TRUE(parked->hits.empty());
  // An anti-tank blast defeats the armour.
  EXPECT_TRUE(Explode(source, false, Rating::AntiTank));
  EXPECT_EQ(armoured->hits.size(), 1u);
  // A small-arms blast hurts no vehicle: with no soldier in range nothing was hit.
  source->transform()->SetPosition(Vector3(300, 0, 0));
  Step();
  EXPECT_FALSE(Explode(source, false, Rating::SmallArms));
  // The two hits come from the first and the anti-tank blast; the small-arms one added none.
  EXPECT_EQ(inside->hits.size(), 2u);
}

TEST_F(Explosions, OneFailingPartDoesNotStopTheBlast) {
  LogCapture log;
  // Added ahead of the counting listener, so that an exception which ended the round of listeners
  // would leave laterListener at 0.
  registry->OnExplosion.AddListener([](Actor*, const Vector3&, const ActorManager::ExplosionConfiguration&, Rating) {
    throw std::runtime_error("broken listener");
  });
  int laterListener = 0;
  registry->OnExplosion.AddListener(
      [&](Actor*, const Vector3&, const ActorManager::ExplosionConfiguration&, Rating) { ++laterListener; });
  GameObject* brokenGo = GameObject::Create("Broken");
  brokenGo->transform()->SetPosition(Vector3(2, 0, 0));
  auto* broken = brokenGo->AddComponent<ThrowingActor>();
  broken->aiControlled = true;
  ActorManager::Register(broken);
  // Corpses get no Damage call, so this soldier has to count as living for its handler to be
  // reached and throw.
  broken->dead = false;
  Actor* after = Bot(1, Vector3(-3, 0, 0));
  RecordingVehicle* brokenVehicle = Vehicle(Vector3(0, 1, 2));
  brokenVehicle->throwOnDamage = true;
  RecordingVehicle* vehicle = Vehicle(Vector3(0, 1, -2));
  Step();

  // The blast still reports a hit, because the intact bot and vehicle were reached despite three
  // exceptions.
  EXPECT_TRUE(Explode());
  EXPECT_EQ(laterListener, 1);
  EXPECT_EQ(hits[after].size(), 1u);
  EXPECT_EQ(vehicle->hits.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken listener"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken soldier"));
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "vehicle part failed"));
}

TEST_F(Explosions, LastExplosionEvaluatedAtAPoint) {
  // Before any blast the result is all zero, and isSplashDamage being false tells it apart from a
  // real blast that happens to do no damage.
  WDamageInfo none = ActorManager::EvaluateLastExplosionDamage(Vector3(1, 1, 0), true);
  EXPECT_EQ(none.healthDamage, 0.0f);
  EXPECT_EQ(none.balanceDamage, 0.0f);
  EXPECT_FALSE(none.isSplashDamage);

  blast.infantryDamageMultiplier = 3;  // not used by the evaluation
  blast.damageFalloff = AnimationCurve::Linear(0, 1, 1, -1);
  Explode();
  // Built after the blast on purpose: cover is tested when the point is evaluated, against the
  // colliders present then. The wall fills z from 2.85 to 3.15.
  StaticBoxCollider(Vector3(0, 1, 3), Vector3(3, 3, 0.3f));
  struct Case {
    Vector3 at;
    bool ignoreCover;
    // The fall-off is kept apart from the balance because cover cuts the balance but not the push.
    // At 6 m behind the wall the balance is 20, yet the force is still 500 * 0.5 = 250.
    float health, balance, balanceFalloff;
  };
  // Health fall-off 1 - 2t (negative past the middle), balance fall-off 1 - t.
  const Case cases[] = {
      {Vector3(2, 1, 0), false, 50, 100 * (1 - 2 / 12.0f), 1 - 2 / 12.0f},
      {Vector3(8, 1, 0), false, 0, 100 * (1 - 8 / 12.0f), 1 - 8 / 12.0f},  // a negative fall-off counts as 0
      {Vector3(0, 1, 6), false, 0, 20, 0.5f},                              // behind the wall
      {Vector3(0, 1, 6), true, 0, 50, 0.5f},
      {Vector3(0, 1, 2), false, 50, 100 * (1 - 2 / 12.0f), 1 - 2 / 12.0f},  // in front of it
  };
  for (const Case& c : cases) {
    WDamageInfo info = ActorManager::EvaluateLastExplosionDamage(c.at, c.ignoreCover);
    EXPECT_NEAR(info.healthDamage, c.health, 1e-3f) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(info.balanceDamage, c.balance, 1e-3f) << c.at.x << "," << c.at.z;
    EXPECT_TRUE(info.isSplashDamage);
    EXPECT_FALSE(info.isPiercing);
    EXPECT_EQ(info.point, c.at);
    EXPECT_NEAR(info.impactForce.magnitude(), 500.0f * c.balanceFalloff, 1e-2f);
  }
}

TEST_F(Explosions, BloodExplosionBurstsOffTheSurface) {
  // An unusual amount that lets the listener recognise the registry's own blood configuration.
  registry->bloodExplosion.damage = 7;
  std::vector<Vector3> points;
  std::vector<Rating> ratings;
  registry->OnExplosion.AddListener([&](Actor* source, const Vector3& p, const ActorManager::ExplosionConfiguration& c,
                                        Rating r) {
    EXPECT_EQ(source, nullptr);
    EXPECT_FLOAT_EQ(c.damage, 7.0f);
    points.push_back(p);
    ratings.push_back(r);
  });
  RaycastHit hit;
  hit.point = Vector3(1, 2, 3);
  hit.normal = Vector3(0, 0, -1);
  ActorManager::CreateBloodExplosion(hit);
  ASSERT_EQ(points.size(), 1u);
  // The blast is moved 0.3 along the surface normal, here from z = 3 to 2.7, so it starts in front
  // of the surface and not in it.
  EXPECT_NEAR((points[0] - Vector3(1, 2, 2.7f)).magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(ratings[0], Rating::AntiTank);
}

class RecordingFlash : public MuzzleFlashManager {
 public:
  struct Flash {
    Vector3 point;
    float distance;
    bool fromPlayer;
    float range;
  };
  std::vector<Flash> flashes;

 protected:
  void ShowFlash(const Vector3& p, float distance, bool fromPlayer, float range) override {
    flashes.push_back({p, distance, fromPlayer, range});
  }
};

TEST_F(Explosions, WaterSplashAndLightFlash) {
  auto* fx = GameObject::Create("Effects")->AddComponent<GameEffects>();
  fx->waterSplashLargePrefab = GameObject::Create("Splash");
  GameObject* sea = GameObject::Create("Sea");
  sea->transform()->SetPosition(Vector3(0, -10, 0));
  // Without waves the surface is exactly at -10, which the narrow height cases below depend on.
  sea->AddComponent<WaterLevel>()->waveAmplitude = 0;
  auto* flash = GameObject::Create("Flash")->AddComponent<RecordingFlash>();
  // The splash prefab is a bare object, so the AutoDestroy component marks the spawned copies. No
  // step runs between the blasts, so older splashes are still there and the test compares counts
  // before and after.
  auto splashes = [] {
    std::vector<float> heights;
    for (AutoDestroy* d : FindObjectsOfType<AutoDestroy>()) heights.push_back(d->transform()->position().y);
    return heights;
  };
  struct Case {
    float y;
    bool splash;
  };
  // With the surface at -10, a blast 4 m under or 0.1 m over it splashes; 6 m under or 0.3 m over
  // does not.
  const Case cases[] = {{-16.0f, false}, {-14.0f, true}, {-9.9f, true}, {-9.7f, false}};
  for (const Case& c : cases) {
    const size_t before = splashes().size();
    point = Vector3(100, c.y, 100);
    Explode();
    std::vector<float> now = splashes();
    ASSERT_EQ(now.size(), before + (c.splash ? 1 : 0)) << c.y;
    if (c.splash) {
      EXPECT_NEAR(now.back(), -10.0f, 1e-4f) << "at the surface";
    }
  }
  // The default blast (range 8, damage 100) flashes; a small or weak one does not.
  EXPECT_EQ(flash->flashes.size(), 4u);
  EXPECT_FLOAT_EQ(flash->flashes[0].range, 20.0f);
  EXPECT_FALSE(flash->flashes[0].fromPlayer);
  blast.damage = 50;
  Explode();
  // Damage goes back to 100 so that the short range alone has to suppress the flash.
  blast.damage = 100;
  blast.damageRange = 3;
  Explode();
  EXPECT_EQ(flash->flashes.size(), 4u);
}

TEST_F(Explosions, BotsFleeOnlyWhenFacingIfAsked) {
  Actor* facing = Bot(1, Vector3(0, 0, -5));
  Actor* lookingAway = Bot(1, Vector3(0, 0, 5));
  Actor* farAway = Bot(1, Vector3(0, 0, -40));
  bots[facing]->LookAt(Vector3(0, 0, 0));
  bots[lookingAway]->LookAt(Vector3(0, 0, 50));
  // Faces the blast too, so only its distance of 40 m, against a radius of 20, keeps it from
  // fleeing.
  bots[farAway]->LookAt(Vector3(0, 0, 0));
  ActorManager::MakeActorsFleeFrom(Vector3(0, 0, 0), 20, 2, 5, true);
  EXPECT_EQ(bots[facing]->flees, 1);
  EXPECT_EQ(bots[lookingAway]->flees, 0);
  EXPECT_EQ(bots[farAway]->flees, 0);
  // With the last argument false the direction of view no longer counts, and the bot that looked
  // away flees as well.
  ActorManager::MakeActorsFleeFrom(Vector3(0, 0, 0), 20, 2, 5, false);
  EXPECT_EQ(bots[lookingAway]->flees, 1);
}

}  // namespace
}  // namespace fp::test
