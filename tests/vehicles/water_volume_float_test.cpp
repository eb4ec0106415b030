// Boats and floating props on a water volume above the sea: the pond's own surface holds them up.
#include <gtest/gtest.h>

#include "air_water_fixture.h"
#include "core/game_content.h"
#include "engine/scene/find_objects.h"
#include "engine/math/random.h"
#include "support/physics_helpers.h"
#include "vehicles/boat.h"
#include "world/floating_rigidbody.h"

namespace fp::test {
namespace {

// Builds a pond at a chosen height and a crate to drop into it, on top of the sea and boat helpers
// of the base fixture.
class PondTest : public AirWaterTest {
 protected:
  // A pond 30 x 30 m whose surface is at `top`, 3 m deep over a ground box.
  WaterVolume* Pond(float top) {
    // The ground box is 1 m thick, so its upper face is at top - 3, right at the pond's bottom:
    // for a surface at 20 the box spans 16 to 17 and the water 17 to 20.
    StaticBoxCollider(Vector3(0, top - 3.5f, 0), Vector3(60, 1, 60));
    GameObject* go = GameObject::Create("Pond");
    go->transform()->SetPosition(Vector3(0, top - 1.5f, 0));
    go->transform()->SetLocalScale(Vector3(30, 3, 30));
    return go->AddComponent<WaterVolume>();
  }
  // A 1 m crate with a float sampler at each corner of its waterline, 0.2 m above its middle, dropped
  // from `at`.
  GameObject* Crate(const Vector3& at) {
    GameObject* go = GameObject::Create("Crate");
    // The crate stays inactive until its body, collider and all four samplers are attached, so the
    // float component wakes with its full list.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody>()->SetMass(40.0f);
    go->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
    auto* f = go->AddComponent<FloatingRigidbody>();
    f->floatAcceleration = 20.0f;
    for (float x : {-0.4f, 0.4f})
      for (float z : {-0.4f, 0.4f}) {
        GameObject* s = GameObject::Create("Sampler");
        s->transform()->SetParent(go->transform(), false);
        s->transform()->SetLocalPosition(Vector3(x, 0.2f, z));
        f->floatingSamplers.emplace_back(s->transform());
      }
    go->SetActive(true);
    return go;
  }
};

// Sea and pond lie 20 m apart, so floating by the wrong surface can't pass. A crate that sank
// would rest on the bed with its middle at 17.5, well outside the tolerance.
TEST_F(PondTest, ABoatAndADroppedCrateFloatOnAPondHighAboveTheSea) {
  Sea(0.0f);
  Pond(20.0f);
  // A fixed seed makes each run draw the same random numbers.
  Random::InitState(5);
  Boat* boat = Spawn<Boat>("Rhib", Vector3(-6, 20.3f, 0));
  ASSERT_NE(boat, nullptr);
  GameObject* crate = Crate(Vector3(6, 24, 0));
  // Long enough for the drop and the bobbing to die down; the speed limits below require both to
  // have settled.
  Step(400);
  EXPECT_TRUE(boat->inWater);
  EXPECT_NEAR(boat->transform()->position().y, 20.0f, 0.6f);
  EXPECT_LT(Body(boat)->velocity().magnitude(), 0.3f);
  EXPECT_NEAR(crate->transform()->position().y, 20.0f, 0.5f);
  EXPECT_TRUE(crate->GetComponent<FloatingRigidbody>()->waterDragApplied);
  EXPECT_LT(crate->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
}

// Repeats the check on a volume placed by a built map, where the surface has to be worked out from
// the volume's transform.
TEST_F(PondTest, OnTheIslandsReservoirABoatAndADroppedCrateFloatAboveTheSea) {
  ASSERT_TRUE(GameContent::BuildScene("maps", "island"));
  Step(2);
  WaterVolume* pond = nullptr;
  // The volume is known by its parent's name. Nothing stops the loop at a match, so the last one
  // would win if there were several.
  for (WaterVolume* v : FindObjectsOfType<WaterVolume>())
    if (v->transform()->parent() && v->transform()->parent()->gameObject()->name() == "Reservoir") pond = v;
  ASSERT_NE(pond, nullptr);
  const Vector3 centre = pond->transform()->position();
  // The surface lies half the volume's height above its centre. Using localScale for this relies
  // on the parents not being scaled.
  const float top = centre.y + pond->transform()->localScale().y / 2;
  // With less height between them, the float tolerances below could not tell the reservoir's
  // surface from the sea's.
  ASSERT_GT(top, WaterLevel::GetHeight() + 1.0f) << "the reservoir lies above the sea";
  Random::InitState(5);
  // Subtracting centre.y cancels the centre's own height, so the boat starts 0.3 m above the
  // surface; the crate below starts 1.5 m above it.
  Boat* boat = Spawn<Boat>("Rhib", centre + Vector3(-2.5f, top - centre.y + 0.3f, 0));
  ASSERT_NE(boat, nullptr);
  GameObject* crate = Crate(centre + Vector3(3.5f, top - centre.y + 1.5f, 2.0f));
  Step(400);
  EXPECT_TRUE(boat->inWater);
  EXPECT_NEAR(boat->transform()->position().y, top, 0.6f);
  EXPECT_LT(Body(boat)->velocity().magnitude(), 0.3f);
  EXPECT_NEAR(crate->transform()->position().y, top, 0.5f);
  // An up.y of 0.9 allows a tilt of about 26 degrees.
  EXPECT_GT(crate->transform()->up().y, 0.9f) << "it floats the right way up";
  EXPECT_TRUE(crate->GetComponent<FloatingRigidbody>()->waterDragApplied);
}

}  // namespace
}  // namespace fp::test
