/*
 * Builds the stage display of a team by copying weapon and vehicle templates under holders and
 * removing whatever makes them behave. SetupDefaultValues must run before Update, because it fills
 * the renderer and animator lists and the default look that the later steps read. Each refresh
 * empties a holder before filling it, so copies do not pile up. Failures are caught per weapon,
 * vehicle, clean-up step or component, so one bad template does not stop the rest of the display.
 */
#include "frontend/menus/preview_team.h"

#include <exception>

#include "actors/actor_manager.h"
#include "core/team_info.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/canvas.h"
#include "vehicles/rotor.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "weapons/weapon_configuration.h"

namespace fp {

namespace {

// The casts accept derived types too, so a skinned mesh renderer is kept as a Renderer.
bool Kept(const Component* c) {
  return dynamic_cast<const Transform*>(c) || dynamic_cast<const Renderer*>(c) || dynamic_cast<const MeshFilter*>(c);
}

// Components are removed at once: the copies must not start, and what is left is drawn now.
template <class T>
void DestroyAll(GameObject* root, bool includeWeapons = true) {
  for (T* c : root->GetComponentsInChildren<T>(true)) {
    // ShowWeapon spares the Weapon in its first pass because it still has to read the third-person
    // placement and pose from it.
    if (!includeWeapons && dynamic_cast<Weapon*>(static_cast<Component*>(c))) continue;
    Object::DestroyImmediate(c);
  }
}

void CaughtException(const char* what) { Log::Error(std::string("Caught exception: ") + what); }

// Runs one piece of work and logs whatever it throws, so the pieces after it still run.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    CaughtException(e.what());
  } catch (...) {
    CaughtException("unknown");
  }
}

}  // namespace

void PreviewTeam::SetupDefaultValues() {
  // Both lists get one entry per actor, empty where the actor is missing, so index k means the
  // same soldier in all of them.
  actorMeshRenderers.assign(actors.size(), Ref<SkinnedMeshRenderer>());
  actorAnimators.assign(actors.size(), Ref<Animator>());
  for (size_t k = 0; k < actors.size(); ++k) {
    Transform* actor = actors[k].get();
    if (!actor) continue;
    actorMeshRenderers[k] = actor->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
    actorAnimators[k] = actor->gameObject()->GetComponentInChildren<Animator>(true);
    if (Animator* a = actorAnimators[k].get()) a->SetInteger("stance", static_cast<int>(k));
  }
  if (!actorMeshRenderers.empty())
    if (SkinnedMeshRenderer* first = actorMeshRenderers[0].get()) {
      defaultActorMesh = first->sharedMesh();
      defaultActorMaterials.clear();
      // The materials are copied so that later changes to the soldier's own do not alter the
      // defaults. Null entries are kept, which leaves the others in their slots.
      for (const auto& m : first->sharedMaterials()) defaultActorMaterials.push_back(m ? std::make_shared<Material>(*m) : nullptr);
    }
}

void PreviewTeam::Update(const TeamInfo& info, int team) {
  UpdateCharacterSkins(info, team);
  UpdateWeapons(info, team);
  UpdateVehicles(info, team);
}

void PreviewTeam::UpdateCharacterSkins(const TeamInfo& info, int team) {
  // A team without a skin gets the remembered default applied explicitly; otherwise the soldiers
  // would keep the skin of an earlier refresh.
  ActorSkin::MeshSkin skin = info.skin ? info.skin->characterSkin : ActorSkin::MeshSkin(defaultActorMesh, defaultActorMaterials, 0);
  for (const Ref<SkinnedMeshRenderer>& r : actorMeshRenderers)
    if (SkinnedMeshRenderer* renderer = r.get()) ActorManager::ApplyOverrideSkinnedMesh(renderer, skin, team);
}

PreviewTeam::WeaponPlaces PreviewTeam::PlaceWeapons(const std::vector<EntryPtr>& catalogue, const TeamInfo& info) {
  WeaponPlaces places;
  for (const EntryPtr& entry : catalogue) {
    if (!entry || !entry->usableByAi || !info.IsWeaponEntryAvailable(entry)) continue;
    // The slot is tested before the type: an anti-armour weapon in the primary slot goes to place
    // 0, one in another slot to place 2, and other non-primary weapons to place 1.
    size_t place = entry->slot == WeaponSlot::Primary ? 0 : entry->type == LoadoutType::AntiArmor ? 2 : 1;
    // An occupied place is not overwritten, so catalogue order decides which weapon is shown.
    if (!places[place]) places[place] = entry;
  }
  return places;
}

PreviewTeam::EntryPtr PreviewTeam::WeaponOfSoldier(const WeaponPlaces& places, int soldier) {
  // With places 0 and 2 filled, soldier 0 gets place 0, soldier 2 gets place 2, and soldier 1
  // falls back to place 0. Weapons may therefore appear twice.
  if (soldier >= 0 && soldier < SOLDIERS && places[static_cast<size_t>(soldier)]) return places[static_cast<size_t>(soldier)];
  for (const EntryPtr& e : places)
    if (e) return e;
  return nullptr;
}

// The loop ends only because DestroyImmediate lowers the child count at once; a deferred destroy
// would leave it running forever. Taking the last child first keeps the other indices unchanged.
void PreviewTeam::ClearHolder(Transform* holder) {
  if (!holder) return;
  while (holder->childCount() > 0) Object::DestroyImmediate(holder->GetChild(holder->childCount() - 1)->gameObject());
}

void PreviewTeam::UpdateWeapons(const TeamInfo& info, int /*team*/) {
  WeaponPlaces places = PlaceWeapons(WeaponManager::allWeapons, info);
  for (size_t k = 0; k < weaponParents.size(); ++k) {
    Transform* holder = weaponParents[k].get();
    if (!holder) continue;
    // There may be more holders than animators; the extra ones still show a weapon, but no pose is
    // set.
    Animator* animator = k < actorAnimators.size() ? actorAnimators[k].get() : nullptr;
    EntryPtr entry = WeaponOfSoldier(places, static_cast<int>(k));
    if (!entry) {
      ClearHolder(holder);
      continue;
    }
    Step([&] { ShowWeapon(holder, *entry, animator); });
  }
}

GameObject* PreviewTeam::ShowWeapon(Transform* holder, const WeaponEntry& entry, Animator* soldierAnimator) {
  // Clearing comes before the template check, so an entry without a prefab leaves the hand empty
  // instead of showing the previous weapon.
  ClearHolder(holder);
  GameObject* original = entry.prefab.get();
  if (!holder || !original) return nullptr;
  GameObject* copy = Instantiate(original, holder, false);
  if (!copy) return nullptr;
  DestroyAll<Animator>(copy);
  DestroyAll<MonoBehaviour>(copy, false);
  DestroyAll<Canvas>(copy);
  Weapon* weapon = copy->GetComponent<Weapon>();
  if (weapon) weapon->CullFpsObjects();
  Transform* t = copy->transform();
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalRotation(Quaternion::identity());
  t->SetLocalScale(Vector3::one());
  if (weapon) {
    // The third-person part is placed by the weapon's own offset, rotation and uniform scale,
    // while the copy's root sits exactly on the holder.
    if (Transform* tp = weapon->thirdPersonTransform.get()) {
      tp->SetLocalPosition(weapon->thirdPersonOffset);
      tp->SetLocalRotation(Quaternion::Euler(weapon->thirdPersonRotation));
      tp->SetLocalScale(Vector3::one() * weapon->thirdPersonScale);
    }
    if (soldierAnimator) soldierAnimator->SetInteger("pose", weapon->configuration.pose);
  }
  copy->SetLayerRecursively(PREVIEW_LAYER);
  // The Weapon can go only now that its placement and pose have been read. Strip then removes the
  // remaining components.
  DestroyAll<Weapon>(copy);
  Strip(copy);
  return copy;
}

void PreviewTeam::UpdateVehicles(const TeamInfo& info, int team) {
  using Type = TeamInfo::VehicleSpawnType;
  const std::pair<Type, Transform*> holders[] = {
      {Type::Jeep, jeep.get()}, {Type::Tank, tank.get()}, {Type::AttackPlane, plane.get()}, {Type::AttackHelicopter, helicopter.get()}};
  for (const auto& [type, holder] : holders) {
    if (!holder) continue;
    try {
      ShowVehicle(holder, info.GetVehicle(type).get(), team);
    } catch (const std::exception& e) {
      Log::Error(std::string("The preview vehicle failed: ") + e.what());
    } catch (...) {
      Log::Error("The preview vehicle failed");
    }
  }
}

GameObject* PreviewTeam::ShowVehicle(Transform* holder, GameObject* vehicleTemplate, int team) {
  (void)team;
  // The old vehicle goes even when there is no new template, so the holder does not show one the
  // team no longer has.
  ClearHolder(holder);
  if (!holder || !vehicleTemplate) return nullptr;
  GameObject* copy = Instantiate(vehicleTemplate, holder, false);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalRotation(Quaternion::identity());
  copy->SetLayerRecursively(PREVIEW_LAYER);
  // The seats are the way to their HUD objects, so these are destroyed while the Seat components
  // still exist. Strip would remove components but leave the objects.
  Step([&] {
    for (Seat* seat : copy->GetComponentsInChildren<Seat>(true))
      if (GameObject* hud = seat->hud.get()) Object::DestroyImmediate(hud);
  });
  Step([&] { DestroyAll<Vehicle>(copy); });
  Step([&] {
    for (Rotor* rotor : copy->GetComponentsInChildren<Rotor>(true)) {
      Renderer* blurred = rotor->blurredRotorRenderer.get();
      // A rotor without a blurred renderer keeps its solid one, so it does not disappear from the
      // display.
      if (!blurred) continue;
      if (Renderer* solid = rotor->solidRotorRenderer.get()) Object::DestroyImmediate(solid);
      blurred->SetEnabled(true);
    }
  });
  // Joints go before Strip reaches the rigid bodies they connect.
  Step([&] { DestroyAll<Joint>(copy); });
  Step([&] { DestroyAll<Weapon>(copy); });
  Step([&] { Strip(copy); });
  return copy;
}

void PreviewTeam::Strip(GameObject* root) {
  // An inactive object ends the descent, so its whole subtree keeps its components.
  if (!root || !root->activeSelf()) return;
  std::vector<Component*> components;
  // The pointers are collected first because destroying a component changes the object's own list.
  for (const auto& c : root->components()) components.push_back(c.get());
  // Going backwards removes later components first, as these may depend on earlier ones.
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    Component* c = *it;
    if (Kept(c) || c->IsPendingDestroy()) continue;
    try {
      if (auto* body = dynamic_cast<Rigidbody*>(c)) body->SetIsKinematic(true);
      Object::DestroyImmediate(c);
    } catch (const std::exception& e) {
      Log::Error(std::string("Could not strip a component: ") + e.what());
    } catch (...) {
      Log::Error("Could not strip a component");
    }
  }
  Transform* t = root->transform();
  std::vector<GameObject*> children;
  for (int i = 0; i < t->childCount(); ++i) children.push_back(t->GetChild(i)->gameObject());
  for (GameObject* child : children) Strip(child);
}

}  // namespace fp
