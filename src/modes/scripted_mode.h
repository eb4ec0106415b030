#pragma once
// The mode whose flow is driven by named triggers of the level's triggered components: the match
// starts with the trigger "start", and scripts or components fire further ones through Trigger.
// Actors spawned by the level's spawners take the spawner's loadout through nextLoadout.
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "modes/game_mode_base.h"
#include "weapons/weapon_manager.h"

namespace fp {

class ActorSpawner;
class TriggeredComponent;

class ScriptedMode : public GameModeBase {
 public:
  static constexpr const char* PLAYER_ALIVE_MESSAGE = "Trying to spawn player while being alive";

  // The base creation, then the scene's triggered components (found once).
  void Awake() override;
  // Flag owners from their defaults (no configure-flags screen, layout or loadout screen), then
  // the trigger "start".
  void StartGame() override;
  // The name's hash (case does not matter) to every triggered component; the number that handled
  // it. 0 while the running mode is not a scripted mode.
  static int Trigger(std::string_view name);
  // A dead bot of the spawner's team (or a new one) spawned at the position with the spawner's
  // loadout.
  static Actor* SpawnBot(const Vector3& position, ActorSpawner* spawner);
  // The dead player spawned at the position with the spawner's loadout; a living player is only
  // logged about. Returns the player's actor either way.
  static Actor* SpawnPlayer(const Vector3& position, ActorSpawner* spawner);
  const LoadoutSetRef* GetLoadout(Actor* actor) override;
  void OnSurrender() override;

  std::vector<Ref<TriggeredComponent>> triggeredComponents;
  // The loadout of the next actor spawned (the spawner's).
  static inline WeaponManager::LoadoutSet nextLoadout;
};

}  // namespace fp
