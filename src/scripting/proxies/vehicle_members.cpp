/*
 * Fills in the script-side members of vehicles, their seats, the turret and vehicle spawners and
 * resupply crates on Lua type builders. A vehicle kind's overload stacks layers: the component
 * basics, then the members shared by vehicles, then the kind's own fields. The accessors are
 * lambdas that go through target() when a script uses them and keep no state of their own, so a
 * number read earlier does not follow later changes. Engine objects go out wrapped in proxies; a
 * write takes the proxy apart again, with a null proxy stored as a null reference. The spawners'
 * static lookups report a bad team or an absent prefab by throwing.
 */
#include "scripting/proxies/vehicle_members.h"

#include <stdexcept>
#include <vector>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "player/fps_actor_controller.h"
#include "scripting/proxies/airplane_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/weapon_proxies.h"
#include "weapons/target_seeking_missile.h"
#include "weapons/wire_guided_missile.h"
#include "world/sound_bank.h"

namespace fp {

namespace {

using ActorProxy = FP_PROXY("Actor");

// The lowest layer, shared by vehicles, seats, spawners and crates. It works for a proxy class
// whose target() has gameObject() and transform(); both are registered without a setter, so a
// script can reach those objects but cannot swap them for others.
template <class P>
void AddComponentBasics(LuaTypeBuilder<P>& t) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().transform()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

// Keeps one entry per element of the vehicle's list and in the same order, so the first entry is
// the seat that isDriverSeat compares against. The vector is built anew on each call: adding to or
// removing from the result does not change the vehicle's seats.
std::vector<std::shared_ptr<SeatProxy>> SeatList(const Vehicle& v) {
  std::vector<std::shared_ptr<SeatProxy>> out;
  for (const Ref<Seat>& s : v.seats) out.push_back(SeatProxy::New(s.get()));
  return out;
}

// Every member of "Vehicle", on any vehicle proxy. Vehicles handed to scripts are "Vehicle"
// values whatever their kind.
template <class P>
void AddVehicleMembers(LuaTypeBuilder<P>& t) {
  AddComponentBasics(t);
  t.Property("name", [](const P& p) { return p.target().name; });
  t.Property("team", [](const P& p) { return p.target().ownerTeam; });
  t.Property("isDead", [](const P& p) { return p.target().dead; });
  t.Property("isBurning", [](const P& p) { return p.target().burning; });
  t.Property("isTurret", [](const P& p) { return p.target().isTurret; });
  t.Property("hasCountermeasures", [](const P& p) { return p.target().hasCountermeasures; });
  t.Property("canSeePlayer", [](const P& p) { return p.target().canSeePlayer; });
  t.Property("playerDistance", [](const P& p) { return p.target().playerDistance; });
  t.Property("playerIsInside", [](const P& p) { return p.target().playerIsInside; });
  t.Property("rigidbody", [](const P& p) { return RigidbodyProxy::New(p.target().rigidbody.get()); });
  // Plain writes: no clamping, death or repair follows.
  t.Property("health", [](const P& p) { return p.target().health; }, [](P& p, float v) { p.target().health = v; });
  // Independent of health in both directions. With health at 100, writing 50 here leaves health at
  // 100, so a script that wants the two to agree has to write both.
  t.Property("maxHealth", [](const P& p) { return p.target().maxHealth; }, [](P& p, float v) { p.target().maxHealth = v; });
  t.Property("seats", [](const P& p) { return SeatList(p.target()); });
  t.Property("hasDriver", [](const P& p) { return p.target().HasDriver(); });
  t.Property("driver", [](const P& p) { return ActorProxy::New(p.target().Driver()); });
  t.Property("isTrackedByMissile", [](const P& p) { return p.target().IsBeingTrackedByMissile(); });
  t.Property("isBeingLocked", [](const P& p) { return p.target().IsBeingLocked(); });
  // A vehicle without seats is both full and empty.
  t.Property("isFull", [](const P& p) { return p.target().IsFull(); });
  t.Property("isEmpty", [](const P& p) { return p.target().IsEmpty(); });
  t.Property("isInWater", [](const P& p) { return p.target().IsInWater(); });
  t.Property("avoidanceRadius", [](const P& p) { return p.target().GetAvoidanceCoarseRadius(); });
  // The kind tests look at the object's runtime type, because target() may be seen here only as a
  // Vehicle. A class derived from the tested kind therefore answers true as well. They give a
  // script holding a plain "Vehicle" value a way to tell what it has.
  t.Property("isCar", [](const P& p) { return dynamic_cast<const ArcadeCar*>(&p.target()) != nullptr; });
  t.Property("isBoat", [](const P& p) { return dynamic_cast<const Boat*>(&p.target()) != nullptr; });
  t.Property("isHelicopter", [](const P& p) { return dynamic_cast<const Helicopter*>(&p.target()) != nullptr; });
  t.Property("isAirplane", [](const P& p) { return IsAirplane(&p.target()); });
  t.Method("Damage", [](P& p, ActorProxy* source, float amount) {
    // The source is optional: a null proxy, or one whose object is not an Actor, reaches Damage as
    // a null source while the amount is still passed on unchanged.
    p.target().Damage(source ? dynamic_cast<Actor*>(source->TargetObject()) : nullptr, amount);
  }, {"source", "amount"});
  t.Method("Repair", [](P& p, float amount) { return p.target().Repair(amount); }, {"amount"});
  // The vehicle's own set of missiles tracking it, as "Projectile" values.
  t.Method("GetTrackingMissiles", [](const P& p) {
    // Empty references in the set are skipped, so the result can be shorter than the set: three
    // entries of which one is null give two projectiles. SeatList differs in that it skips
    // nothing.
    std::vector<std::shared_ptr<ProjectileProxy>> out;
    for (const auto& m : p.target().trackingMissiles)
      if (m) out.push_back(ProjectileProxy::New(m.get()));
    return out;
  });
  t.Method("GetEmptySeat", [](const P& p, bool allowDriverSeat) { return SeatProxy::New(p.target().GetEmptySeat(allowDriverSeat)); },
           {"allowDriverSeat"});
}

// A field of the kind as a read-write property (the kind's model may set it again as it runs).
template <class P, class M>
void AddField(LuaTypeBuilder<P>& t, const char* name, M P::Target::*field) {
  // The member pointer is captured by value, so both accessors keep working after this call has
  // returned. One pointer serves the getter and the setter, and M, deduced from it, fixes the type
  // a script has to supply, such as a number or a boolean. The setter is a bare assignment with no
  // range check.
  t.Property(name, [field](const P& p) { return p.target().*field; }, [field](P& p, M v) { p.target().*field = v; });
}

}  // namespace

// Adds only the shared layer, with neither a component constructor nor fields of a kind. Names
// such as "topSpeed" or "rotorForce" are registered on the kinds' own types and not on this one.
void AddMembers(LuaTypeBuilder<VehicleProxy>& t, const LuaState&) { AddVehicleMembers(t); }

void AddMembers(LuaTypeBuilder<ArcadeCarProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using C = ArcadeCarProxy;
  AddVehicleMembers(t);
  AddField(t, "acceleration", &ArcadeCar::acceleration);
  AddField(t, "reverseAcceleration", &ArcadeCar::reverseAcceleration);
  AddField(t, "topSpeed", &ArcadeCar::topSpeed);
  AddField(t, "accelerationTipAmount", &ArcadeCar::accelerationTipAmount);
  AddField(t, "frictionTipAmount", &ArcadeCar::frictionTipAmount);
  AddField(t, "baseTurnTorque", &ArcadeCar::baseTurnTorque);
  AddField(t, "speedTurnTorque", &ArcadeCar::speedTurnTorque);
  AddField(t, "slideDrag", &ArcadeCar::slideDrag);
  AddField(t, "brakeDrag", &ArcadeCar::brakeDrag);
  AddField(t, "brakeAccelerationTriggerSpeed", &ArcadeCar::brakeAccelerationTriggerSpeed);
  AddField(t, "brakeDriftMinSpeed", &ArcadeCar::brakeDriftMinSpeed);
  AddField(t, "driftingSlip", &ArcadeCar::driftingSlip);
  AddField(t, "driftDuration", &ArcadeCar::driftDuration);
  AddField(t, "extraStability", &ArcadeCar::extraStability);
  AddField(t, "groundDrag", &ArcadeCar::groundDrag);
  AddField(t, "groundAngularDrag", &ArcadeCar::groundAngularDrag);
  AddField(t, "groundSteeringDrag", &ArcadeCar::groundSteeringDrag);
  AddField(t, "airDrag", &ArcadeCar::airDrag);
  AddField(t, "airAngularDrag", &ArcadeCar::airAngularDrag);
  AddField(t, "downforcePerSpeed", &ArcadeCar::downforcePerSpeed);
  AddField(t, "tankTurning", &ArcadeCar::tankTurning);
  AddField(t, "driftByAcceleration", &ArcadeCar::driftByAcceleration);
  AddField(t, "driftByBrake", &ArcadeCar::driftByBrake);
  AddField(t, "isAmphibious", &ArcadeCar::isAmphibious);
  AddField(t, "inReverseGear", &ArcadeCar::inReverseGear);
  // AddField does not fit these fields, since they hold a reference that must be wrapped on
  // reading and unwrapped on writing. The builder is captured by reference because this helper is
  // used only within the function, whereas the accessors copy the field pointer, as they are
  // called later. Writing a null proxy clears the sound bank.
  auto bank = [&t](const char* name, Ref<SoundBank> ArcadeCar::*field) {
    t.Property(name, [field](const C& c) { return FP_PROXY("SoundBank")::New((c.target().*field).get()); },
               [field](C& c, FP_PROXY("SoundBank")* b) { c.target().*field = b ? dynamic_cast<SoundBank*>(b->TargetObject()) : nullptr; });
  };
  bank("brakeSounds", &ArcadeCar::brakeSounds);
  bank("suspensionShiftSounds", &ArcadeCar::suspensionShiftSounds);
  t.Method("IsChangingGears", [](const C& c) { return c.target().IsChangingGears(); });
}

void AddMembers(LuaTypeBuilder<HelicopterProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  AddVehicleMembers(t);
  AddField(t, "rotorForce", &Helicopter::rotorForce);
  AddField(t, "manouverability", &Helicopter::manouverability);
  AddField(t, "extraForceWhenStopping", &Helicopter::extraForceWhenStopping);
  AddField(t, "controlWhenBurning", &Helicopter::controlWhenBurning);
  AddField(t, "groundEffectAcceleration", &Helicopter::groundEffectAcceleration);
  AddField(t, "aerodynamicLift", &Helicopter::aerodynamicLift);
  AddField(t, "flightAltitudeMultiplier", &Helicopter::flightAltitudeMultiplier);
  AddField(t, "altitude", &Helicopter::altitude);
}

void AddMembers(LuaTypeBuilder<BoatProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  AddVehicleMembers(t);
  AddField(t, "speed", &Boat::speed);
  AddField(t, "reverseMultiplier", &Boat::reverseMultiplier);
  AddField(t, "turnSpeed", &Boat::turnSpeed);
  AddField(t, "stability", &Boat::stability);
  AddField(t, "floatAcceleration", &Boat::floatAcceleration);
  AddField(t, "sinkingFloatAcceleration", &Boat::sinkingFloatAcceleration);
  AddField(t, "sinkingMaxTorque", &Boat::sinkingMaxTorque);
  AddField(t, "floatDepth", &Boat::floatDepth);
  AddField(t, "requireDeepWater", &Boat::requireDeepWater);
  // This is the boat's stored flag and can be written, unlike the shared "isInWater", which is
  // read-only and asks IsInWater() each time.
  AddField(t, "inWater", &Boat::inWater);
  // A read gives a new table; a write copies the script's table in.
  t.Property("floatingSamplers", [](const BoatProxy& b) {
    std::vector<std::shared_ptr<TransformProxy>> out;
    for (const Ref<Transform>& s : b.target().floatingSamplers) out.push_back(TransformProxy::New(s.get()));
    return out;
  }, [](BoatProxy& b, std::vector<TransformProxy*> samplers) {
    // The new list is completed first and then moved over the old one, so a write replaces all
    // samplers and never merges with them. A null entry stays as a null reference, which keeps the
    // later samplers at their positions: two transforms with a null between them give a list of
    // three.
    std::vector<Ref<Transform>> list;
    for (TransformProxy* s : samplers) list.emplace_back(s ? &s->target() : nullptr);
    b.target().floatingSamplers = std::move(list);
  });
}

void AddMembers(LuaTypeBuilder<AirplaneProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  AddVehicleMembers(t);
  AddAirplaneFields(t);
}

void AddMembers(LuaTypeBuilder<AnimationDrivenVehicleProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using A = AnimationDrivenVehicleProxy;
  AddVehicleMembers(t);
  AddField(t, "inputSmoothness", &AnimationDrivenVehicle::inputSmoothness);
  AddField(t, "planeInput", &AnimationDrivenVehicle::planeInput);
  // The result is a copy in a vector proxy, so changing its components in a script does not move
  // the vehicle.
  t.Method("Velocity", [](const A& a) { return Vector3Proxy(a.target().Velocity()); });
  t.Method("AngularVelocity", [](const A& a) { return Vector3Proxy(a.target().AngularVelocity()); });
}

void AddMembers(LuaTypeBuilder<SeatProxy>& t, const LuaState&) {
  using S = SeatProxy;
  AddComponentBasics(t);
  t.Property("vehicle", [](const S& s) { return VehicleProxy::New(s.target().vehicle.get()); });
  t.Property("occupant", [](const S& s) { return ActorProxy::New(s.target().occupant.get()); });
  t.Property("isEnclosed", [](const S& s) { return s.target().enclosed; });
  t.Property("isOccupied", [](const S& s) { return static_cast<bool>(s.target().occupant); });
  // The driver's seat is defined by position: the first in its vehicle's list, compared by
  // address. In a vehicle with seats A and B, A gives true and B false. A seat with no vehicle, or
  // whose vehicle lists no seats, gives false; testing for an empty list first is what makes
  // front() valid.
  t.Property("isDriverSeat", [](const S& s) {
    const Vehicle* v = s.target().vehicle.get();
    return v && !v->seats.empty() && v->seats.front().get() == &s.target();
  });
  t.Property("hasWeapons", [](const S& s) { return s.target().HasAnyMountedWeapons(); });
  t.Property("hasActiveWeapon", [](const S& s) { return s.target().HasActiveWeapon(); });
  t.Property("activeWeapon", [](const S& s) { return MountedWeaponProxy::New(s.target().activeWeapon.get()); });
  t.Property("weapons", [](const S& s) {
    std::vector<std::shared_ptr<MountedWeaponProxy>> out;
    for (const Ref<Weapon>& w : s.target().weapons) out.push_back(MountedWeaponProxy::New(w.get()));
    return out;
  });
  // A write tells the player controller when the player sits in the seat.
  t.Property("cameraType", [](const S& s) { return static_cast<int>(s.target().type); }, [](S& s, int type) {
    Seat& seat = s.target();
    // The type is stored before the controller is told, so that the controller finds the new value
    // in the seat it is handed. An empty seat, an AI occupant or an absent controller skips only
    // the notice; the stored type remains.
    seat.type = static_cast<Seat::Type>(type);
    Actor* occupant = seat.occupant.get();
    if (occupant && !occupant->aiControlled)
      if (FpsActorController* player = FpsActorController::instance.get()) player->OnSeatCameraUpdated(&seat);
  });
}

void AddMembers(LuaTypeBuilder<TurretSpawnerProxy>& t, const LuaState&) {
  using T = TurretSpawnerProxy;
  AddComponentBasics(t);
  t.Property("activeTurret", [](const T& s) { return VehicleProxy::New(s.target().GetActiveTurret()); });
  t.Static("GetPrefab", [](int team, int type) {
    if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
    GameObject* prefab = TurretSpawner::GetPrefab(team, static_cast<TurretSpawner::TurretSpawnType>(type));
    // Throwing here means a script never receives a proxy around a null prefab and can treat any
    // returned value as a real object.
    if (!prefab) throw std::runtime_error("the team has no turret of that type");
    return GameObjectProxy::New(prefab);
  }, {"team", "type"});
}

void AddMembers(LuaTypeBuilder<VehicleSpawnerProxy>& t, const LuaState&) {
  AddComponentBasics(t);
  // That team's default vehicle template of the type for this match.
  t.Static("GetPrefab", [](int team, int type) {
    // Both numbers are checked before use, since the team becomes an array index: -1 cast to
    // std::size_t would turn into a huge one. Teams 0 and 1 are accepted, and types from 0 up to
    // VEHICLE_SPAWN_TYPE_COUNT - 1.
    if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
    if (type < 0 || type >= VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT) throw std::out_of_range("no vehicle type " + std::to_string(type));
    // Without a game manager there is no session to look in, so the prefab stays null and the call
    // ends in the same error as a team that lacks the vehicle.
    GameManager* gm = GameManager::instance.get();
    GameObject* prefab =
        gm ? gm->session.teamInfo.team[static_cast<std::size_t>(team)].GetVehicle(static_cast<VehicleSpawner::VehicleSpawnType>(type)).get() : nullptr;
    if (!prefab) throw std::runtime_error("the team has no vehicle of that type");
    return GameObjectProxy::New(prefab);
  }, {"team", "type"});
}

// Crates offer scripts nothing beyond the component basics.
void AddMembers(LuaTypeBuilder<ResupplyCrateProxy>& t, const LuaState&) { AddComponentBasics(t); }

void InstallVehicleConverters(const LuaState& lua) {
  // Lets host code pass a raw Seat* to a script: the pointer is wrapped first and the push is then
  // left to the conversion for shared SeatProxy pointers, so scripts meet the same type as in a
  // vehicle's "seats".
  lua.SetHostConverter<Seat*>([](LuaStack& s, Seat* const& seat) { LuaConvert<std::shared_ptr<SeatProxy>>::Push(s, SeatProxy::New(seat)); });
}

}  // namespace fp
