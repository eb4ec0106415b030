/*
 * Picks, creates and swaps the two turrets of one place. A prefab set on the spawner wins over the
 * team's equipment, which wins over the map's default. ActivateTurret has no effect until
 * SpawnTurrets has run; after that a change of owner only switches existing objects on and off.
 */
#include "modes/turret_spawner.h"

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "scripting/vornscript_manager.h"
#include "actors/actor.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

void TurretSpawner::Awake() {
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
  if (prefab) GameManager::SetupVehiclePrefab(prefab.get());
}

// As for vehicles: a type the team's equipment leaves empty takes the map registry's default.
GameObject* TurretSpawner::GetPrefab(int team, TurretSpawnType type) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || team < 0 || team > 1) return nullptr;
  if (GameObject* t = gm->session.teamInfo.team[static_cast<size_t>(team)].GetTurret(type).get()) return t;
  ActorManager* am = ActorManager::instance.get();
  const auto i = static_cast<size_t>(type);
  // A type beyond the end of the default table gives no turret instead of reading past it.
  return am && i < am->defaultTurretPrefabs.size() ? am->defaultTurretPrefabs[i].get() : nullptr;
}

GameObject* TurretSpawner::GetPrefab(int team) const { return prefab ? prefab.get() : GetPrefab(team, typeToSpawn); }

void TurretSpawner::SpawnTurrets() {
  spawnedTurret = {};
  for (int team = 0; team < 2; ++team) {
    GameObject* t = GetPrefab(team);
    if (!t) continue;
    GameObject* go = Instantiate(t, transform()->position(), transform()->rotation(), transform()->parent());
    if (!go) continue;
    // The search takes in inactive children too; a prefab without a Vehicle leaves the team's slot
    // empty.
    Vehicle* turret = go->GetComponentInChildren<Vehicle>(true);
    spawnedTurret[static_cast<size_t>(team)] = turret;
    if (turret) turret->isTurret = true;
    go->SetActive(false);
  }
  turretsSpawned = true;
}

void TurretSpawner::ActivateTurret(int team) {
  if (team < 0 || team > 1 || !turretsSpawned) return;
  try {
    if (Vehicle* mine = spawnedTurret[static_cast<size_t>(team)].get()) {
      mine->gameObject()->SetActive(true);
      // Listeners run before the other team's turret is hidden, so both may be active during the
      // event.
      VornscriptManager::events().onTurretActivated.Invoke(mine, this);
    }
    // For team 0 the other slot is 1 - 0 = 1. The slots are handled separately, so a team without
    // a turret still hides its opponent's.
    if (Vehicle* other = spawnedTurret[static_cast<size_t>(1 - team)].get()) {
      // The losing team's gunners are put out before their turret goes.
      for (const Ref<Seat>& seat : other->seats)
        if (seat && seat->occupant) seat->occupant->LeaveSeat(false);
      other->gameObject()->SetActive(false);
    }
  } catch (const std::exception& e) {
    Log::Exception(e, "activating a turret");
  }
}

Vehicle* TurretSpawner::GetActiveTurret() const {
  if (GameManager* gm = GameManager::instance.get())
    if (gm->currentGameMode == GameModeType::Haunted) return nullptr;
  // Both turrets stay in the array, so the active flag is what tells the shown one apart.
  for (const Ref<Vehicle>& t : spawnedTurret)
    if (t && t->gameObject()->activeSelf()) return t.get();
  return nullptr;
}

}  // namespace fp
