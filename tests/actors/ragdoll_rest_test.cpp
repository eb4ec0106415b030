// A soldier killed on the ground, against a crate or on top of one, at the game's 1/60 s step and
// with the ragdoll's own settings (its sleep threshold, the limp drive that holds the pose at death):
// its ragdoll falls, comes to rest on its own and the physics puts it to sleep, well before the
// game's rule that stops a dead body once its last hit is 5 s old. A corpse that keeps jittering
// stays in every step's solve.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/active_raggy.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int SAMPLES = 33;

enum class Ground { Box, Crate, OnCrate, FlatTerrain, Slope, Hills };

struct RestCase {
  const char* name;
  Ground ground;
  float yaw;
  Vector3 push;      // the impulse of the killing hit on the hips
  Vector3 velocity;  // what every part of the ragdoll carries at death besides
};

class RagdollRest : public SoldierTest, public ::testing::WithParamInterface<RestCase> {
 protected:
  // The height of what the soldier stands on at the spawn point. A box ground is flat at 0, with a
  // crate of 1.5 x 1.6 x 1.5 m just beside the soldier (Crate) or under its feet (OnCrate).
  float MakeGround(Ground g, const Vector3& at) {
    if (g == Ground::Box || g == Ground::Crate || g == Ground::OnCrate) {
      FlatGround();
      if (g == Ground::Crate) StaticBoxCollider(at + Vector3(-0.95f, 0.8f, 0), Vector3(1.5f, 1.6f, 1.5f), 0, "Crate");
      if (g == Ground::OnCrate) StaticBoxCollider(at + Vector3(0, 0.8f, 0), Vector3(1.5f, 1.6f, 1.5f), 0, "Crate");
      return g == Ground::OnCrate ? 1.6f : 0.0f;
    }
    // 64 x 64 m in cells of 2 m, 12 m high: flat, a slope rising 8 m along +x and 4 m along +z
    // (each cell's two triangles in one plane), or rolling hills whose cells fold along their
    // diagonals.
    std::vector<float> heights(SAMPLES * SAMPLES);
    for (int z = 0; z < SAMPLES; ++z)
      for (int x = 0; x < SAMPLES; ++x) {
        float h = 0.25f;
        if (g == Ground::Slope) h += (8.0f * x + 4.0f * z) / (SAMPLES - 1);
        if (g == Ground::Hills) h += 0.5f * (std::sin(0.9f * x) + std::cos(0.7f * z + 0.4f * x)) + 1.0f;
        heights[z * SAMPLES + x] = h / 12.0f;
      }
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(Vector3(-32, 0, -32));
    auto* terrain = go->AddComponent<TerrainCollider>();
    terrain->SetHeights(SAMPLES, SAMPLES, heights, Vector3(64, 12, 64));
    terrain_ = terrain;
    return terrain->SampleHeight(at);
  }
  float GroundHeight(const Vector3& p) const { return terrain_ ? terrain_->SampleHeight(p) : 0.0f; }

  TerrainCollider* terrain_ = nullptr;
};

TEST_P(RagdollRest, ADeadBodyComesToRestAndSleepsByItself) {
  const RestCase& c = GetParam();
  Time::SetFixedDeltaTime(STEP);
  const Vector3 at(0.3f, 0, 0.2f);
  const float groundAt = MakeGround(c.ground, at);
  Actor* a = SpawnSoldier("Soldier Eagle", Vector3(at.x, groundAt + 0.1f, at.z), c.yaw);
  ASSERT_NE(a, nullptr);
  Step(10, STEP);
  a->HandleKilled(c.push, nullptr, false);
  ActiveRaggy* r = a->ragdoll.get();
  ASSERT_EQ(r->state, ActiveRaggy::State::Ragdoll);
  for (const Ref<Rigidbody>& rb : r->rigidbodies) rb->SetVelocity(rb->velocity() + c.velocity);
  // By the physics' own rule (every part below its threshold for Bullet's deactivation time, 2 s)
  // or at the latest by the game's once the last hit's 5 s are over.
  const float killed = Time::time();
  bool asleep = false;
  while (!asleep && Time::time() - killed < 6.0f) {
    Step(1, STEP);
    asleep = true;
    for (const Ref<Rigidbody>& rb : r->rigidbodies) asleep = asleep && rb->IsSleeping();
  }
  std::string moving;
  for (const Ref<Rigidbody>& rb : r->rigidbodies)
    if (!rb->IsSleeping())
      moving += " " + rb->gameObject()->name() + " at " + std::to_string(rb->velocity().magnitude()) + " m/s";
  EXPECT_TRUE(asleep) << "6 s after death still awake:" << moving;
  // Lying on the ground, not sunk into it or held up.
  const Vector3 hips = r->rigidbodies.front()->transform()->position();
  const float above = hips.y - GroundHeight(hips);
  EXPECT_GT(above, 0.0f);
  EXPECT_LT(above, 0.5f);
}

const RestCase CASES[] = {
    {"BoxShotRunning", Ground::Box, 90, Vector3(120, 0, 60), Vector3(3, 0.5f, -2)},
    {"BoxThrown", Ground::Box, 225, Vector3(-60, 80, 150), Vector3(-1, 1.5f, 2)},
    {"CrateShotInto", Ground::Crate, 90, Vector3(-150, 20, 0), Vector3(-2, 0, 0)},
    {"CrateThrownOver", Ground::Crate, 90, Vector3(-200, 250, 0), Vector3(-2, 2, 0)},
    {"OnCrateShot", Ground::OnCrate, 0, Vector3(120, 0, 60), Vector3()},
    {"OnCrateToppling", Ground::OnCrate, 45, Vector3(), Vector3(0.5f, 0, 0.5f)},
    {"FlatTerrainShotRunning", Ground::FlatTerrain, 90, Vector3(120, 0, 60), Vector3(3, 0.5f, -2)},
    {"FlatTerrainThrown", Ground::FlatTerrain, 225, Vector3(-60, 80, 150), Vector3(-1, 1.5f, 2)},
    {"SlopeToppling", Ground::Slope, 0, Vector3(), Vector3()},
    {"SlopeShotRunning", Ground::Slope, 90, Vector3(120, 0, 60), Vector3(3, 0.5f, -2)},
    {"SlopeThrown", Ground::Slope, 225, Vector3(-60, 80, 150), Vector3(-1, 1.5f, 2)},
    {"HillsShotRunning", Ground::Hills, 45, Vector3(120, 0, 60), Vector3(3, 0.5f, -2)},
    {"HillsThrown", Ground::Hills, 300, Vector3(-60, 80, 150), Vector3(-1, 1.5f, 2)},
    {"HillsFallingBack", Ground::Hills, 160, Vector3(0, 40, -150), Vector3(0, 0, -3)},
};
INSTANTIATE_TEST_SUITE_P(Grounds, RagdollRest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp::test
