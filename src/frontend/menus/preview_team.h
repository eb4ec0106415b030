#pragma once
// One team on the menus' stage: three soldiers, each with a weapon holder in its hand, and the
// holders of the team's jeep, tank, plane and helicopter. Update dresses the soldiers in the
// team's skin, puts a weapon of the team's equipment in each hand and the team's vehicles on the
// holders; whatever is shown is a stripped copy (transforms, renderers and mesh filters only) on
// the stage's render layer.
#include <array>
#include <memory>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/mesh.h"
#include "weapons/weapon_manager.h"

namespace fp {

class GameObject;
class TeamInfo;

struct PreviewTeam {
  static constexpr int SOLDIERS = 3;
  static constexpr int PREVIEW_LAYER = 30;
  using EntryPtr = std::shared_ptr<WeaponEntry>;
  // Place 0 primary-slot weapons, 1 the rest, 2 anti-armour weapons of the other slots.
  using WeaponPlaces = std::array<EntryPtr, SOLDIERS>;

  std::vector<Ref<Transform>> actors;
  std::vector<Ref<Transform>> weaponParents;
  Ref<Transform> jeep, tank, helicopter, plane;
  std::shared_ptr<Mesh> defaultActorMesh;
  std::vector<std::shared_ptr<Material>> defaultActorMaterials;
  std::vector<Ref<SkinnedMeshRenderer>> actorMeshRenderers;
  std::vector<Ref<Animator>> actorAnimators;

  template <class V>
  void Reflect(V& v) {
    v("actors", actors);
    v("weaponParents", weaponParents);
    v("jeep", jeep);
    v("tank", tank);
    v("helicopter", helicopter);
    v("plane", plane);
  }

  // Per soldier k: its skinned renderer and animator, the animator integer "stance" = k; the first
  // soldier's mesh and a copy of its materials become the defaults.
  void SetupDefaultValues();
  // Skins, then weapons, then vehicles.
  void Update(const TeamInfo& info, int team);
  void UpdateCharacterSkins(const TeamInfo& info, int team);
  void UpdateWeapons(const TeamInfo& info, int team);
  void UpdateVehicles(const TeamInfo& info, int team);

  // The catalogue's weapons the team has and bots may use, in catalogue order, each on the first
  // free place of its kind.
  static WeaponPlaces PlaceWeapons(const std::vector<EntryPtr>& catalogue, const TeamInfo& info);
  // Soldier k's weapon: place k's, else the first filled place (0, 1, 2); none when all are empty.
  static EntryPtr WeaponOfSoldier(const WeaponPlaces& places, int soldier);
  // Replaces what the holder shows by a stripped copy of the entry's weapon; the soldier's
  // animator takes the weapon's pose. Returns the copy (none without a template).
  static GameObject* ShowWeapon(Transform* holder, const WeaponEntry& entry, Animator* soldierAnimator);
  // Replaces what the holder shows by a stripped copy of the vehicle template in the team's
  // colour; an empty holder without a template. Returns the copy.
  static GameObject* ShowVehicle(Transform* holder, GameObject* vehicleTemplate, int team);
  // Removes, on every active object of the hierarchy, every component but transforms, renderers
  // and mesh filters (rigid bodies are made kinematic first). A failure is logged and the next
  // component handled.
  static void Strip(GameObject* root);
  // Destroys every child of the holder at once.
  static void ClearHolder(Transform* holder);
};

}  // namespace fp
