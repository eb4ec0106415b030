#pragma once
// Vehicles for tests: a vehicle (or a kind of vehicle) with empty seats, configured before it wakes.
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp::test {

// A vehicle of `seatCount` seats, each on a child object; kept as a template when `store` is set.
template <class V = Vehicle>
V* MakeVehicle(const std::string& name, int seatCount, bool store = false) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  V* v = go->AddComponent<V>();
  for (int i = 0; i < seatCount; ++i) {
    GameObject* s = GameObject::Create("Seat " + std::to_string(i));
    s->transform()->SetParent(go->transform(), false);
    v->seats.emplace_back(s->AddComponent<Seat>());
  }
  if (store)
    SceneManager::MoveGameObjectToScene(go, SceneManager::TemplateStore());
  else
    go->SetActive(true);
  return v;
}

}  // namespace fp::test
