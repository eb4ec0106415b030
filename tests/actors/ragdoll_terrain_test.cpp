// A soldier killed on sloped terrain: its ragdoll falls onto the ground's triangles and comes to
// rest on them, not through them.
#include <gtest/gtest.h>

#include <vector>

#include "actors/active_raggy.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

using RagdollOnTerrain = SoldierTest;

TEST_F(RagdollOnTerrain, ADeadBodyOnASlopeComesToRestOnTheGround) {
  // 64 x 64 m in cells of 2 m, rising 8 m along +x and 4 m along +z (about 8 and 4 degrees), each
  // cell's two triangles in one plane.
  constexpr int SAMPLES = 33;
  std::vector<float> heights(SAMPLES * SAMPLES);
  for (int z = 0; z < SAMPLES; ++z)
    for (int x = 0; x < SAMPLES; ++x) heights[z * SAMPLES + x] = (2.0f * x + 1.0f * z) / (3.0f * (SAMPLES - 1));
  GameObject* ground = GameObject::Create("Terrain");
  ground->transform()->SetPosition(Vector3(-32, 0, -32));
  auto* terrain = ground->AddComponent<TerrainCollider>();
  terrain->SetHeights(SAMPLES, SAMPLES, heights, Vector3(64, 12, 64));
  for (float yaw : {0.0f, 90.0f, 225.0f}) {
    SCOPED_TRACE(::testing::Message() << "facing " << yaw);
    const Vector3 at(yaw / 10 - 10, 0, 3);
    Actor* a = SpawnSoldier("Soldier Eagle", at + Vector3(0, terrain->SampleHeight(at) + 0.1f, 0), yaw);
    ASSERT_NE(a, nullptr);
    Step(10);
    a->HandleKilled(Vector3(), nullptr, false);
    ActiveRaggy* r = a->ragdoll.get();
    ASSERT_EQ(r->state, ActiveRaggy::State::Ragdoll);
    Step(60 * 7);
    for (const Ref<Rigidbody>& rb : r->rigidbodies) {
      const Vector3 p = rb->transform()->position();
      const float above = p.y - terrain->SampleHeight(p);
      EXPECT_GT(above, 0.0f) << rb->gameObject()->name() << " is under the ground";
      EXPECT_LT(above, 0.5f) << rb->gameObject()->name() << " is not lying on the ground";
      EXPECT_LT(rb->velocity().magnitude(), 0.05f) << rb->gameObject()->name() << " is still moving";
    }
    // On the slope, not slid or rolled down it.
    const Vector3 hips = r->rigidbodies.front()->transform()->position();
    EXPECT_LT((Vector3(hips.x, 0, hips.z) - at).magnitude(), 2.0f);
  }
}

}  // namespace
}  // namespace fp::test
