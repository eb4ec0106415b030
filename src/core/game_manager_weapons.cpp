// The game manager's preparation of weapon templates.
#include <algorithm>
#include <exception>
#include <vector>

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component_registry.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "mods/fix_bundle_shaders.h"
#include "mods/mod_manager.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// Matching goes by registered type name, so the projectile classes' headers aren't needed here. A
// component whose type isn't in the registry is passed over, never treated as a match.
bool HasComponentNamed(GameObject* go, std::string_view name) {
  for (Component* c : go->GetComponents<Component>()) {
    const ComponentType* type = ComponentRegistry::Find(*c);
    if (type && type->name == name) return true;
  }
  return false;
}

}  // namespace

// Changes the template in place, and the steps build on each other: the halt strategy may be
// settled in step 3 or again in step 5, and the projectile is read from the configuration each
// time it is needed. An exception is reported and ends the preparation there; what earlier steps
// set stays set. A null weapon is ignored.
void GameManager::SetupWeaponPrefab(Weapon* weapon) {
  if (!weapon) return;
  try {
    Weapon::Configuration& c = weapon->configuration;
    // 1.
    FixBundleShaders::FixAllRendererShadersRecursive(weapon->transform());
    // 2. Mounted weapons keep their rule (watercraft are decided with their seats).
    if (!weapon->IsMountedWeapon())
      if (Camera* cam = weapon->GetComponentInChildren<Camera>(true)) weapon->renderTextureCamera = cam;
    // 3.
    if (c.haltStrategy == Weapon::HaltStrategy::Auto && !c.autoFire && c.effectiveRange > 600.0f)
      c.haltStrategy = Weapon::HaltStrategy::PreferredLongRange;
    // 4.
    if (AudioSource* source = weapon->GetComponent<AudioSource>()) source->loop = c.autoFire;
    // 5.
    if (GameObject* projectile = c.projectilePrefab.get()) {
      FixBundleShaders::FixAllRendererShadersRecursive(projectile->transform());
      // Looks at the renderer on the projectile's own object, not its children. Shadows are
      // switched off unless one of the two named components is present.
      if (Renderer* r = projectile->GetComponent<Renderer>())
        if (!HasComponentNamed(projectile, "GrenadeProjectile") && !HasComponentNamed(projectile, "RigidbodyProjectile"))
          r->shadowCastingMode = ShadowCastingMode::Off;
      weapon->OnProjectilePrefabChanged();
      // A second chance for a weapon that step 3 left on Auto. With an effective range of 300 and
      // an anti-tank rating, step 3 does nothing (300 is not above 600), but here 300 is above
      // 100, so it becomes PreferredLongRange. Unlike step 3, this test also admits automatic
      // weapons.
      if (c.haltStrategy == Weapon::HaltStrategy::Auto &&
          weapon->projectileArmorRating == ArmorRating::AntiTank && c.effectiveRange > 100.0f)
        c.haltStrategy = Weapon::HaltStrategy::PreferredLongRange;
    }
    // 6.
    if (weapon->reflectionSound == Weapon::ReflectionSound::Auto) weapon->AutoAssignWeaponReflectionSound();
    // 7.
    SetWorldSoundMixForObject(weapon->gameObject());
    if (GameObject* projectile = c.projectilePrefab.get()) SetWorldSoundMixForObject(projectile);
    // 8. A parent chain that comes back to a weapon already walked is cut at this weapon.
    std::vector<const Weapon*> walked{weapon};
    // With A's parent B and B's parent A, the walk records A and B, meets A again and clears A's
    // link. A weapon that is its own parent is caught on the first pass, because the list starts
    // with the weapon itself.
    for (const Weapon* p = weapon->parentWeapon.get(); p; p = p->parentWeapon.get()) {
      if (std::find(walked.begin(), walked.end(), p) != walked.end()) {
        weapon->parentWeapon.reset();
        break;
      }
      walked.push_back(p);
    }
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  } catch (...) {
    ModManager::HandleModException("a weapon template could not be prepared");
  }
}

}  // namespace fp
