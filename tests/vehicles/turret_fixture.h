#pragma once
// Vehicles with one seat that holds one seat weapon on a bearing joint, a pitch joint and a
// muzzle, built in code before they wake, and a controller whose inputs the test sets.
#include <functional>

#include "engine/object/template_library.h"
#include "engine/physics/rigidbody.h"
#include "vehicle_fixture.h"
#include "vehicles/mounted_weapon.h"

namespace fp::test {

// Answers the drive, aim and range inputs the test sets.
class InputController : public ScriptedController {
 public:
  Vector2 CarInput() override { return carInput; }
  bool ForceStopVehicle() override { return forceStop; }
  float RangeInput() override { return rangeInput; }
  bool HasSpottedTarget() override { return target != nullptr; }
  Actor* GetTarget() override { return target; }
  Vector2 carInput;
  bool forceStop = false;
  float rangeInput = 0.0f;
  Actor* target = nullptr;
};

template <class W>
struct Mounted {
  Vehicle* vehicle = nullptr;
  Seat* seat = nullptr;
  W* weapon = nullptr;
  Transform* bearing = nullptr;
  Transform* pitch = nullptr;
  Transform* muzzle = nullptr;
};

class TurretTest : public VehicleTest {
 protected:
  // A free-floating body (no gravity) with the weapon; `configure` runs before anything wakes.
  template <class W>
  Mounted<W> MakeMounted(const std::function<void(Mounted<W>&)>& configure = {}, const Vector3& at = Vector3()) {
    Mounted<W> m;
    GameObject* root = GameObject::Create("Gun Carrier");
    root->SetActive(false);
    root->transform()->SetPosition(at);
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(100.0f);
    m.vehicle = root->AddComponent<Vehicle>();
    m.vehicle->isTurret = true;
    auto child = [](Transform* parent, const char* name, const Vector3& local) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(parent, false);
      go->transform()->SetLocalPosition(local);
      return go->transform();
    };
    m.bearing = child(root->transform(), "Bearing", Vector3(0, 1, 0));
    m.pitch = child(m.bearing, "Pitch", Vector3(0, 0.2f, 0));
    m.muzzle = child(m.pitch, "Muzzle", Vector3(0, 0, 1));
    m.weapon = m.pitch->gameObject()->template AddComponent<W>();
    m.weapon->configuration.muzzles = {Ref<Transform>(m.muzzle)};
    m.weapon->configuration.projectilePrefab = TemplateLibrary::Find("Rifle Bullet");
    m.weapon->configuration.ammo = 50;
    m.weapon->configuration.spareAmmo = -2;
    m.weapon->configuration.cooldown = 0.0f;
    m.weapon->configuration.spread = 0.0f;
    m.weapon->configuration.unholsterTime = 0.0f;
    Transform* seatTransform = child(root->transform(), "Seat", Vector3(0, 0.5f, -0.5f));
    m.seat = seatTransform->gameObject()->AddComponent<Seat>();
    m.seat->weapons = {Ref<Weapon>(m.weapon)};
    m.vehicle->seats = {Ref<Seat>(m.seat)};
    if (configure) configure(m);
    root->SetActive(true);
    return m;
  }

  // A bot (or the player) with the input controller, seated in the vehicle's seat.
  Actor* Gunner(Vehicle* v, InputController** out, bool bot = true, int team = 0) {
    Actor* a = LightSoldier(team, v->transform()->position() + Vector3(2, 0, 0), bot);
    auto* c = a->gameObject()->AddComponent<InputController>();
    c->actor = a;
    a->controller = c;
    if (out) *out = c;
    EXPECT_TRUE(a->EnterVehicle(v));
    return a;
  }
};

}  // namespace fp::test
