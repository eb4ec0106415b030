#include "scripting/proxies/weapon_members.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "player/fps_actor_controller.h"
#include "scripting/proxies/member_helpers.h"
#include "engine/render/camera.h"
#include "scripting/proxies/render_proxies.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/proxies/skin_proxies.h"
#include "scripting/script_event_manager.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/vehicle_proxies.h"

namespace fp {

namespace {

using ActorProxy = FP_PROXY("Actor");

template <class P, class M>
void AddConfig(LuaTypeBuilder<P>& t, const char* name, M WeaponConfiguration::*field) {
  t.Property(name, [field](const P& p) { return p.target().configuration.*field; },
             [field](P& p, M v) { p.target().configuration.*field = v; });
}

template <class P>
void AddEffectiveness(LuaTypeBuilder<P>& t, const char* name, WeaponEffectiveness WeaponConfiguration::*field) {
  t.Property(name, [field](const P& p) { return static_cast<int>(p.target().configuration.*field); },
             [field](P& p, int v) { p.target().configuration.*field = static_cast<WeaponEffectiveness>(v); });
}

std::vector<std::shared_ptr<WeaponProxy>> WeaponList(const std::vector<Ref<Weapon>>& list) {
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
    w.configuration.aimFov = v;
    Actor* user = w.user();
    FpsActorController* player = FpsActorController::instance.get();
    if (user && !user->aiControlled && player && user->activeWeapon && user->activeWeapon->GetActiveSubWeapon() == &w)
      player->SetupWeaponFov(&w);
  });
  t.Property("ammo", [](const P& p) { return p.target().ammo; }, [](P& p, int v) {
    p.target().ammo = v;
    p.target().OnAmmoChanged();
  });
  t.Property("spareAmmo", [](const P& p) { return p.target().spareAmmo; }, [](P& p, int v) {
    p.target().spareAmmo = v;
    p.target().OnAmmoChanged();
  });
  t.Property("maxAmmo", [](const P& p) { return p.target().configuration.ammo; }, [](P& p, int v) {
    p.target().configuration.ammo = v;
    p.target().OnAmmoChanged();
  });
  // A copy of the six follow-up spread settings; a write copies all six back.
  t.Property(
      "followupSpread",
      [](const P& p) {
        const WeaponConfiguration& c = p.target().configuration;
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
    if (!w.onFireScriptable) w.onFireScriptable = ScriptEventManager::WrapEngineEvent(&w, w.onFire);
    return ScriptEventProxy::New(w.onFireScriptable);
  });
  // Raised with the projectiles of one muzzle's shot; the same script event at every read.
  t.Property("onSpawnProjectiles", [](const P& p) {
    Weapon& w = p.target();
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
    if (!p.target().user()) throw std::runtime_error("the weapon has no user to shoot with");
    p.target().Shoot(force);
  }, {"force"});
  t.Method("EquipSubWeapon", [](P& p, int index) {
    Weapon& w = p.target();
    if (index < -1 || index >= static_cast<int>(w.alternativeWeapons.size()))
      throw std::out_of_range("no sub-weapon " + std::to_string(index));
    w.EquipSubWeapon(index);
  }, {"index"});
  t.Method("AddSubWeapon", [](P& p, WeaponProxy* sub) {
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
    for (std::size_t i = 0; i < w.alternativeWeapons.size(); ++i) {
      if (w.alternativeWeapons[i].get() == &sub.target()) return w.RemoveSubWeapon(static_cast<int>(i));
    }
    throw std::runtime_error("the weapon is no sub-weapon of this one");
  }, {"weapon"});
  t.Method("SetProjectilePrefab", [](P& p, GameObjectProxy* prefab) {
    p.target().configuration.projectilePrefab = prefab ? &prefab->target() : nullptr;
    p.target().OnProjectilePrefabChanged();
  }, {"prefab"});
  (void)lua;
}

}  // namespace

std::shared_ptr<WeaponEntryProxy> WeaponEntryProxy::New(const Entry& e) {
  if (!e) return nullptr;
  if (auto found = ObjectCache::GetAs<WeaponEntryProxy>(e.get())) return found;
  auto proxy = std::make_shared<WeaponEntryProxy>(e);
  ObjectCache::Add(typeid(WeaponEntryProxy), e.get(), proxy);
  return proxy;
}

std::shared_ptr<LoadoutSetProxy> LoadoutSetProxy::New(const Set& s) {
  if (!s) return nullptr;
  if (auto found = ObjectCache::GetAs<LoadoutSetProxy>(s.get())) return found;
  auto proxy = std::make_shared<LoadoutSetProxy>(s);
  ObjectCache::Add(typeid(LoadoutSetProxy), s.get(), proxy);
  return proxy;
}

void AddMembers(LuaTypeBuilder<WeaponProxy>& t, const LuaState& lua) { AddWeaponMembers(t, lua); }

void AddMembers(LuaTypeBuilder<MountedWeaponProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using M = MountedWeaponProxy;
  AddWeaponMembers(t, lua);
  t.Property("aimChangeSpeed", [](const M& m) { return m.target().aimChangeSpeed; }, [](M& m, float v) { m.target().aimChangeSpeed = v; });
  t.Property("vehicleRigidbodyRecoilForce", [](const M& m) { return m.target().vehicleRigidbodyRecoilForce; },
             [](M& m, float v) { m.target().vehicleRigidbodyRecoilForce = v; });
  t.Method("Hide", [](M& m) { m.target().Hide(); });
  t.Method("Show", [](M& m) { m.target().Show(); });
  t.Method("Holster", [](M& m) { m.target().Holster(); });
  t.Method("Unholster", [](M& m) { m.target().Unholster(); });
  t.Method("CanFire", [](M& m) { return m.target().CanFire(); });
  t.Method("IsMountedWeapon", [](const M&) { return true; });
  t.Method("IsClampedTurret", [](const M& m) { return m.target().IsClampedTurret(); });
  t.Method("GetClampedTurretRandomLookDirection", [](const M& m) { return Vector3Proxy(m.target().GetClampedTurretRandomLookDirection()); });
  t.Method("AssignFpVehicleAudioMix", [](M& m) { m.target().AssignFpVehicleAudioMix(); });
  t.Method("AssignPlayerVehicleAudioMix", [](M& m) { m.target().AssignPlayerVehicleAudioMix(); });
  t.Method("ResetAudioMix", [](M& m) { m.target().ResetAudioMix(); });
  t.Property("seat", [](const M& m) { return SeatProxy::New(m.target().seat.get()); },
             [](M& m, SeatProxy* s) { m.target().seat = s ? &s->target() : nullptr; });
  t.Property("aimCamera", [](const M& m) { return FP_PROXY("Camera")::New(m.target().aimCamera.get()); },
             [](M& m, FP_PROXY("Camera")* c) { m.target().aimCamera = c ? dynamic_cast<Camera*>(c->TargetObject()) : nullptr; });
  t.Property("overrideCamera", [](const M& m) { return FP_PROXY("Camera")::New(m.target().overrideCamera.get()); },
             [](M& m, FP_PROXY("Camera")* c) { m.target().overrideCamera = c ? dynamic_cast<Camera*>(c->TargetObject()) : nullptr; });
  t.Method("Fire", [](M& m, const Vector3Proxy& d, bool useMuzzle) { m.target().Fire(d.value(), useMuzzle); }, {"direction", "useMuzzleDirection"});
  t.Method("OnWeaponFire", [](M& m, const Vector3Proxy& at, const Vector3Proxy& d) { m.target().OnWeaponFire(at.value(), d.value()); },
           {"muzzlePosition", "fireDirection"});
}

void AddMembers(LuaTypeBuilder<MountedStabilizedTurretProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using S = MountedStabilizedTurretProxy;
  using V2 = Vector2Proxy;
  AddWeaponMembers(t, lua);
  t.Method("CanFire", [](S& s) { return s.target().CanFire(); });
  t.Method("IsMountedWeapon", [](const S&) { return true; });
  t.Method("IsClampedTurret", [](const S& s) { return s.target().IsClampedTurret(); });
  t.Method("GetClampedTurretRandomLookDirection", [](const S& s) { return Vector3Proxy(s.target().GetClampedTurretRandomLookDirection()); });
  t.Property("bearingTransform", [](const S& s) { return TransformProxy::New(s.target().bearingTransform.get()); },
             [](S& s, TransformProxy* v) { s.target().bearingTransform = v ? &v->target() : nullptr; });
  t.Property("pitchTransform", [](const S& s) { return TransformProxy::New(s.target().pitchTransform.get()); },
             [](S& s, TransformProxy* v) { s.target().pitchTransform = v ? &v->target() : nullptr; });
  t.Property("maxTurnSpeed", [](const S& s) { return s.target().maxTurnSpeed; }, [](S& s, float v) { s.target().maxTurnSpeed = v; });
  t.Property("sensitivityX", [](const S& s) { return s.target().sensitivityX; }, [](S& s, float v) { s.target().sensitivityX = v; });
  t.Property("sensitivityY", [](const S& s) { return s.target().sensitivityY; }, [](S& s, float v) { s.target().sensitivityY = v; });
  t.Property("springAmount", [](const S& s) { return s.target().springAmount; }, [](S& s, float v) { s.target().springAmount = v; });
  t.Property("springDrag", [](const S& s) { return s.target().springDrag; }, [](S& s, float v) { s.target().springDrag = v; });
  t.Property("springForce", [](const S& s) { return s.target().springForce; }, [](S& s, float v) { s.target().springForce = v; });
  t.Property("springMaxOffset", [](const S& s) { return V2(s.target().springMaxOffset); },
             [](S& s, const V2& v) { s.target().springMaxOffset = v.value(); });
  t.Property("useMaxTurnSpeed", [](const S& s) { return s.target().useMaxTurnSpeed; }, [](S& s, bool v) { s.target().useMaxTurnSpeed = v; });
  t.Property("useSpring", [](const S& s) { return s.target().useSpring; }, [](S& s, bool v) { s.target().useSpring = v; });
  t.Method("CanAimAt", [](const S& s, const Vector3Proxy& at) { return s.target().CanAimAt(at.value()); }, {"position"});
  // The pitch limits at a bearing come back as the two output results, after nil.
  t.Method("GetNotchedClampYValues", [](const S& s, float bearing, LuaOut<float>& lo, LuaOut<float>& hi) {
    Vector2 limits = s.target().NotchedPitchLimits(bearing);
    lo.value = limits.x;
    hi.value = limits.y;
    return LuaValue();
  }, {"bearing"});
}

void AddMembers(LuaTypeBuilder<ProjectileProxy>& t, const LuaState&) {
  using P = ProjectileProxy;
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().transform()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  // The projectile's own configuration: a pooled projectile keeps it for its later shots.
  t.Property("damage", [](const P& p) { return p.target().configuration.damage; }, [](P& p, float v) { p.target().configuration.damage = v; });
  t.Property("balanceDamage", [](const P& p) { return p.target().configuration.balanceDamage; },
             [](P& p, float v) { p.target().configuration.balanceDamage = v; });
  t.Property("impactForce", [](const P& p) { return p.target().configuration.impactForce; },
             [](P& p, float v) { p.target().configuration.impactForce = v; });
  t.Property("gravityMultiplier", [](const P& p) { return p.target().configuration.gravityMultiplier; },
             [](P& p, float v) { p.target().configuration.gravityMultiplier = v; });
  t.Property("distanceTravelled", [](const P& p) { return p.target().travelDistance; });
  t.Property("velocity", [](const P& p) { return Vector3Proxy(p.target().velocity); },
             [](P& p, const Vector3Proxy& v) { p.target().velocity = v.value(); });
  t.Property("source", [](const P& p) { return ActorProxy::New(p.target().source.get()); }, [](P& p, ActorProxy* a) {
    p.target().source = a ? dynamic_cast<Actor*>(a->TargetObject()) : nullptr;
  });
  t.Property("sourceWeapon", [](const P& p) { return WeaponProxy::New(p.target().sourceWeapon.get()); });
  t.Property("isTravellingTowardsPlayer", [](const P& p) { return p.target().travellingTowardsPlayer; });
}

void AddMembers(LuaTypeBuilder<WeaponEntryProxy>& t, const LuaState&) {
  using E = WeaponEntryProxy;
  t.Property("name", [](const E& e) { return e.entry().name; });
  t.Property("slot", [](const E& e) { return static_cast<int>(e.entry().slot); });
  t.Property("tags", [](const E& e) { return e.entry().tags; });
  t.Property("type", [](const E& e) { return static_cast<int>(e.entry().type); });
  t.Property("distance", [](const E& e) { return static_cast<int>(e.entry().distance); });
  t.Property("isUsableByAi", [](const E& e) { return e.entry().usableByAi; });
  // A static model of the weapon as other soldiers carry it, placed at the pose; the scene owns
  // it and the script destroys it when done. The catalogue's template is left as it was.
  t.Method("InstantiateImposter", [](const E& e, const Vector3Proxy& position, const QuaternionProxy& rotation) {
    GameObject* prefab = e.entry().prefab.get();
    Weapon* weapon = prefab ? prefab->GetComponent<Weapon>() : nullptr;
    if (!weapon) throw std::runtime_error("the weapon template of '" + e.entry().name + "' has no weapon");
    if (!weapon->thirdPersonTransform) throw std::runtime_error("the weapon '" + e.entry().name + "' has no third-person model");
    GameObject* copy = Instantiate(prefab);
    Weapon* copyWeapon = copy ? copy->GetComponent<Weapon>() : nullptr;
    Transform* model = copyWeapon ? copyWeapon->thirdPersonTransform.get() : nullptr;
    if (!model) {
      if (copy) Object::Destroy(copy);
      throw std::runtime_error("the weapon '" + e.entry().name + "' has no third-person model");
    }
    copyWeapon->CullFpsObjects();
    copyWeapon->thirdPersonImposter.reset();
    Object::Destroy(copyWeapon);
    model->SetParent(nullptr);
    model->SetPositionAndRotation(position.value(), rotation.value());
    if (model->gameObject() != copy) Object::Destroy(copy);
    return GameObjectProxy::New(model->gameObject());
  }, {"position", "rotation"});
  t.Method("ToString", [](const E& e) { return e.ToString(); });
  AddIdentityMembers(t);
}

void AddMembers(LuaTypeBuilder<LoadoutSetProxy>& t, const LuaState&) {
  using L = LoadoutSetProxy;
  t.Constructor([] { return L(); });
  // nil clears the entry.
  auto slot = [&t](const char* name, std::shared_ptr<WeaponEntry> LoadoutSetRef::*field) {
    t.Property(name, [field](const L& l) { return WeaponEntryProxy::New(l.set().*field); },
               [field](L& l, WeaponEntryProxy* e) { l.set().*field = e ? e->shared() : nullptr; });
  };
  slot("primary", &LoadoutSetRef::primary);
  slot("secondary", &LoadoutSetRef::secondary);
  slot("gear1", &LoadoutSetRef::gear1);
  slot("gear2", &LoadoutSetRef::gear2);
  slot("gear3", &LoadoutSetRef::gear3);
  t.Method("ToString", [](const L& l) { return l.ToString(); });
  t.Meta(LuaMark::ToString, [](const L& l) { return l.ToString(); }, {"self"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("WeaponManager")>& t, const LuaState&) {
  // Whether the entry is in that team's available weapons of this match.
  t.Static("IsWeaponAvailableToTeam", [](WeaponEntryProxy* entry, int team) {
    if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
    GameManager* gm = GameManager::instance.get();
    if (!entry || !gm) return false;
    const auto& available = gm->session.teamInfo.team[static_cast<std::size_t>(team)].availableWeapons;
    return available.count(entry->shared()) > 0;
  }, {"entry", "team"});
  // The catalogue's AI pick from that team's list of the group.
  using Pick = WeaponManager::EntryPtr (*)(const LoadoutPickStrategyRef&, int);
  auto pick = [&t](const char* name, Pick f) {
    t.Static(name, [f](const LoadoutPickStrategyProxy* strategy, int team) {
      if (!strategy) throw std::runtime_error("argument 'strategy' is nil");
      if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
      return WeaponEntryProxy::New(f(strategy->record(), team));
    }, {"strategy", "team"});
  };
  pick("GetAiWeaponPrimary", &WeaponManager::GetAiWeaponPrimary);
  pick("GetAiWeaponSecondary", &WeaponManager::GetAiWeaponSecondary);
  pick("GetAiWeaponAllGear", &WeaponManager::GetAiWeaponAllGear);
  pick("GetAiWeaponLargeGear", &WeaponManager::GetAiWeaponLargeGear);
  pick("GetAiWeaponSmallGear", &WeaponManager::GetAiWeaponSmallGear);
  t.StaticProperty("allWeapons", [] {
    std::vector<std::shared_ptr<WeaponEntryProxy>> out;
    for (const auto& e : WeaponManager::allWeapons) out.push_back(WeaponEntryProxy::New(e));
    return out;
  });
}

void InstallWeaponConverters(const LuaState& lua) {
  lua.SetHostConverter<Weapon*>([](LuaStack& s, Weapon* const& w) { LuaConvert<std::shared_ptr<WeaponProxy>>::Push(s, WeaponProxy::New(w)); });
  lua.SetHostConverter<Projectile*>([](LuaStack& s, Projectile* const& p) {
    LuaConvert<std::shared_ptr<ProjectileProxy>>::Push(s, ProjectileProxy::New(p));
  });
}

}  // namespace fp
