// The trigger volume component: registration with the actor registry, what an unregistered volume
// answers, dead actors, a moved volume and a switched-off one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "modes/trigger_volume.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

class TriggerVolumes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registry = MakeRegistry();
  }
  // A 10 m square round the object's origin, from 1 m below to 3 m above it.
  TriggerVolume* Square(const Vector3& at) {
    GameObject* go = GameObject::Create("Volume");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    TriggerVolume* v = go->AddComponent<TriggerVolume>();
    v->data.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    v->data.floor = 1;
    v->data.ceiling = 3;
    go->SetActive(true);
    return v;
  }
  ActorManager* registry = nullptr;
};

TEST_F(TriggerVolumes, AnUnregisteredVolumeThrowsTheMessage) {
  TriggerVolume* v = Square(Vector3(0, 0, 0));
  EXPECT_FALSE(v->IsRegisteredActorTrigger());
  // Creation built the bounds from the corners and the transform.
  EXPECT_TRUE(v->PointIsInVolume(Vector3(4, 2.9f, -4)));
  EXPECT_FALSE(v->PointIsInVolume(Vector3(4, -1.1f, -4)));
  Actor* a = LightSoldier(0, Vector3());
  for (int call = 0; call < 3; ++call) {
    SCOPED_TRACE(call);
    try {
      if (call == 0) v->GetActorState();
      if (call == 1) v->GetTeamCount(0);
      if (call == 2) v->ActorIsInside(a);
      FAIL() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Trigger Volume is not a registered actor trigger");
    }
  }
  EXPECT_THROW(v->SetVertexPosition(4, Vector3()), std::out_of_range);
  EXPECT_THROW(v->GetLocalVertexPosition(-1), std::out_of_range);
}

TEST_F(TriggerVolumes, RegisteredVolumeCountsLivingActorsAndFollowsItsTransform) {
  TriggerVolume* v = Square(Vector3(100, 0, 0));
  v->RegisterActorTrigger();
  v->RegisterActorTrigger();  // once only
  ASSERT_EQ(v->registryIndex, 0);
  ASSERT_EQ(registry->activeTriggers.size(), 1u);
  Actor* blue = LightSoldier(0, Vector3(100, 0, 0));
  Actor* red = LightSoldier(1, Vector3(104, 3, 4));  // on the ceiling face
  Actor* outside = LightSoldier(1, Vector3(106, 0, 0));
  Step(1);
  EXPECT_EQ(v->GetTeamCount(0), 1);
  EXPECT_EQ(v->GetTeamCount(1), 1);
  EXPECT_EQ(v->GetTeamCount(7), 1);  // any other team counts as team 1
  EXPECT_TRUE(v->ActorIsInside(red));
  EXPECT_FALSE(v->ActorIsInside(outside));

  // A dead actor clears its bit and counts for no team.
  red->KillSilently();
  Step(1);
  EXPECT_FALSE(v->ActorIsInside(red));
  EXPECT_EQ(v->GetTeamCount(1), 0);
  EXPECT_TRUE(v->GetActorState().IsInside(blue->actorIndex));

  // Switched off: the registry stops refreshing, the last state stays readable.
  v->gameObject()->SetActive(false);
  blue->SetPositionAndRotation(Vector3(0, 0, 0), Quaternion::identity());
  Step(1);
  EXPECT_TRUE(v->ActorIsInside(blue));
  v->gameObject()->SetActive(true);
  Step(1);
  EXPECT_FALSE(v->ActorIsInside(blue));

  // Moved over the blue soldier: the volume republishes its matrix and world bounds; a transform
  // update switches a disabled query back on.
  v->DisableActorQuery();
  v->transform()->SetPosition(Vector3(0, 0, 0));
  Step(2);
  EXPECT_TRUE(v->ActorIsInside(blue));
  EXPECT_TRUE(registry->activeTriggers[0].actorQueryActive);

  // A corner set from a world point lands in local space and the bounds grow with it.
  v->SetVertexPosition(2, Vector3(20, 50, 5));
  EXPECT_EQ(v->GetLocalVertexPosition(2), Vector3(20, 0, 5));
  EXPECT_TRUE(v->PointIsInVolume(Vector3(15, 0, 2)));
}

TEST_F(TriggerVolumes, ValidationRaisesNegativeHeightsAndAVolumeWithoutCornersHoldsNothing) {
  TriggerVolume* v = Square(Vector3());
  v->data.floor = -2;
  v->data.ceiling = -1;
  v->OnValidate();
  EXPECT_EQ(v->data.floor, 0.0f);
  EXPECT_EQ(v->data.ceiling, 0.0f);
  EXPECT_TRUE(v->PointIsInVolume(Vector3(1, 0, 1)));
  EXPECT_FALSE(v->PointIsInVolume(Vector3(1, 0.01f, 1)));

  GameObject* go = GameObject::Create("Empty");
  TriggerVolume* empty = go->AddComponent<TriggerVolume>();  // logs, does not throw
  EXPECT_FALSE(empty->PointIsInVolume(Vector3()));
  EXPECT_THROW(empty->data.GenerateBounds(), std::out_of_range);
}

}  // namespace
}  // namespace fp::test
