/*
 * Registers the script members that weapon-like proxies share, as templates over the proxy class,
 * so that hand-held, mounted and turret weapons get the same names with the same behaviour.
 * Accessors reach the game's weapon through the proxy's target() when they are called, so a read
 * gives the value of that moment. Plain configuration fields go through AddConfig and
 * AddEffectiveness; members whose write must also notify the weapon or the player's view are
 * written out by hand. Sub-weapon indices and the user needed by Shoot are checked before the
 * weapon is asked to act.
 */
#pragma once
// Helpers the weapon member files share (weapon_members.cpp, mounted_weapon_members.cpp): the
// members every weapon script type has, made for hand-held, mounted and turret weapons.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "engine/render/camera.h"
#include "player/fps_actor_controller.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/render_proxies.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/proxies/skin_proxies.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/vehicle_proxies.h"
#include "scripting/script_event_manager.h"

namespace fp::weapon_detail {

using ActorProxy = FP_PROXY("Actor");

// Makes a read-write property from a pointer to a configuration member; M is deduced from it, so
// the script's value takes the field's own type. The lambdas capture the pointer by value because
// they run after this call has returned. A write only stores, so this suits fields that need no
// follow-up call such as OnAmmoChanged.
template <class P, class M>
void AddConfig(LuaTypeBuilder<P>& t, const char* name, M WeaponConfiguration::*field) {
  t.Property(name, [field](const P& p) { return p.target().configuration.*field; },
             [field](P& p, M v) { p.target().configuration.*field = v; });
}

// An enumeration crosses as its number in both directions, so scripts compare and assign integers;
// AddConfig would hand the enumeration type itself to the binding.
template <class P>
void AddEffectiveness(LuaTypeBuilder<P>& t, const char* name, WeaponEffectiveness WeaponConfiguration::*field) {
  t.Property(name, [field](const P& p) { return static_cast<int>(p.target().configuration.*field); },
             [field](P& p, int v) { p.target().configuration.*field = static_cast<WeaponEffectiveness>(v); });
}

// Keeps the list's order with one place for each entry, so a proxy's zero-based place in the
// result is the index EquipSubWeapon and RemoveSubWeapon take.
inline std::vector<std::shared_ptr<WeaponProxy>> WeaponList(const std::vector<Ref<Weapon>>& list) {
  std::vector<std::shared_ptr<WeaponProxy>> out;
  for (const Ref<Weapon>& w : list) out.push_back(WeaponProxy::New(w.get()));
  return out;
}

// Every member of "Weapon", on any weapon-like proxy.
template <class P>
void AddWeaponMembers(LuaTypeBuilder<P>& t, const LuaState& lua) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().transform()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  // Configuration fields: plain reads and writes.
  AddConfig(t, "reloadTime", &WeaponConfiguration::reloadTime);
  AddConfig(t, "cooldown", &WeaponConfiguration::cooldown);
  AddConfig(t, "unholsterTime", &WeaponConfiguration::unholsterTime);
  AddConfig(t, "effectiveRange", &WeaponConfiguration::effectiveRange);
  AddConfig(t, "isLoud", &WeaponConfiguration::loud);
  // This is the configuration's spareAmmo; the weapon's own spareAmmo is a separate field, exposed
  // under that name below.
  AddConfig(t, "maxSpareAmmo", &WeaponConfiguration::spareAmmo);
  AddConfig(t, "recoilBaseKickback", &WeaponConfiguration::kickback);
  AddConfig(t, "recoilRandomKickback", &WeaponConfiguration::randomKick);
  AddConfig(t, "recoilKickbackProneMultiplier", &WeaponConfiguration::kickbackProneMultiplier);
  AddConfig(t, "recoilSnapMagnitude", &WeaponConfiguration::snapMagnitude);
  AddConfig(t, "recoilSnapFrequency", &WeaponConfiguration::snapFrequency);
  AddConfig(t, "recoilSnapDuration", &WeaponConfiguration::snapDuration);
  AddConfig(t, "recoilSnapProneMultiplier", &WeaponConfiguration::snapProneMultiplier);
  AddConfig(t, "baseSpread", &WeaponConfiguration::spread);
  AddConfig(t, "applyHeat", &WeaponConfiguration::applyHeat);
  AddConfig(t, "heatDrainRate", &WeaponConfiguration::heatDrainRate);
  AddConfig(t, "heatGainPerShot", &WeaponConfiguration::heatGainPerShot);
  AddEffectiveness(t, "effectivenessInfantry", &WeaponConfiguration::effInfantry);
  AddEffectiveness(t, "effectivenessInfantryGroup", &WeaponConfiguration::effInfantryGroup);
  AddEffectiveness(t, "effectivenessUnarmored", &WeaponConfiguration::effUnarmored);
  AddEffectiveness(t, "effectivenessArmored", &WeaponConfiguration::effArmored);
  AddEffectiveness(t, "effectivenessAir", &WeaponConfiguration::effAir);
  AddEffectiveness(t, "effectivenessAirFastMover", &WeaponConfiguration::effAirFastMover);
  // Registered without a setter, so scripts can read it but not assign it; the same holds for the
  // properties below that are given a single lambda.
  t.Property("hasAdvancedReload", [](const P& p) { return p.target().configuration.advancedReload; });
  t.Property("muzzleTransforms", [](const P& p) {
    std::vector<std::shared_ptr<TransformProxy>> out;
    for (const Ref<Transform>& m : p.target().configuration.muzzles) out.push_back(TransformProxy::New(m.get()));
    return out;
  });
  // Writes with effects of their own.
  t.Property("isAuto", [](const P& p) { return p.target().configuration.autoFire; }, [](P& p, bool v) {
    if (v) p.target().SetAutoFire();
    else p.target().SetSingleFire();
  });
  t.Property("aimFov", [](const P& p) { return p.target().configuration.aimFov; }, [](P& p, float v) {
    Weapon& w = p.target();
    // Stored before the player's view is set up, which is handed this weapon and so finds the new
    // value in it.
    w.configuration.aimFov = v;
    Actor* user = w.user();
    FpsActorController* player = FpsActorController::instance.get();
    // The view is set up again only when the user is not AI, a player controller exists and this
    // weapon is the active sub-weapon of the user's active weapon; otherwise the value is just
    // stored. The null tests stand before the uses they guard, so a weapon without a user, or a
    // user without an active weapon, simply skips the step.
    if (user && !user->aiControlled && player && user->activeWeapon && user->activeWeapon->GetActiveSubWeapon() == &w)
      player->SetupWeaponFov(&w);
  });
  t.Property("ammo", [](const P& p) { return p.target().ammo; }, [](P& p, int v) {
    // Stored before the notice, so OnAmmoChanged finds the new count; spareAmmo and maxAmmo keep
    // the same order.
    p.target().ammo = v;
    p.target().OnAmmoChanged();
  });
  t.Property("spareAmmo", [](const P& p) { return p.target().spareAmmo; }, [](P& p, int v) {
    p.target().spareAmmo = v;
    p.target().OnAmmoChanged();
  });
  // The configuration's ammo is the capacity, and the weapon's own ammo, written by the property
  // above, is the current count; the two share a name but not a field.
  t.Property("maxAmmo", [](const P& p) { return p.target().configuration.ammo; }, [](P& p, int v) {
    p.target().configuration.ammo = v;
    p.target().OnAmmoChanged();
  });
  // A copy of the six follow-up spread settings; a write copies all six back.
  t.Property(
      "followupSpread",
      [](const P& p) {
        const WeaponConfiguration& c = p.target().configuration;
        // The values are filled in by position, so this order must match the fields of
        // WFollowupSpread: all six are floats, and a swap would still compile. Changing a field of
        // the returned copy does not reach the weapon; a script reads the settings, changes them
        // and assigns the whole back.
        return WFollowupSpreadProxy(WFollowupSpread{c.followupSpreadGain, c.followupMaxSpreadHip, c.followupMaxSpreadAim,
                                                    c.followupSpreadStayTime, c.followupSpreadDissipateTime,
                                                    c.followupSpreadProneMultiplier});
      },
      [](P& p, const WFollowupSpreadProxy& f) {
        WeaponConfiguration& c = p.target().configuration;
        const WFollowupSpread& v = f.value();
        c.followupSpreadGain = v.spreadGain;
        c.followupMaxSpreadHip = v.maxSpreadHip;
        c.followupMaxSpreadAim = v.maxSpreadAim;
        c.followupSpreadStayTime = v.spreadStayTime;
        c.followupSpreadDissipateTime = v.spreadDissipateTime;
        c.followupSpreadProneMultiplier = v.proneMultiplier;
      });
  // State.
  t.Property("heat", [](const P& p) { return p.target().heat; }, [](P& p, float v) { p.target().heat = v; });
  t.Property("isLocked", [](const P& p) { return p.target().isLocked; }, [](P& p, bool v) { p.target().isLocked = v; });
  t.Property("isReloading", [](const P& p) { return p.target().reloading; });
  t.Property("isHoldingFire", [](const P& p) { return p.target().holdingFire; });
  t.Property("isUnholstered", [](const P& p) { return p.target().unholstered; });
  t.Property("isAiming", [](const P& p) { return p.target().aiming; });
  t.Property("isOverheating", [](const P& p) { return p.target().isOverheating; });
  t.Property("slot", [](const P& p) { return p.target().slot; });
  t.Property("activeSubWeaponIndex", [](const P& p) { return p.target().activeSubWeaponIndex; });
  t.Property("activeSightModeIndex", [](const P& p) { return p.target().activeSightModeIndex; });
  t.Property("isFull", [](const P& p) { return p.target().AmmoFull(); });
  t.Property("isEmpty", [](const P& p) { return p.target().IsEmpty(); });
  t.Property("hasSpareAmmo", [](const P& p) { return p.target().HasSpareAmmo(); });
  t.Property("hasLoadedAmmo", [](const P& p) { return p.target().HasLoadedAmmo(); });
  t.Property("isCoolingDown", [](const P& p) { return p.target().CoolingDown(); });
  t.Property("canFire", [](const P& p) { return p.target().CanFire(); });
  t.Property("currentSpreadMagnitude", [](const P& p) { return p.target().GetCurrentSpreadMagnitude(); });
  t.Property("currentSpreadMaxAngleRadians", [](const P& p) { return p.target().GetCurrentSpreadMaxAngleRadians(); });
  t.Property("currentMuzzleTransform", [](const P& p) { return TransformProxy::New(p.target().CurrentMuzzle()); });
  t.Property("user", [](const P& p) { return ActorProxy::New(p.target().user()); });
  t.Property("weaponEntry", [](const P& p) { return WeaponEntryProxy::New(p.target().weaponEntry); });
  t.Property("animator", [](const P& p) { return AnimatorProxy::New(p.target().animator.get()); });
  t.Property("activeSubWeapon", [](const P& p) { return WeaponProxy::New(p.target().GetActiveSubWeapon()); });
  t.Property("alternativeWeapons", [](const P& p) { return WeaponList(p.target().alternativeWeapons); });
  t.Property("uiSprite", [](const P& p) { return SpriteProxy::New(p.target().uiSprite); });
  // Raised at every shot before anything is fired; a listener that consumes it stops the shot.
  t.Property("onFire", [](const P& p) {
    Weapon& w = p.target();
    // The first read wraps the event and keeps the wrapper on the weapon; later reads reuse it, so
    // listeners added through separate reads meet in one script event.
    if (!w.onFireScriptable) w.onFireScriptable = ScriptEventManager::WrapEngineEvent(&w, w.onFire);
    return ScriptEventProxy::New(w.onFireScriptable);
  });
  // Raised with the projectiles of one muzzle's shot; the same script event at every read.
  t.Property("onSpawnProjectiles", [](const P& p) {
    Weapon& w = p.target();
    // No wrapper is stored on the weapon here: each read asks WrapEngineEvent again with the same
    // owner and event.
    return ScriptEventProxy::New(ScriptEventManager::WrapEngineEvent(&w, w.onSpawnProjectiles));
  });
  // Operations.
  t.Method("LockWeapon", [](P& p) { p.target().isLocked = true; });
  t.Method("UnlockWeapon", [](P& p) { p.target().isLocked = false; });
  t.Method("Reload", [](P& p) { p.target().Reload(false); });
  t.Method("InstantlyReload", [](P& p) { p.target().InstantlyReload(); });
  t.Method("NextSightMode", [](P& p) { (void)p.target().NextSightMode(); });
  t.Method("PreviousSightMode", [](P& p) { (void)p.target().PreviousSightMode(); });
  t.Method("NextSubWeapon", [](P& p) { p.target().NextSubWeapon(); });
  // Unforced, nothing happens while the weapon cannot fire; a shot needs a user to aim with.
  t.Method("Shoot", [](P& p, bool force) {
    // Holds for forced shots too: force is passed on only after the user check.
    if (!p.target().user()) throw std::runtime_error("the weapon has no user to shoot with");
    p.target().Shoot(force);
  }, {"force"});
  t.Method("EquipSubWeapon", [](P& p, int index) {
    Weapon& w = p.target();
    // -1 is let through here, unlike in RemoveSubWeapon: with two alternative weapons -1, 0 and 1
    // pass and 2 throws. The size is cast to int because comparing -1 with an unsigned size would
    // turn it into a huge number and refuse it.
    if (index < -1 || index >= static_cast<int>(w.alternativeWeapons.size()))
      throw std::out_of_range("no sub-weapon " + std::to_string(index));
    w.EquipSubWeapon(index);
  }, {"index"});
  t.Method("AddSubWeapon", [](P& p, WeaponProxy* sub) {
    // Taken as a pointer so that nil can be answered with an error naming the argument, before
    // anything is dereferenced.
    if (!sub) throw std::runtime_error("argument 'weapon' is nil");
    return p.target().AddSubWeapon(&sub->target());
  }, {"weapon"});
  t.Method("RemoveSubWeapon", [](P& p, int index) {
    Weapon& w = p.target();
    if (index < 0 || index >= static_cast<int>(w.alternativeWeapons.size()))
      throw std::out_of_range("no sub-weapon " + std::to_string(index));
    w.RemoveSubWeapon(index);
  }, {"index"});
  t.Method("RemoveSubWeapon", [](P& p, const WeaponProxy& sub) {
    Weapon& w = p.target();
    // Compares addresses, so only the very weapon object in the list matches, not another of the
    // same kind. The loop returns with the removal and so never steps on through a list that has
    // just changed.
    for (std::size_t i = 0; i < w.alternativeWeapons.size(); ++i) {
      if (w.alternativeWeapons[i].get() == &sub.target()) return w.RemoveSubWeapon(static_cast<int>(i));
    }
    throw std::runtime_error("the weapon is no sub-weapon of this one");
  }, {"weapon"});
  t.Method("SetProjectilePrefab", [](P& p, GameObjectProxy* prefab) {
    // nil clears the prefab. The notice follows the store so that OnProjectilePrefabChanged finds
    // the new value, null included.
    p.target().configuration.projectilePrefab = prefab ? &prefab->target() : nullptr;
    p.target().OnProjectilePrefabChanged();
  }, {"prefab"});
  (void)lua;
}

}  // namespace fp::weapon_detail
