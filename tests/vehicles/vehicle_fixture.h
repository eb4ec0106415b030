#pragma once
// A scene for vehicle tests: the built-in content (soldiers and the car), flat ground, a
// registry, code-built vehicles with a chosen number of seats, and a soldier controller whose
// answers the test sets.
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_controller_defaults.h"
#include "actors/actor_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "support/registry_fixture.h"
#include "support/soldier_fixture.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp::test {

// Answers what the test sets and records what the actor tells it.
class ScriptedController : public ActorControllerDefaults {
 public:
  float LadderInput() override { return ladderInput; }
  Vector2 ParachuteInput() override { return parachuteInput; }
  bool DeployParachute() override { return wantsParachute; }
  bool OnGround() override { return onGround; }
  void EndSeated(Seat*, const Vector3& position, const Quaternion&, bool forced) override {
    exits.push_back(position);
    exitsForced.push_back(forced);
  }
  void EndLadder(const Vector3& position, const Quaternion&) override { ladderExits.push_back(position); }
  void Move(const Vector3& delta) override { moved = moved + delta; }

  float ladderInput = 0.0f;
  Vector2 parachuteInput;
  bool wantsParachute = false;
  bool onGround = true;
  std::vector<Vector3> exits, ladderExits;
  std::vector<bool> exitsForced;
  Vector3 moved;
};

class VehicleTest : public SoldierTest {
 protected:
  void SetUp() override {
    SoldierTest::SetUp();
    registry = MakeRegistry();
  }

  // The built-in car at a point; its body is kinematic unless `physics` is set, so tests choose
  // its speed.
  Vehicle* SpawnCar(const Vector3& at = Vector3(), bool physics = false) {
    GameObject* prefab = TemplateLibrary::Find("Car");
    if (!prefab) {
      ADD_FAILURE() << "no template Car";
      return nullptr;
    }
    GameObject* go = Instantiate(prefab, at, Quaternion::identity());
    if (Rigidbody* rb = go->GetComponent<Rigidbody>(); rb && !physics) rb->SetIsKinematic(true);
    return go->GetComponent<Vehicle>();
  }

  // A vehicle of `seatCount` seats built in code (seat i at x = i), configured before it wakes.
  Vehicle* MakeVehicle(int seatCount, const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create("Test Vehicle");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Vehicle* v = go->AddComponent<Vehicle>();
    for (int i = 0; i < seatCount; ++i) {
      GameObject* s = GameObject::Create("Seat " + std::to_string(i));
      s->transform()->SetParent(go->transform(), false);
      s->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 1.0f, 0.0f));
      v->seats.emplace_back(s->AddComponent<Seat>());
    }
    go->SetActive(true);
    return v;
  }

  // A bodiless soldier whose controller is replaced by a scripted one (it stays a bot or the
  // player as made).
  Actor* Scripted(int team, const Vector3& at, bool bot = true, ScriptedController** out = nullptr) {
    Actor* a = LightSoldier(team, at, bot);
    auto* c = a->gameObject()->AddComponent<ScriptedController>();
    c->actor = a;
    a->controller = c;
    if (out) *out = c;
    return a;
  }

  ActorManager* registry = nullptr;
};

}  // namespace fp::test
