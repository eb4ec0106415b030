/*
 * Handles a trigger by spawning a vehicle, a player and bots as configured, then grouping the bots
 * and sending them on their way. The squad is set up before boarding or walking starts. A vehicle
 * takes precedence over the path driver, and boarding runs as a routine that outlives the trigger
 * call.
 */
#include "modes/actor_spawner.h"

#include <memory>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "ai/squad.h"
#include "engine/object/transform.h"
#include "modes/scripted_mode.h"
#include "modes/scripted_path_driver.h"
#include "modes/spawn_point.h"
#include "vehicles/vehicle.h"

namespace fp {

void ActorSpawner::HandleTrigger(int) {
  const Vector3 position = transform()->position();
  Vehicle* vehicle = nullptr;
  if (spawnVehicle) {
    // The looked-up prefab is kept, so later triggers reuse it.
    if (!vehiclePrefab) vehiclePrefab = VehicleSpawner::GetPrefab(TeamNumber(), vehicleSpawnType);
    if (GameObject* prefab = vehiclePrefab.get()) {
      GameObject* go = Instantiate(prefab, position, transform()->rotation());
      vehicle = go ? go->GetComponent<Vehicle>() : nullptr;
    }
  }
  std::vector<Ref<Actor>> spawned;
  std::vector<ActorController*> controllers;
  int n = count;
  Actor* player = nullptr;
  if (spawnType == Type::Player) {
    player = ScriptedMode::SpawnPlayer(position, this);
    if (player) spawned.emplace_back(player);
    // The player takes one place of the count: 4 means the player and 3 bots.
    n -= 1;
  }
  if (n >= 1) {
    for (int i = 0; i < n; ++i) {
      Actor* bot = ScriptedMode::SpawnBot(position, this);
      if (!bot) continue;
      if (ActorController* c = bot->controller.get()) controllers.push_back(c);
      spawned.emplace_back(bot);
    }
    if (spawnType == Type::Player) {
      ActorController* pc = player ? player->controller.get() : nullptr;
      Squad* squad = pc ? pc->GetSquad() : nullptr;
      // A player without a squad yet gets one, so the bots have a squad to join.
      if (pc && !squad && !controllers.empty()) squad = Squad::Create({pc});
      if (squad)
        for (ActorController* c : controllers) squad->AddMember(c);
    } else if (!controllers.empty()) {
      OrderPtr squadOrder;
      // Without a target the squad is created with no order, and its allowRequestNewOrders is left
      // alone.
      if (SpawnPoint* target = order.target.get()) squadOrder = std::make_shared<Order>(order.type, nullptr, target, true);
      Squad* squad = Squad::Create(controllers, nullptr, squadOrder, vehicle, 1.0f);
      if (squad && squadOrder) squad->allowRequestNewOrders = order.allowRequestNewOrders;
    }
  } else {
    return;  // no bots: no squad, and a vehicle made here stays empty
  }
  if (vehicle) {
    StartRoutine(BoardVehicle(std::move(spawned), vehicle));
  } else if (ScriptedPathDriver* driver = pathDriver.get()) {
    std::vector<Actor*> walkers;
    // The player is left out, so only bots are walked along the path.
    for (const Ref<Actor>& ref : spawned)
      if (Actor* a = ref.get(); a && a != player) walkers.push_back(a);
    driver->Walk(walkers);
  }
}

// The parameters are taken by value because the routine resumes after HandleTrigger's locals are
// gone. They are references and not raw pointers, so an actor or vehicle destroyed in the meantime
// reads as null.
Routine ActorSpawner::BoardVehicle(std::vector<Ref<Actor>> actors, Ref<Vehicle> vehicle) {
  co_await Wait::EndOfFrame();
  for (const Ref<Actor>& ref : actors) {
    // Looked up again for each actor, so boarding stops if the vehicle disappears midway.
    Vehicle* v = vehicle.get();
    if (!v) co_return;
    if (Actor* a = ref.get()) a->EnterVehicle(v);
  }
}

}  // namespace fp
