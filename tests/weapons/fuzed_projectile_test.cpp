// Grenades, sticky charges, proximity shells and rockets: the grenade's flee schedule, bounce and
// ground detonation, the charge sticking past hit zones and going off once, the proximity test and
// the self-destruct distance, and the rocket's light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "vehicles/vehicle.h"
#include "weapons/grenade_projectile.h"
#include "weapons/projectile_fixture.h"
#include "weapons/proximity_fuze_projectile.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rocket.h"

namespace fp::test {
namespace {

// Adds fuzed templates to the base projectile setup and counts blasts through the registry's
// explosion event. Guided by gravityMultiplier 0, the charge, shell and rocket fly straight at 50
// m/s, which is 1 m per 0.02 s step, so distances in the tests can be read as step counts.
class FuzedProjectileTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    TemplateLoadResult r = TemplateLoader::LoadDocuments({
        {"grenade.json", R"({ "name": "Test Grenade", "components": [ { "type": "GrenadeProjectile", "fields": {
            "configuration": { "speed": 0, "lifetime": 4 }, "radius": 0.1 } } ] })"},
        {"ground.json", R"({ "name": "Test Ground Grenade", "components": [ { "type": "GrenadeProjectile", "fields": {
            "configuration": { "speed": 0, "lifetime": 0.5 }, "onlyDetonateOnGround": true } } ] })"},
        {"charge.json", R"({ "name": "Test Charge", "components": [ { "type": "RemoteDetonatedProjectile", "fields": {
            "ballistSimulation": true, "configuration": { "speed": 50, "lifetime": 30, "gravityMultiplier": 0 } } } ] })"},
        {"flak.json", R"({ "name": "Test Flak", "components": [ { "type": "ProximityFuzeProjectile", "fields": {
            "ballistSimulation": true, "configuration": { "speed": 50, "lifetime": 30, "gravityMultiplier": 0 },
            "allowedTargetTypes": ["Unarmored"] } } ] })"},
        {"lit.json", R"({ "name": "Test Lit Rocket", "components": [ { "type": "Light" }, { "type": "Rocket", "fields": {
            "ballistSimulation": true, "configuration": { "speed": 50, "lifetime": 5, "gravityMultiplier": 0 } } } ] })"},
    });
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on templates
    // that failed to load.
    ASSERT_TRUE(r.ok()) << r.message();
    // The count runs on for the whole test; a test that fires several projectiles and checks each
    // one must reset it in between.
    registry->OnExplosion.AddListener(
        [this](Actor*, const Vector3& point, const ExplodingProjectile::ExplosionConfiguration&, ArmorRating) {
          ++explosions;
          lastBlast = point;
        });
  }
  GrenadeProjectile* Grenade(const char* name, const Vector3& at, const Vector3& velocity) {
    // The cast is unchecked, so the name must be that of a template with a GrenadeProjectile.
    // Those templates have speed 0, so the wanted velocity is written after launching.
    auto* g = static_cast<GrenadeProjectile*>(Launch(name, at, Vector3::forward()));
    g->velocity = velocity;
    return g;
  }
  int explosions = 0;
  Vector3 lastBlast;
};

TEST_F(FuzedProjectileTest, GrenadeWarnsTwoSecondsBeforeItsFuseAndOnlyOnceSlow) {
  auto* shortFuse = Grenade("Test Grenade", Vector3(0, 50, 0), Vector3());
  shortFuse->configuration.lifetime = 2.5f;
  // Launching has already scheduled Flee for the template's 4 s fuse. Without this cancel that
  // call would still be pending and the check below would see it instead of the result for 2.5 s.
  shortFuse->CancelInvoke();
  shortFuse->StartTravelling();
  EXPECT_FALSE(shortFuse->IsInvoking("Flee"));

  auto* g = Grenade("Test Grenade", Vector3(10, 50, 0), Vector3());
  EXPECT_TRUE(g->IsInvoking("Flee"));
  // Starting 50 m up keeps the grenade in free fall through the check, so it is still too fast to
  // give its warning.
  Step(101);  // 2.02 s: the first check; falling faster than 2 m/s, it checks again 0.2 s later
  EXPECT_GT(g->velocity.magnitude(), 2.0f);
  EXPECT_TRUE(g->IsInvoking("Flee"));
}

TEST_F(FuzedProjectileTest, GrenadeBounceKeepsFortyPercentUpAndEightyPercentAlong) {
  FlatGround(0.0f);
  auto* g = Grenade("Test Grenade", Vector3(0, 0.15f, 0), Vector3(5, -10, 0));
  // One step of gravity is added before the bounce, so the impact speed is a little over 10 and
  // the rebound is 40 % of that sum, not of 10.
  const float vy = -10.0f + Physics::gravity().y * 0.02f;
  Step(1);
  EXPECT_NEAR(g->velocity.y, -0.4f * vy, 1e-3f);
  EXPECT_NEAR(g->velocity.x, 0.8f * 5.0f, 1e-3f);
  // The centre comes to rest 1 cm above contact: radius 0.1 plus a gap of 0.01.
  EXPECT_NEAR(g->transform()->position().y, 0.11f, 1e-3f);
}

TEST_F(FuzedProjectileTest, GroundGrenadeExplodesOnlyOnceNearlyStillAfterItsFuse) {
  FlatGround(0.0f);
  auto* g = Grenade("Test Ground Grenade", Vector3(0, 0.11f, 0), Vector3(6, 0, 0));
  // 24 steps are 0.48 s, just short of the 0.5 s fuse; two more make 0.52 s. The fuse only arms
  // the grenade, which is still rolling then.
  Step(24);
  EXPECT_FALSE(g->groundDetonationArmed);
  Step(2);
  EXPECT_TRUE(g->groundDetonationArmed);
  float speedAtBlast = -1.0f;
  // At most 4 s, so a grenade that never settles fails the assertion below instead of hanging the
  // test.
  for (int i = 0; i < 200 && !g->exploded; ++i) {
    Step(1);
    if (g->exploded) speedAtBlast = g->velocity.magnitude();
  }
  ASSERT_TRUE(g->exploded) << g->velocity.x << " " << g->velocity.y << " " << g->transform()->position().y;
  EXPECT_LT(speedAtBlast, 0.1f);
  EXPECT_EQ(explosions, 1);
}

TEST_F(FuzedProjectileTest, GroundGrenadeStaysOnTerrainUntilItGoesOffWhereverItStartsOrHowItMeetsIt) {
  // 64 x 64 m in cells of 1 m from (-32, 0, -32): flat at 0 up to x = 0, a slope of 1 in 4 up to
  // x = 8, then a plateau at 2 m whose rows along z alternate 5 cm up and down, so its cells fold
  // across their diagonals. A grenade crosses triangle edges on every part.
  constexpr int SAMPLES = 65;
  constexpr float HEIGHT = 4.0f;
  std::vector<float> heights(SAMPLES * SAMPLES);
  for (int z = 0; z < SAMPLES; ++z)
    for (int x = 0; x < SAMPLES; ++x) {
      // Turns a sample index into world x: index 36 is x = 4, where the slope is 1 m high and the
      // stored height is 1 / 4 = 0.25.
      const float wx = static_cast<float>(x - 32);
      const float h = wx <= 0.0f ? 0.0f : wx < 8.0f ? 0.25f * wx : 2.0f + (z % 2 ? 0.05f : 0.0f);
      // Heights are stored as fractions of the terrain's vertical size, row by row along z;
      // SetHeights gets the same 4 m to scale them back.
      heights[z * SAMPLES + x] = h / HEIGHT;
    }
  GameObject* ground = GameObject::Create("Terrain");
  ground->transform()->SetPosition(Vector3(-32, 0, -32));
  ground->AddComponent<TerrainCollider>()->SetHeights(SAMPLES, SAMPLES, heights, Vector3(64, HEIGHT, 64));
  // Measures the collider itself from 50 m up, on layer 0 alone, so the folds between samples
  // count as the physics sees them and not as the formula above gives them.
  auto groundAt = [](const Vector3& p) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(p.x, 50, p.z), Vector3::down(), hit, 100.0f, 1) ? hit.point.y : -1000.0f;
  };

  struct Case {
    const char* name;
    Vector3 at;     // x, z on the terrain; y is the centre's height above the ground there
    Vector3 velocity;
    float rise;  // how high above its start the grenade must get (a throw is not turned into the ground)
  };
  const Case cases[] = {
      {"resting on flat ground", Vector3(-8, 0.11f, -8), Vector3(), 0.0f},
      {"resting on the slope", Vector3(4, 0.11f, -8), Vector3(), 0.0f},
      {"exactly on flat ground", Vector3(-8, 0.0f, -4), Vector3(), 0.0f},
      {"exactly on the slope", Vector3(4, 0.0f, -4), Vector3(), 0.0f},
      {"1 mm inside flat ground", Vector3(-8, -0.001f, 0), Vector3(), 0.0f},
      {"1 mm inside the slope, moving", Vector3(4, -0.001f, 0), Vector3(0.5f, 0, 0.5f), 0.0f},
      {"thrown up from 1 mm inside the slope", Vector3(6, -0.001f, -12), Vector3(-4, 6, 1), 1.5f},
      {"thrown up from 2 mm above flat ground", Vector3(-10, 0.002f, -12), Vector3(2, 9, 1), 3.0f},
      {"thrown along the ground from 5 cm above it", Vector3(-10, 0.05f, 12), Vector3(8, 1, 0), 0.0f},
      {"thrown steeply down at speed", Vector3(-6, 3.0f, 4), Vector3(3, -25, 2), 0.0f},
      {"thrown steeply down onto the slope", Vector3(5, 3.0f, 4), Vector3(-2, -30, 0), 0.0f},
      {"rolling over the plateau's folds and its edge", Vector3(12, 0.11f, 8), Vector3(-3, 0, 1), 0.0f},
      {"rolling along flat ground onto the slope", Vector3(-4, 0.11f, 10), Vector3(4, 0, -0.5f), 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Heights are relative to the local ground: at x = 4 on the slope the ground is at 1 m, so
    // 0.11 puts the centre at 1.11.
    const Vector3 start(c.at.x, groundAt(c.at) + c.at.y, c.at.z);
    auto* g = Grenade("Test Ground Grenade", start, c.velocity);
    const float radius = g->radius;
    // The starting height is left out of lowest, since some cases begin with the centre at or
    // under the surface. The first sample comes after one step, so the grenade must be lifted
    // clear within that step.
    float lowest = 1000.0f, highest = start.y;
    for (int i = 0; i < 500 && !g->exploded; ++i) {
      Step(1);
      const Vector3 p = g->transform()->position();
      lowest = std::min(lowest, p.y - groundAt(p));
      highest = std::max(highest, p.y);
    }
    EXPECT_TRUE(g->exploded) << "still moving at " << g->velocity.magnitude();
    // Height is measured straight down, so the radius is a lower bound on slopes too: a sphere of
    // 0.1 m touching a slope of 1 in 4 has its centre about 0.103 m above the ground.
    EXPECT_GE(lowest, radius - 1e-3f) << "lowest " << lowest << " above the ground";
    // Cases with a rise of 0 pass by construction, as highest begins at the start. For the throws,
    // 6 m/s upwards reaches about 1.8 m under normal gravity against the 1.5 asked, so a throw cut
    // short at the ground would fail.
    EXPECT_GE(highest - start.y, c.rise);
  }
}

TEST_F(FuzedProjectileTest, ChargePassesHitZonesSticksBehindThemAndGoesOffOnce) {
  RecordingHurtable* zone = Target(Vector3(0, 1, 5), 1);
  BoxCollider* wall = Wall(10.0f, 1.0f);
  auto* charge = static_cast<RemoteDetonatedProjectile*>(Launch("Test Charge", Vector3(0, 1, 0), Vector3::forward()));
  // Enough for 20 m of flight, twice the way to the wall, so the charge has had time to pass
  // through the zone and stick.
  Step(20);
  EXPECT_TRUE(zone->hits.empty());
  EXPECT_FALSE(charge->enabled());
  // Being a child of the wall, the charge would move along with it; detonating has to undo this
  // link again.
  EXPECT_EQ(charge->transform()->parent(), wall->transform());
  EXPECT_NEAR(charge->transform()->position().z, 9.9f, 1e-3f);
  EXPECT_EQ(explosions, 0);
  charge->Detonate();
  // The second call must do nothing, which the explosion count of 1 confirms.
  charge->Detonate();
  EXPECT_EQ(explosions, 1);
  EXPECT_EQ(charge->transform()->parent(), nullptr);
  // The blast goes off 0.3 m off the wall, on the side the charge came from.
  EXPECT_NEAR(lastBlast.z, 9.6f, 1e-3f);
}

TEST_F(FuzedProjectileTest, ProximityShellExplodesAtTheClosestPointOnlyOnceArmed) {
  struct Case {
    float vehicleZ;
    bool explodes;
  };
  // The two cars bracket the arming distance: after 11 m of flight the shell is armed, after 9 m
  // it is not.
  const Case cases[] = {{11.0f, true}, {9.0f, false}};
  float x = 0.0f;
  for (const Case& c : cases) {
    explosions = 0;
    GameObject* go = GameObject::Create("car");
    // The car stands 12 m to the side at the shell's height, so the shell never hits it and is
    // nearest exactly when its z equals the car's. That is where the blast is expected.
    go->transform()->SetPosition(Vector3(x + 12, 1, c.vehicleZ));
    ActorManager::RegisterVehicle(go->AddComponent<Vehicle>());
    auto* shell = static_cast<ProximityFuzeProjectile*>(Launch("Test Flak", Vector3(x, 1, 0), Vector3::forward()));
    // Takes the wobble out of the distance test, so the point of the blast can be checked to a
    // millimetre.
    shell->distanceWobbleGain = 0.0f;
    Step(20);  // 20 m
    EXPECT_EQ(explosions, c.explodes ? 1 : 0) << c.vehicleZ;
    if (c.explodes) {
      EXPECT_NEAR(lastBlast.z, c.vehicleZ, 1e-3f);
      EXPECT_NEAR(lastBlast.x, x, 1e-3f);
    }
    // The earlier car stays in the scene, so the next shell flies 100 m further along x, 88 m from
    // it and out of its influence.
    x += 100.0f;
  }
}

TEST_F(FuzedProjectileTest, ProximityShellSelfDestructsPastThreeHundredMetres) {
  auto* shell = static_cast<ProximityFuzeProjectile*>(Launch("Test Flak", Vector3(0, 1, 0), Vector3::forward()));
  // Starts just short of the limit: the first step brings it to 300 m, which is not yet past it,
  // and the second to 301 m, which sets it off.
  shell->travelDistance = 299.0f;
  Step(1);
  EXPECT_EQ(explosions, 0);
  Step(1);
  EXPECT_EQ(explosions, 1);
  EXPECT_FALSE(shell->enabled());
}

TEST_F(FuzedProjectileTest, RocketLightBurnsFromLaunchToHit) {
  Wall(10.0f, 1.0f);
  auto* rocket = static_cast<Rocket*>(Launch("Test Lit Rocket", Vector3(0, 1, 0), Vector3::forward()));
  // Fatal if missing, because the lines below dereference the light. The test never assigns it;
  // the rocket has to have picked up the Light on its own object.
  ASSERT_TRUE(rocket->light);
  EXPECT_TRUE(rocket->light->enabled());
  Step(20);
  EXPECT_EQ(explosions, 1);
  EXPECT_FALSE(rocket->light->enabled());
  // The template sets no armour class, so this is the class a Rocket has by itself.
  EXPECT_EQ(rocket->armorDamage, ArmorRating::AntiTank);
}

}  // namespace
}  // namespace fp::test
