#pragma once
// Vehicle tests on and over water: a sea at a chosen height, the built-in aircraft and boat
// templates, and pilots whose stick, throttle and boat input the test sets.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicle_fixture.h"
#include "world/water_level.h"

namespace fp::test {

// A scripted soldier that also flies and steers: every vehicle input is what the test sets.
class Pilot : public ScriptedController {
 public:
  Vector4 HelicopterInput() override { return stick; }
  Vector4 AirplaneInput() override { return stick; }
  Vector2 BoatInput() override { return wheel; }
  Vector2 CarInput() override { return wheel; }
  bool HoldingSprint() override { return sprint; }
  bool Crouch() override { return crouch; }
  bool Jump() override { return jump; }
  float Lean() override { return lean; }

  // x yaw, y throttle, z roll, w pitch.
  Vector4 stick;
  // x steer, y throttle.
  Vector2 wheel;
  bool sprint = false, crouch = false, jump = false;
  float lean = 0.0f;
};

class AirWaterTest : public VehicleTest {
 protected:
  // The scene's sea, its surface at height y, without its moving ripple so depths are exact.
  WaterLevel* Sea(float y = 0.0f) {
    GameObject* go = GameObject::Create("Sea");
    go->transform()->SetPosition(Vector3(0.0f, y, 0.0f));
    WaterLevel* w = go->AddComponent<WaterLevel>();
    w->waveAmplitude = 0.0f;
    return w;
  }

  // A copy of a built-in template at a point, facing along the yaw.
  template <class T>
  T* Spawn(const std::string& templateName, const Vector3& at, float yaw = 0.0f) {
    GameObject* prefab = TemplateLibrary::Find(templateName);
    if (!prefab) {
      ADD_FAILURE() << "no template " << templateName;
      return nullptr;
    }
    GameObject* go = Instantiate(prefab, at, Quaternion::Euler(0.0f, yaw, 0.0f));
    T* v = go->GetComponent<T>();
    if (!v) ADD_FAILURE() << templateName << " has no component of the asked kind";
    return v;
  }

  // A pilot soldier of team 0 in the vehicle's driver seat.
  Pilot* Board(Vehicle* vehicle) {
    Actor* a = LightSoldier(0, vehicle->transform()->position() + Vector3(-3.0f, 0.0f, 0.0f));
    auto* c = a->gameObject()->AddComponent<Pilot>();
    c->actor = a;
    a->controller = c;
    if (!a->EnterVehicle(vehicle)) ADD_FAILURE() << "the pilot could not board";
    return c;
  }

  // A vehicle of kind T built in code with default tunables: a body of `mass` without drag, a
  // box collider that starts 0.5 m above the origin (so nothing of its own lies below it), one
  // seat, and an engine that reaches full power within a frame. `configure` runs before it wakes.
  template <class T, class F>
  T* Make(const Vector3& at, F configure, float mass = 1000.0f) {
    GameObject* go = GameObject::Create("Test Craft");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(0.0f);
    rb->SetAngularDrag(0.0f);
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    box->SetSize(Vector3(2.0f, 1.0f, 4.0f));
    T* v = go->AddComponent<T>();
    GameObject* s = GameObject::Create("Seat");
    s->transform()->SetParent(go->transform(), false);
    s->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    v->seats.emplace_back(s->AddComponent<Seat>());
    v->engine.powerGainSpeed = 1000.0f;
    configure(*v);
    go->SetActive(true);
    return v;
  }
  template <class T>
  T* Make(const Vector3& at, float mass = 1000.0f) {
    return Make<T>(at, [](T&) {}, mass);
  }

  static Rigidbody* Body(Vehicle* v) { return v->rigidbody.get(); }
};

}  // namespace fp::test
