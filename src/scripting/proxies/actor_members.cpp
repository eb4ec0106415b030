/*
 * Builds the script-side members of three reference proxies: the soldier, its bot controller and
 * the ladder. Member lambdas resolve their proxy to the host object at the time of the call,
 * through Live, so a script that kept a proxy to a destroyed object gets ProxyTargetDestroyed
 * instead of a stale pointer. Host objects go back to the script wrapped by the matching New, or
 * as raw pointers that a host converter turns into a proxy when pushed. Overloads share one name
 * through repeated Method calls, and the nil fallbacks for such a name are added after its
 * overloads.
 */
#include "scripting/proxies/actor_members.h"

#include <stdexcept>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/anim/human_body_bones.h"
#include "engine/object/transform.h"
#include "frontend/ingame_ui.h"
#include "modes/capture_point.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"

namespace fp {

namespace {

using lua_detail::MemberKind;
using ActorProxy = FP_PROXY("Actor");
using BotProxy = FP_PROXY("AiActorController");
using LadderProxy = FP_PROXY("Ladder");
using SquadProxy = FP_PROXY("Squad");
using CapturePointProxy = FP_PROXY("CapturePoint");
using VehicleProxy = FP_PROXY("Vehicle");
using SeatProxy = FP_PROXY("Seat");
using WeaponProxy = FP_PROXY("Weapon");
using WeaponEntryProxy = FP_PROXY("WeaponEntry");
using V = Vector3Proxy;
using Q = QuaternionProxy;

// The live target of a reference proxy of the plain family, as the host type.
template <class T, class P>
T& Live(const P& p) {
  // The cast yields null both for an empty proxy and for an object of another host type. IsGone
  // has to catch that null as well as a destroyed object, because the return dereferences the
  // pointer without another test.
  T* t = dynamic_cast<T*>(p.TargetObject());
  if (proxy_detail::IsGone(t)) throw ProxyTargetDestroyed(P::INFO.scriptName.data());
  return *t;
}
// For optional script arguments: nil is accepted and becomes a null pointer, while a proxy whose
// object was destroyed still throws. A caller can therefore read null as "the script gave none",
// never as "it is gone".
template <class T, class P>
T* LiveOrNull(const P* p) {
  if (!p) return nullptr;
  return &Live<T>(*p);
}

// BotOf and LadderOf stay local to this code, unlike ActorOf and ActorOrNull, which the header
// offers to other proxy code.
AiActorController& BotOf(const BotProxy& p) { return Live<AiActorController>(p); }
Ladder& LadderOf(const LadderProxy& p) { return Live<Ladder>(p); }

// Adds what the three types share. The accessor arrives as a plain function pointer and is
// captured by value, so the stored lambdas stay valid after this function returns.
template <class P>
void AddObjectBasics(LuaTypeBuilder<P>& t, Component& (*of)(const P&)) {
  t.Property("gameObject", [of](const P& p) { return GameObjectProxy::New(of(p).gameObject()); });
  t.Property("transform", [of](const P& p) { return TransformProxy::New(of(p).transform()); });
  // Asks the proxy rather than the host object, so no liveness check is made on this path.
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

// These adapters exist because AddObjectBasics wants a function returning Component&. A pointer to
// ActorOf, which returns Actor&, does not convert to that type, although the reference itself
// does.
Component& ActorComponent(const ActorProxy& p) { return ActorOf(p); }
Component& BotComponent(const BotProxy& p) { return BotOf(p); }
Component& LadderComponent(const LadderProxy& p) { return LadderOf(p); }

// The seat's position in its vehicle's seat list, or -1. Only a seat of the vehicle the actor
// sits in counts: a number found in another vehicle would name some other seat of the actor's own.
int SeatIndexInOwnVehicle(const Actor& a, const Seat* seat) {
  // Covers a nil seat argument and an actor on foot; both give -1, which callers turn into false
  // rather than an error.
  if (!seat || !a.seat) return -1;
  const Vehicle* own = a.seat->vehicle.get();
  if (!own || seat->vehicle.get() != own) return -1;
  // The index counts from 0, as SwitchSeat takes it: in a vehicle with three seats the second one
  // gives 1. Seats are compared by identity, so the order of the list decides the number.
  for (std::size_t i = 0; i < own->seats.size(); ++i)
    if (own->seats[i].get() == seat) return static_cast<int>(i);
  // Reached when the seat names the vehicle as its own but is missing from the vehicle's list.
  return -1;
}

// The default hit point, direction and force of a scripted hit.
bool ScriptedDamage(Actor& a, Actor* source, float health, float balance, bool splash, bool piercing, const Vector3& point,
                    const Vector3& direction, const Vector3& force, bool scripted = true) {
  // The one path to Actor::Damage for the script overloads. The scripted flag defaults to true and
  // only the info form passes its own; the closing false is fixed, so no script form can mark its
  // hit as an explosion. The result of Damage is handed back to the script unchanged.
  return a.Damage(source, health, balance, splash, piercing, scripted, point, direction, force, false);
}

// The dot product of two unit vectors is the cosine of the angle between them, so a larger value
// means closer to the line of sight. With a limit of 0.5, a target 40 degrees off (0.77) is seen
// and one 70 degrees off (0.34) is not. Distance and obstacles play no part, and the facing
// direction must have unit length for the limit to hold.
bool InFov(AiActorController& bot, const Vector3& from, const Vector3& to) {
  return Vector3::Dot((to - from).normalized(), bot.FacingDirection()) > AiActorController::SIGHT_FOV_DOT;
}

}  // namespace

Actor& ActorOf(const ActorProxy& p) { return Live<Actor>(p); }
Actor* ActorOrNull(const ActorProxy* p) { return LiveOrNull<Actor>(p); }

// Pairs of lambdas are getter and setter; a property given one lambda is read-only for scripts.
// The names in braces after a method label its script arguments and must follow the order of the
// lambda's parameters after the proxy.
void AddMembers(LuaTypeBuilder<ActorProxy>& t, const LuaState& lua) {
  using A = ActorProxy;
  AddObjectBasics(t, &ActorComponent);
  // Plain reads and writes; max values change nothing else.
  t.Property("speedMultiplier", [](const A& p) { return ActorOf(p).speedMultiplier; }, [](A& p, float v) { ActorOf(p).speedMultiplier = v; });
  // Current health is not pulled down with the maximum: lowering maxHealth to 50 on an actor with
  // 80 health leaves 80.
  t.Property("maxHealth", [](const A& p) { return ActorOf(p).maxHealth; }, [](A& p, float v) { ActorOf(p).maxHealth = v; });
  t.Property("maxBalance", [](const A& p) { return ActorOf(p).maxBalance; }, [](A& p, float v) { ActorOf(p).maxBalance = v; });
  // Stored as given: no clamping and no death at 0; the player's health display follows.
  t.Property("health", [](const A& p) { return ActorOf(p).health; }, [](A& p, float v) {
    Actor& a = ActorOf(p);
    // The field is written first, and for everyone; only the display step depends on who controls
    // the actor.
    a.health = v;
    // The interface shows the player's values, so a bot's health must not reach it. The instance
    // can be absent, in which case the write still counts.
    if (!a.aiControlled)
      if (IngameUi* ui = IngameUi::instance.get()) ui->SetHealth(v);
  });
  // A balance below 0 becomes 0 and knocks the actor over.
  t.Property("balance", [](const A& p) { return ActorOf(p).balance; }, [](A& p, float v) {
    Actor& a = ActorOf(p);
    // Stored before the call, since OnBalanceSetManually takes no argument and has to find the new
    // value in the field.
    a.balance = v;
    a.OnBalanceSetManually();
  });
  t.Property("canDeployParachute", [](const A& p) { return ActorOf(p).canDeployParachute; },
             [](A& p, bool v) { ActorOf(p).canDeployParachute = v; });
  t.Property("dropsAmmoOnKick", [](const A& p) { return ActorOf(p).dropsAmmoOnKick; }, [](A& p, bool v) { ActorOf(p).dropsAmmoOnKick = v; });
  // Reading takes the field but writing goes through Show or Hide, so whatever work those do
  // beside the flag is not skipped. isFrozen below follows the same pattern.
  t.Property("isRendered", [](const A& p) { return ActorOf(p).isRendered; }, [](A& p, bool v) {
    if (v) ActorOf(p).Show();
    else ActorOf(p).Hide();
  });
  t.Property("isFrozen", [](const A& p) { return ActorOf(p).isFrozen; }, [](A& p, bool v) {
    if (v) ActorOf(p).Freeze();
    else ActorOf(p).Unfreeze();
  });
  t.Property("hitboxCollidersAreEnabled", [](const A& p) { return ActorOf(p).HitboxCollidersAreEnabled(); }, [](A& p, bool v) {
    // DisableHitboxColliders returns a value that an assignment in a script has no place for; the
    // cast to void drops it on purpose.
    if (v) ActorOf(p).EnableHitboxColliders();
    else (void)ActorOf(p).DisableHitboxColliders();
  });
  // The game object's name; the scoreboard reads it from there.
  t.Property("name", [](const A& p) { return ActorOf(p).gameObject()->name(); },
             [](A& p, const std::string& v) { ActorOf(p).gameObject()->SetName(v); });

  t.Property("isBot", [](const A& p) { return ActorOf(p).aiControlled; });
  // Compares identity with the manager's player instead of negating aiControlled, so isBot and
  // isPlayer are answered from separate sources. Without a manager the answer is false for every
  // actor.
  t.Property("isPlayer", [](const A& p) {
    ActorManager* m = ActorManager::instance.get();
    return m && m->player.get() == &ActorOf(p);
  });
  t.Property("isAiming", [](const A& p) { return ActorOf(p).aiming; });
  t.Property("isInWater", [](const A& p) { return ActorOf(p).immersedInWater; });
  t.Property("isDead", [](const A& p) { return ActorOf(p).dead; });
  t.Property("isFallenOver", [](const A& p) { return ActorOf(p).fallenOver; });
  // The three stance properties test one enum field, so at most one of them is true at a time.
  t.Property("isStanding", [](const A& p) { return ActorOf(p).stance == Actor::Stance::Stand; });
  t.Property("isCrouching", [](const A& p) { return ActorOf(p).stance == Actor::Stance::Crouch; });
  t.Property("isProne", [](const A& p) { return ActorOf(p).stance == Actor::Stance::Prone; });
  t.Property("team", [](const A& p) { return ActorOf(p).team; });
  t.Property("needsResupply", [](const A& p) { return ActorOf(p).needsResupply; });
  // Counted from 1 for scripts.
  t.Property("actorIndex", [](const A& p) { return ActorOf(p).actorIndex + 1; });
  // Shifted like actorIndex: the host's 0 reads as 1 in a script. A number taken from here must be
  // lowered by 1 before it indexes a host list.
  t.Property("actorTeamIndex", [](const A& p) { return ActorOf(p).teamActorIndex + 1; });
  // New receives a null pointer when no weapon is drawn, which the script sees as nil.
  t.Property("activeWeapon", [](const A& p) { return WeaponProxy::New(ActorOf(p).activeWeapon.get()); });
  // The five slots in order; an empty slot reads as nil.
  t.Property("weaponSlots", [](const A& p) {
    // A new list at each read. Changing it in a script does not change what the actor carries;
    // that takes EquipNewWeaponEntry or RemoveWeapon.
    std::vector<std::shared_ptr<WeaponProxy>> out;
    for (const Ref<Weapon>& w : ActorOf(p).weapons) out.push_back(WeaponProxy::New(w.get()));
    return out;
  });
  t.Property("isParachuteDeployed", [](const A& p) { return ActorOf(p).parachuteDeployed; });
  t.Property("activeSeat", [](const A& p) { return SeatProxy::New(ActorOf(p).seat.get()); });
  t.Property("activeVehicle", [](const A& p) {
    // The vehicle is reached through the seat, so an actor on foot gives a null pointer. The raw
    // Vehicle* is returned and its conversion is left to the moment it is pushed, unlike
    // activeSeat above, which builds its proxy here.
    Seat* s = ActorOf(p).seat.get();
    return s ? s->vehicle.get() : static_cast<Vehicle*>(nullptr);
  });
  t.Property("ladder", [](const A& p) { return LadderProxy::New(ActorOf(p).ladder.get()); });
  t.Property("isDeactivated", [](const A& p) { return ActorOf(p).isDeactivated; });
  // The actor's own event, raised for every hit before it is applied.
  t.Property("onTakeDamage", [](const A& p) { return ScriptEventProxy::New(&ActorOf(p).onTakeDamage); });
  t.Property("isSwimming", [](const A& p) { return ActorOf(p).IsSwimming(); });
  t.Property("wasRecentlyInWater", [](const A& p) { return ActorOf(p).WasRecentlyInWater(); });
  t.Property("canCapturePoint", [](const A& p) { return ActorOf(p).CanCapturePoint(); });
  t.Property("isDriver", [](const A& p) { return ActorOf(p).IsDriver(); });
  t.Property("isPassenger", [](const A& p) { return ActorOf(p).IsPassenger(); });
  t.Property("isSeated", [](const A& p) { return ActorOf(p).IsSeated(); });
  t.Property("canBeSeated", [](const A& p) { return ActorOf(p).CanEnterSeat(); });
  t.Property("isOnLadder", [](const A& p) { return ActorOf(p).IsOnLadder(); });
  t.Property("isReadyToSpawn", [](const A& p) { return ActorOf(p).IsReadyToSpawn(); });
  // The action's TrueDone tells that it has ended, so the negation reads as "still running". The
  // next two properties work the same way on their own actions.
  t.Property("isResupplyingAmmo", [](const A& p) { return !ActorOf(p).resupplyAmmoAction.TrueDone(); });
  t.Property("isResupplyingHealth", [](const A& p) { return !ActorOf(p).resupplyHealthAction.TrueDone(); });
  t.Property("isAtResupplyCrate", [](const A& p) { return !ActorOf(p).atResupplyCrateAction.TrueDone(); });
  t.Property("currentCapturePoint", [](const A& p) {
    // DataOf may find no record for the actor; that reads as being at no capture point instead of
    // failing.
    ActorData* d = ActorManager::DataOf(&ActorOf(p));
    return CapturePointProxy::New(d ? d->GetCurrentCapturePoint() : nullptr);
  });
  t.Property("isSprinting", [](const A& p) {
    // An actor can be without a controller. The properties that ask it each choose a neutral
    // answer then: false here, no squad below, and the world's forward axis for facingDirection.
    ActorController* c = ActorOf(p).controller.get();
    return c && c->IsSprinting();
  });
  t.Property("squad", [](const A& p) {
    ActorController* c = ActorOf(p).controller.get();
    return SquadProxy::New(c ? c->GetSquad() : nullptr);
  });
  t.Property("facingDirection", [](const A& p) {
    ActorController* c = ActorOf(p).controller.get();
    return V(c ? c->FacingDirection() : Vector3::forward());
  });
  t.Property("position", [](const A& p) { return V(ActorOf(p).Position()); });
  t.Property("centerPosition", [](const A& p) { return V(ActorOf(p).CenterPosition()); });
  t.Property("velocity", [](const A& p) { return V(ActorOf(p).Velocity()); });
  // The controller object's rotation (the player's: the rig that turns with the view).
  t.Property("rotation", [](const A& p) {
    // Falls back to the actor's own transform when there is no controller, so a script gets a
    // rotation in both cases.
    Actor& a = ActorOf(p);
    ActorController* c = a.controller.get();
    return Q(c ? c->transform()->rotation() : a.transform()->rotation());
  });
  // The cast fails for a controller of another kind, such as the player's, and New then gets null.
  // A script can test this property for nil to tell whether bot commands are available.
  t.Property("aiController", [](const A& p) { return BotProxy::New(dynamic_cast<AiActorController*>(ActorOf(p).controller.get())); });

  // One call each.
  t.Method("ResupplyAmmo", [](A& p) { return ActorOf(p).ResupplyAmmo(); });
  t.Method("ResupplyHealth", [](A& p) { return ActorOf(p).ResupplyHealth(); });
  t.Method("KillSilently", [](A& p) { ActorOf(p).KillSilently(); });
  t.Method("FallOver", [](A& p) { ActorOf(p).FallOver(); });
  t.Method("KnockOver", [](A& p, const V& force) { ActorOf(p).KnockOver(force.value()); }, {"force"});
  t.Method("RemoveAccessories", [](A& p) { ActorOf(p).RemoveAccessories(); });
  t.Method("EquipNewWeaponEntry", [](A& p, const WeaponEntryProxy* entry, int slot, bool draw) {
    // Both arguments are checked before the actor is touched, so a bad call leaves the weapons as
    // they were.
    if (!entry) throw std::runtime_error("argument 'entry' is nil");
    // Slots count from 0 here, unlike actorIndex: 0 to 4 pass, and 5 or -1 throws before the slot
    // reaches the actor.
    if (slot < 0 || slot >= 5) throw std::out_of_range("no weapon slot " + std::to_string(slot));
    return WeaponProxy::New(ActorOf(p).EquipNewWeaponEntry(entry->shared(), slot, draw));
  }, {"entry", "slot", "alwaysDraw"});
  t.Method("RemoveWeapon", [](A& p, int slot) {
    if (slot < 0 || slot >= 5) throw std::out_of_range("no weapon slot " + std::to_string(slot));
    // The range is the same as for equipping; the removal itself is the actor's DropWeapon.
    ActorOf(p).DropWeapon(slot);
  }, {"slot"});
  // True exactly while the actor has an active weapon; the weapon's own state is not asked.
  t.Method("IsWeaponUnholstered", [](A& p) { return static_cast<bool>(ActorOf(p).activeWeapon); });
  t.Method("CanBeDamagedBy", [](A& p, const WeaponProxy* w) {
    // A nil weapon is allowed and passed on as null, in contrast to the nil vehicle and ladder
    // below, which throw.
    return ActorOf(p).CanBeDamagedBy(w ? &w->target() : nullptr);
  }, {"weapon"});
  t.Method("InstantlyReloadCarriedWeapons", [](A& p) { ActorOf(p).InstantlyReloadCarriedWeapons(); });
  t.Method("DeployParachute", [](A& p) { ActorOf(p).DeployParachute(); });
  t.Method("CutParachute", [](A& p) { ActorOf(p).CutParachutes(); });
  t.Method("EnterVehicle", [](A& p, VehicleProxy* v) {
    // Tested here because target() is called on the pointer in the next step; the message names
    // the argument for the script's author.
    if (!v) throw std::runtime_error("argument 'vehicle' is nil");
    return ActorOf(p).EnterVehicle(&v->target());
  }, {"vehicle"});
  t.Method("GetOnLadder", [](A& p, LadderProxy* l) {
    if (!l) throw std::runtime_error("argument 'ladder' is nil");
    ActorOf(p).GetOnLadder(&LadderOf(*l));
  }, {"ladder"});
  t.Method("ExitLadder", [](A& p) { ActorOf(p).ExitLadder(); });
  t.Method("Deactivate", [](A& p) { ActorOf(p).Deactivate(); });
  t.Method("Activate", [](A& p) { ActorOf(p).Activate(); });
  // Only the skin's character mesh skin is worn; its arm and kicking-leg skins are not applied here.
  t.Method("SetSkin", [](A& p, const ActorSkinProxy* skin) {
    if (!skin) throw std::runtime_error("argument 'skin' is nil");
    ActorOf(p).SetModelSkin(skin->record().characterSkin);
  }, {"skin"});
  t.Method("ApplyTeamSkin", [](A& p) { ActorManager::ApplyGlobalTeamSkin(&ActorOf(p)); });

  // Damage: four forms, all scripted hits that are no explosion.
  t.Method("Damage", [](A& p, float amount) {
    // The short form fills in the rest: Damage(30) becomes 30 health damage and 0 balance damage,
    // with no source, at the actor's own position, pointing up and without force.
    Actor& a = ActorOf(p);
    return ScriptedDamage(a, nullptr, amount, 0.0f, false, false, a.transform()->position(), Vector3::up(), Vector3::zero());
  }, {"amount"});
  t.Method("Damage", [](A& p, ActorProxy* source, float health, float balance, bool splash, bool piercing) {
    Actor& a = ActorOf(p);
    // The source may be nil, meaning nobody is credited, but a destroyed source throws. Point,
    // direction and force take the same defaults as in the short form.
    return ScriptedDamage(a, ActorOrNull(source), health, balance, splash, piercing, a.transform()->position(), Vector3::up(),
                          Vector3::zero());
  }, {"source", "healthDamage", "balanceDamage", "isSplashDamage", "isPiercing"});
  t.Method("Damage", [](A& p, ActorProxy* source, float health, float balance, bool splash, bool piercing, const V& point,
                        const V& direction, const V& force) {
    // The form with every value given by the script: point, direction and force are unwrapped and
    // passed on without being normalized or otherwise changed here.
    return ScriptedDamage(ActorOf(p), ActorOrNull(source), health, balance, splash, piercing, point.value(), direction.value(),
                          force.value());
  }, {"source", "healthDamage", "balanceDamage", "isSplashDamage", "isPiercing", "point", "direction", "force"});
  t.Method("Damage", [](A& p, ActorProxy* source, const WDamageInfoProxy& info) {
    // Takes all values from the record, including its scripted flag, which replaces the default of
    // ScriptedDamage. The source is a separate argument and is not read from the record.
    const WDamageInfo& d = info.value();
    return ScriptedDamage(ActorOf(p), ActorOrNull(source), d.healthDamage, d.balanceDamage, d.isSplashDamage, d.isPiercing,
                          d.point, d.direction, d.impactForce, d.isScripted);
  }, {"source", "info"});
  // Each row stands for one overload, with the proxy itself first and the others in parameter
  // order. The named places are the vector and info parameters, taken by reference; the blank ones
  // are the source, which may be nil, and the plain numbers and flags. A new parameter in an
  // overload needs its place in the row.
  AddNilFallback<A>(lua, MemberKind::Method, "Damage",
                    {{"self", "", "", "", "", "", "point", "direction", "force"}, {"self", "", "info"}});

  // Only the yaw of the rotation is kept: the actor stays upright.
  t.Method("TeleportTo", [](A& p, const V& position, const Q& rotation) {
    // A rotation with Euler angles (10, 90, 5) is applied as (0, 90, 0); pitch and roll are
    // dropped, while the position is used as given.
    ActorOf(p).SetPositionAndRotation(position.value(), Quaternion::Euler(0.0f, rotation.value().eulerAngles().y, 0.0f));
  }, {"position", "rotation"});
  // The game mode's loadout applies.
  t.Method("SpawnAt", [](A& p, const V& position, const Q& rotation) { ActorOf(p).SpawnAt(position.value(), rotation.value()); },
           {"position", "rotation"});
  // Without a rotation the actor spawns with the identity rotation, not with the one it had
  // before.
  t.Method("SpawnAt", [](A& p, const V& position) { ActorOf(p).SpawnAt(position.value(), Quaternion::identity()); }, {"position"});
  // The two rows match the two SpawnAt overloads, longer one first; both parameters are
  // references, so none is left blank.
  AddNilFallback<A>(lua, MemberKind::Method, "SpawnAt", {{"self", "position", "rotation"}, {"self", "position"}});

  t.Method("GetHumanoidTransformAnimated", [](A& p, int bone) {
    // An actor without a ragdoll yields a null transform rather than an error, and the ragdoll
    // variant below does the same. The two differ in which skeleton is asked: the animated one or
    // the physical one.
    ActiveRaggy* r = ActorOf(p).ragdoll.get();
    return TransformProxy::New(r ? r->HumanBoneTransformAnimated(static_cast<HumanBodyBones>(bone)) : nullptr);
  }, {"bone"});
  t.Method("GetHumanoidTransformRagdoll", [](A& p, int bone) {
    ActiveRaggy* r = ActorOf(p).ragdoll.get();
    return TransformProxy::New(r ? r->HumanBoneTransformRagdoll(static_cast<HumanBodyBones>(bone)) : nullptr);
  }, {"bone"});
  t.Method("SetRagdollJointDrive", [](A& p, float spring, float damper) {
    // Does nothing when there is no ragdoll, so a script need not test for one first.
    if (ActiveRaggy* r = ActorOf(p).ragdoll.get()) r->SetDrive(spring, damper);
  }, {"spring", "damper"});
  t.Method("SetRagdollJointDriveDefault", [](A& p) {
    // Puts back the fixed pair, spring 1000 and damper 3, whatever was set before; earlier values
    // are not remembered.
    if (ActiveRaggy* r = ActorOf(p).ragdoll.get()) r->SetDrive(1000.0f, 3.0f);
  });

  // Seats.
  t.Method("CanEnterSeat", [](A& p, SeatProxy* s) {
    // The actor is resolved before the nil test, so a destroyed actor throws even when the seat is
    // nil.
    Actor& a = ActorOf(p);
    if (!s) return false;
    Seat& seat = s->target();
    const Vehicle* v = seat.vehicle.get();
    // Only answers the question and seats nobody. The vehicle pointer must be tested before its
    // dead flag is read, and a seat that belongs to no vehicle counts as one that cannot be
    // entered.
    return seat.gameObject()->activeInHierarchy() && a.CanEnterSeat() && v && !v->dead && !seat.IsOccupied();
  }, {"seat"});
  t.Method("EnterSeat", [](A& p, SeatProxy* s) {
    // Nil throws here, while CanEnterSeat answers false for it.
    if (!s) throw std::runtime_error("argument 'seat' is nil");
    return ActorOf(p).EnterSeat(&s->target(), false);
  }, {"seat"});
  t.Method("SwitchToSeat", [](A& p, SeatProxy* s) {
    Actor& a = ActorOf(p);
    const int index = SeatIndexInOwnVehicle(a, s ? &s->target() : nullptr);
    // An index of -1 stops at the first test, so SwitchSeat never sees it and the script gets
    // false. The second argument is the whole difference between this method and SwapWithSeat:
    // false here, true there.
    return index >= 0 && a.SwitchSeat(index, false);
  }, {"seat"});
  t.Method("SwapWithSeat", [](A& p, SeatProxy* s) {
    Actor& a = ActorOf(p);
    const int index = SeatIndexInOwnVehicle(a, s ? &s->target() : nullptr);
    return index >= 0 && a.SwitchSeat(index, true);
  }, {"seat"});
  // Leaves the seat; a bot also gives up the vehicle it was heading for.
  t.Method("ExitVehicle", [](A& p) {
    Actor& a = ActorOf(p);
    // Leaving is an error for an actor on foot, so scripts should check isSeated first.
    if (!a.seat) throw std::runtime_error("the actor is not seated");
    // The seat is left before the bot's plan is dropped. The cast that follows gives null for a
    // player, for whom leaving the seat is all there is to do.
    a.LeaveSeat(false);
    if (auto* bot = dynamic_cast<AiActorController*>(a.controller.get())) bot->LeaveVehicle(false);
  });
}

// Covers the bot's tunable modifier values, read-only views of its path and the movement orders.
// Settings under modifier are written straight to the field of this one bot.
void AddMembers(LuaTypeBuilder<BotProxy>& t, const LuaState& lua) {
  using B = BotProxy;
  AddObjectBasics(t, &BotComponent);
  t.Property("meleeChargeRange", [](const B& b) { return BotOf(b).modifier.meleeChargeRange; },
             [](B& b, float v) { BotOf(b).modifier.meleeChargeRange = v; });
  t.Property("canSprint", [](const B& b) { return BotOf(b).modifier.canSprint; }, [](B& b, bool v) { BotOf(b).modifier.canSprint = v; });
  t.Property("canJoinPlayerSquad", [](const B& b) { return BotOf(b).modifier.canJoinPlayerSquad; },
             [](B& b, bool v) { BotOf(b).modifier.canJoinPlayerSquad = v; });
  t.Property("ignoreFovCheck", [](const B& b) { return BotOf(b).modifier.ignoreFovCheck; },
             [](B& b, bool v) { BotOf(b).modifier.ignoreFovCheck = v; });
  t.Property("alwaysChargeTarget", [](const B& b) { return BotOf(b).modifier.alwaysChargeTarget; },
             [](B& b, bool v) { BotOf(b).modifier.alwaysChargeTarget = v; });
  // The script name differs from the host field it reads and writes, targetFlightHeight.
  t.Property("targetFlightAltitude", [](const B& b) { return BotOf(b).targetFlightHeight; },
             [](B& b, float v) { BotOf(b).targetFlightHeight = v; });
  t.Property("isDefaultMovementOverridden", [](const B& b) { return BotOf(b).isDefaultMovementOverridden; });
  // Returns the raw pointer and leaves the conversion to the push, as activeVehicle does;
  // hasTargetVehicle answers the same question as a plain flag.
  t.Property("targetVehicle", [](const B& b) { return BotOf(b).targetVehicle.get(); });
  t.Property("hasTargetVehicle", [](const B& b) { return static_cast<bool>(BotOf(b).targetVehicle); });
  t.Property("isEnteringVehicle", [](const B& b) { return BotOf(b).HeadingForVehicle(); });
  t.Property("hasPath", [](const B& b) { return BotOf(b).HasPath(); });
  t.Property("lastGotoPoint", [](const B& b) { return Vector3Proxy(BotOf(b).lastGotoPoint); });
  t.Property("lastWaypoint", [](const B& b) { return Vector3Proxy(BotOf(b).lastWaypoint); });
  t.Property("currentWaypoint", [](const B& b) { return Vector3Proxy(BotOf(b).currentWaypoint); });
  // While the override is on, a script steers through the calls below that pass true; the release
  // hands movement back to the bot. Its state can be read from isDefaultMovementOverridden.
  t.Method("OverrideDefaultMovement", [](B& b) { BotOf(b).OverrideDefaultMovement(); });
  t.Method("ReleaseDefaultMovementOverride", [](B& b) { BotOf(b).ReleaseDefaultMovementOverride(); });
  // These act also while the default movement is overridden ...
  t.Method("Goto", [](B& b, const Vector3Proxy& d) { BotOf(b).Goto(d.value(), true); }, {"destination"});
  t.Method("GotoDirect", [](B& b, const Vector3Proxy& d) { BotOf(b).GotoDirect(d.value(), true); }, {"destination"});
  t.Method("CancelPath", [](B& b) { BotOf(b).CancelPath(true); });
  t.Method("GotoAndEnterVehicle", [](B& b, VehicleProxy* v) {
    if (!v) throw std::runtime_error("argument 'vehicle' is nil");
    BotOf(b).GotoAndEnterVehicle(&v->target(), true);
  }, {"vehicle"});
  // ... this one does nothing then.
  t.Method("LeaveVehicle", [](B& b) { BotOf(b).LeaveVehicle(false); });
  t.Method("IsInFOV", [](B& b, const ActorProxy& target) {
    AiActorController& bot = BotOf(b);
    // Both proxies are resolved before the shortcut below, so a destroyed target throws even if
    // the bot ignores the field of view.
    Actor& other = ActorOf(target);
    // Either condition answers true without looking at any direction.
    if (bot.modifier.ignoreFovCheck || other.IsHighlighted()) return true;
    // Measured from position to position, whereas the point form below starts at the bot's centre.
    // The start point can shift the result for targets close by.
    return InFov(bot, bot.actor->Position(), other.Position());
  }, {"actor"});
  t.Method("IsInFOV", [](B& b, const Vector3Proxy& point) {
    AiActorController& bot = BotOf(b);
    // Pure geometry: neither ignoreFovCheck nor highlighting is looked at for a bare point.
    return InFov(bot, bot.actor->CenterPosition(), point.value());
  }, {"position"});
  // Only the point form has a row, so a nil argument is dealt with under the name "position".
  AddNilFallback<B>(lua, MemberKind::Method, "IsInFOV", {{"self", "position"}});
}

// Everything is read-only: the four positions are asked from the ladder at each read and so follow
// its current state.
void AddMembers(LuaTypeBuilder<LadderProxy>& t, const LuaState&) {
  using L = LadderProxy;
  AddObjectBasics(t, &LadderComponent);
  t.Property("height", [](const L& l) { return LadderOf(l).height; });
  t.Property("bottomPosition", [](const L& l) { return Vector3Proxy(LadderOf(l).GetBottomPosition()); });
  t.Property("topPosition", [](const L& l) { return Vector3Proxy(LadderOf(l).GetTopPosition()); });
  t.Property("bottomExitPosition", [](const L& l) { return Vector3Proxy(LadderOf(l).GetBottomExitPosition()); });
  t.Property("topExitPosition", [](const L& l) { return Vector3Proxy(LadderOf(l).GetTopExitPosition()); });
}

// Has to run on a Lua state before host code pushes these pointer types into it. Each converter
// wraps the pointer with New and pushes the shared proxy, so a function that returns a bare Actor*
// reaches the script as the same kind of value as one that returns an ActorProxy.
void InstallActorConverters(const LuaState& lua) {
  lua.SetHostConverter<Actor*>([](LuaStack& s, Actor* const& a) { LuaConvert<std::shared_ptr<ActorProxy>>::Push(s, ActorProxy::New(a)); });
  lua.SetHostConverter<AiActorController*>([](LuaStack& s, AiActorController* const& b) {
    LuaConvert<std::shared_ptr<BotProxy>>::Push(s, BotProxy::New(b));
  });
  lua.SetHostConverter<Ladder*>([](LuaStack& s, Ladder* const& l) { LuaConvert<std::shared_ptr<LadderProxy>>::Push(s, LadderProxy::New(l)); });
}

}  // namespace fp
