/*
 * Gives scripts their view of squads, orders, spawn and capture points, and the actor registry.
 * Script arguments arrive as proxies, are resolved to live host objects through Live, ActorOrNull
 * or PointOf, and results go back as proxies or lists of proxies. Squad, point and order members
 * act on one object, while the registry's members are static and work on the single ActorManager
 * instance. Where the script type depends on the object's class, PushPoint chooses it at push
 * time. InstallSquadConverters lets other host code hand over bare squad, point and order pointers
 * with the same results.
 */
#include "scripting/proxies/squad_members.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "engine/physics/physics.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "scripting/proxies/actor_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"

namespace fp {

namespace {

using lua_detail::MemberKind;
using ActorProxy = FP_PROXY("Actor");
using SquadProxy = FP_PROXY("Squad");
using SpawnPointProxy = FP_PROXY("SpawnPoint");
using CapturePointProxy = FP_PROXY("CapturePoint");
using LadderProxy = FP_PROXY("Ladder");
using VehicleProxy = FP_PROXY("Vehicle");
using TurretSpawnerProxy = FP_PROXY("TurretSpawner");
using VehicleSpawnerProxy = FP_PROXY("VehicleSpawner");
using RendererProxy = FP_PROXY("Renderer");
using V = Vector3Proxy;

// The registry's line-of-sight mask without vehicles: layers 0 and 23.
constexpr int CAN_SEE_RAY_NO_VEHICLE_MASK = 8388609;

// Resolves a proxy to its host object on every use. The cast yields null for an object of another
// class, and the check after it turns a missing object into a script error naming the proxy's
// type. The reference is meant for the current call and should not be stored.
template <class T, class P>
T& Live(const P& p) {
  T* t = dynamic_cast<T*>(p.TargetObject());
  if (proxy_detail::IsGone(t)) throw ProxyTargetDestroyed(P::INFO.scriptName.data());
  return *t;
}

Squad& SquadOf(const SquadProxy& p) { return Live<Squad>(p); }
SpawnPoint& PointOf(const SpawnPointProxy& p) { return Live<SpawnPoint>(p); }
CapturePoint& CaptureOf(const CapturePointProxy& p) { return Live<CapturePoint>(p); }

// Callers use the result without a null test, because a scene without a registry raises here.
ActorManager& Registry() {
  ActorManager* m = ActorManager::instance.get();
  if (!m) throw std::runtime_error("there is no actor registry in this scene");
  return *m;
}

// Per-team lists exist for teams 0 and 1 only.
int CheckTeam(int team) {
  // The value is returned so that the check can sit inside the argument of the call it guards; -1
  // or 2 raises before that call is made.
  if (team != 0 && team != 1) throw std::out_of_range("no team " + std::to_string(team));
  return team;
}

// Taking &*a gives a plain pointer from either a Ref or a raw pointer element, so one template
// serves both kinds of list. The order of the source list is kept.
template <class T>
std::vector<std::shared_ptr<ActorProxy>> Actors(const T& list) {
  std::vector<std::shared_ptr<ActorProxy>> out;
  for (const auto& a : list) out.push_back(ActorProxy::New(&*a));
  return out;
}

// Entries come out as "SpawnPoint" even when the object is a capture point. Scripts narrow one
// with isCapturePoint and capturePoint.
std::vector<std::shared_ptr<SpawnPointProxy>> Points(const std::vector<Ref<SpawnPoint>>& list) {
  std::vector<std::shared_ptr<SpawnPointProxy>> out;
  for (const Ref<SpawnPoint>& p : list) out.push_back(SpawnPointProxy::New(p.get()));
  return out;
}

// A point as its most specific script type: a capture point is a "CapturePoint".
void PushPoint(LuaStack& s, SpawnPoint* p) {
  // The derived class has to be tested first, since a capture point is also a SpawnPoint. A null p
  // fails the cast and takes the second branch.
  if (auto* c = dynamic_cast<CapturePoint*>(p)) LuaConvert<std::shared_ptr<CapturePointProxy>>::Push(s, CapturePointProxy::New(c));
  else LuaConvert<std::shared_ptr<SpawnPointProxy>>::Push(s, SpawnPointProxy::New(p));
}

// With anyOwner set, team is ignored, which is why the "capturePoints" property can pass -1.
// Without it a point must have exactly that owner. Null references and plain spawn points fail the
// cast and are left out.
std::vector<std::shared_ptr<CapturePointProxy>> CapturePoints(int team, bool anyOwner) {
  std::vector<std::shared_ptr<CapturePointProxy>> out;
  for (const Ref<SpawnPoint>& p : Registry().spawnPoints)
    if (auto* c = dynamic_cast<CapturePoint*>(p.get()))
      if (anyOwner || c->owner == team) out.push_back(CapturePointProxy::New(c));
  return out;
}

// Traces a line between the two centres at the moment of the call, and sight is clear when the
// line hits nothing on the masked layers. A dead actor on either end gives false without a trace.
bool SameTeamSight(const Actor& a, const Actor& b) {
  if (a.dead || b.dead) return false;
  RaycastHit hit;
  const Vector3 from = a.CenterPosition(), to = b.CenterPosition();
  return !Physics::Linecast(from, to, hit, CAN_SEE_RAY_NO_VEHICLE_MASK);
}

// An exception from the manager's lookup is answered as "not seen", so the script gets a boolean
// instead of an error.
bool CanSeePlayer(const Actor* a) {
  try {
    return ActorManager::ActorCanSeePlayer(a);
  } catch (const std::exception&) {
    return false;
  }
}

// Entries keep their positions: a nil in the script's list becomes a null pointer, which callers
// have to test for.
std::vector<Actor*> ActorList(const std::vector<std::shared_ptr<ActorProxy>>& proxies) {
  std::vector<Actor*> out;
  for (const auto& p : proxies) out.push_back(p ? ActorOrNull(p.get()) : nullptr);
  return out;
}

// Every point member, on a spawn point and a capture point alike.
template <class P>
void AddPointMembers(LuaTypeBuilder<P>& t) {
  // Resolving to the base class lets the same member code serve both proxy types. Each lambda
  // below captures this resolver and runs it again when the script uses the member.
  auto of = [](const P& p) -> SpawnPoint& { return Live<SpawnPoint>(p); };
  t.Property("gameObject", [of](const P& p) { return GameObjectProxy::New(of(p).gameObject()); });
  t.Property("transform", [of](const P& p) { return TransformProxy::New(of(p).transform()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  t.Property("owner", [of](const P& p) { return of(p).owner; });
  t.Property("defaultOwner", [of](const P& p) { return static_cast<int>(of(p).defaultOwner); });
  t.Property("name", [of](const P& p) { return of(p).shortName; });
  t.Property("neighours", [of](const P& p) { return Points(of(p).allNeighbors); });
  t.Property("neighoursIncoming", [of](const P& p) { return Points(of(p).incomingNeighbors); });
  t.Property("neighoursOutgoing", [of](const P& p) { return Points(of(p).outgoingNeighbors); });
  t.Property("spawnPosition", [of](const P& p) { return V(of(p).GetSpawnPosition()); });
  t.Property("turretSpawners", [of](const P& p) {
    std::vector<std::shared_ptr<TurretSpawnerProxy>> out;
    for (const auto& s : of(p).turretSpawners) out.push_back(TurretSpawnerProxy::New(s.get()));
    return out;
  });
  t.Property("vehicleSpawners", [of](const P& p) {
    std::vector<std::shared_ptr<VehicleSpawnerProxy>> out;
    for (const auto& s : of(p).vehicleSpawners) out.push_back(VehicleSpawnerProxy::New(s.get()));
    return out;
  });
  // Lets a script test a point before reading capturePoint, which raises on a plain spawn point
  // instead of answering nil.
  t.Property("isCapturePoint", [of](const P& p) { return dynamic_cast<CapturePoint*>(&of(p)) != nullptr; });
  t.Property("capturePoint", [of](const P& p) {
    auto* c = dynamic_cast<CapturePoint*>(&of(p));
    if (!c) throw std::runtime_error("not a CapturePoint");
    return CapturePointProxy::New(c);
  });
}

}  // namespace

// The cache is keyed by the order's address, so asking twice for one order gives the same proxy
// while it is cached. The new proxy must be added to the cache, because the Order* converter looks
// there first.
std::shared_ptr<OrderProxy> OrderProxy::New(const OrderPtr& o) {
  if (!o) return nullptr;
  if (auto found = ObjectCache::GetAs<OrderProxy>(o.get())) return found;
  auto proxy = std::make_shared<OrderProxy>(o);
  ObjectCache::Add(typeid(OrderProxy), o.get(), proxy);
  return proxy;
}

void AddMembers(LuaTypeBuilder<SquadProxy>& t, const LuaState&) {
  using S = SquadProxy;
  t.Method("ToString", [](const S& s) { return s.ToString(); });
  AddIdentityMembers(t);
  // Assigning goes through ActorOrNull, and a null result clears the target.
  t.Property("attackTarget", [](const S& s) { return ActorProxy::New(SquadOf(s).attackTarget.get()); },
             [](S& s, ActorProxy* a) { SquadOf(s).attackTarget = ActorOrNull(a); });
  t.Property("leader", [](const S& s) {
    // A squad may have no leader, so the controller is tested before its actor is read.
    ActorController* l = SquadOf(s).Leader();
    return ActorProxy::New(l ? l->actor.get() : nullptr);
  });
  t.Property("hasPlayerLeader", [](const S& s) { return SquadOf(s).HasPlayerLeader(); });
  t.Property("members", [](const S& s) {
    std::vector<std::shared_ptr<ActorProxy>> out;
    // A member reference that is empty still takes a place in the list, as a null proxy.
    for (const Ref<ActorController>& c : SquadOf(s).members) out.push_back(ActorProxy::New(c ? c->actor.get() : nullptr));
    return out;
  });
  t.Property("order", [](const S& s) { return OrderProxy::New(SquadOf(s).order); });
  // Returned as a bare pointer, which leaves the choice of script type to the conversion of
  // Vehicle*.
  t.Property("squadVehicle", [](const S& s) { return SquadOf(s).squadVehicle.get(); });
  // The player's controller ignores a change of squad: the player is never moved this way.
  t.Method("AddMember", [](S& s, ActorProxy* a) {
    Actor* actor = ActorOrNull(a);
    if (!actor) throw std::runtime_error("argument 'actor' is nil");
    Squad& squad = SquadOf(s);
    ActorController* c = actor->controller.get();
    // An actor without a controller, or one already in this squad, makes the call a quiet no-op.
    if (!c || c->GetSquad() == &squad) return;
    if (dynamic_cast<AiActorController*>(c)) c->ChangeToSquad(&squad);
  }, {"actor"});
  // An actor of another squad is left alone.
  t.Method("RemoveMember", [](S& s, ActorProxy* a) {
    Actor* actor = ActorOrNull(a);
    if (!actor) throw std::runtime_error("argument 'actor' is nil");
    Squad& squad = SquadOf(s);
    ActorController* c = actor->controller.get();
    if (c && c->GetSquad() == &squad) squad.DropMember(c);
  }, {"actor"});
  // Nil passes a null order on to the squad. Otherwise the squad receives the same shared order
  // that the script holds, so later changes through the script's proxy reach it.
  t.Method("AssignOrder", [](S& s, OrderProxy* o) { SquadOf(s).AssignOrder(o ? o->shared() : nullptr); }, {"order"});
  t.Method("SetFormation", [](S& s, int type) {
    // Formation numbers 0 to 7 are accepted. The check stands before the cast, so 8 or -1 raises
    // and the squad keeps its formation.
    if (type < 0 || type > 7) throw std::out_of_range("no formation " + std::to_string(type));
    SquadOf(s).SetFormation(static_cast<Squad::FormationType>(type));
  }, {"type"});
  t.Method("SetFormationSize", [](S& s, float side, float depth) { SquadOf(s).SetFormationSize(side, depth); }, {"side", "depth"});
  t.Method("SetRandomFormation", [](S& s) { SquadOf(s).SetRandomFormation(); });
  t.Method("SetCustomFormation", [](S& s, const std::vector<Vector2Proxy>& offsets) {
    // Offsets are unwrapped in the script's order, so the first offset becomes the first slot.
    std::vector<Vector2> slots;
    for (const Vector2Proxy& o : offsets) slots.push_back(o.value());
    SquadOf(s).SetCustomFormation(std::move(slots));
  }, {"offsets"});
  // The last `count` members form a new squad; none below 1, an error beyond the squad's size.
  t.Method("SplitSquad", [](S& s, int count) {
    Squad& squad = SquadOf(s);
    // The low bound is tested first, so 0 or -2 gives nil rather than an error. For a squad of
    // five, 5 is accepted and 6 raises. The empty pointer is written with its full type because
    // both returns of the lambda must deduce the same type.
    if (count < 1) return std::shared_ptr<SquadProxy>();
    if (count > squad.MemberCount())
      throw std::out_of_range("cannot split " + std::to_string(count) + " of " + std::to_string(squad.MemberCount()) + " members");
    return SquadProxy::New(squad.KickMembersFromSquad(count));
  }, {"count"});
  // Only members of this squad move to the new one; others are left where they are.
  t.Method("SplitSquad", [](S& s, const std::vector<std::shared_ptr<ActorProxy>>& actors) {
    Squad& squad = SquadOf(s);
    std::vector<ActorController*> moving;
    for (Actor* a : ActorList(actors)) {
      ActorController* c = a ? a->controller.get() : nullptr;
      // The search keeps a controller from being listed twice: passing a, a, b moves two members.
      // Null actors, actors without a controller and members of other squads are passed over.
      if (c && c->GetSquad() == &squad && std::find(moving.begin(), moving.end(), c) == moving.end()) moving.push_back(c);
    }
    // When nobody qualifies the script gets nil and the squad is not split.
    if (moving.empty()) return std::shared_ptr<SquadProxy>();
    return SquadProxy::New(squad.SplitSquad(moving));
  }, {"actors"});
  // The player's actor is left out; the others leave their squads for the new one.
  t.Static("Create", [](const std::vector<std::shared_ptr<ActorProxy>>& actors) {
    // The instance is read directly rather than through Registry(), so a missing registry does not
    // raise here; it merely leaves no player to compare with.
    ActorManager* m = ActorManager::instance.get();
    const Actor* player = m ? m->player.get() : nullptr;
    std::vector<ActorController*> controllers;
    for (Actor* a : ActorList(actors)) {
      if (!a || a == player) continue;
      // An actor whose controller is not an AiActorController is skipped, as are nil entries.
      auto* bot = dynamic_cast<AiActorController*>(a->controller.get());
      if (!bot) continue;
      // Each bot is detached before Squad::Create receives the list, so the new squad is made from
      // bots that have already been told to leave their old ones.
      bot->ChangeToSquad(nullptr);
      controllers.push_back(bot);
    }
    // Reached with an empty list only if no bot qualified, so no one has left a squad when this
    // raises.
    if (controllers.empty()) throw std::runtime_error("a squad needs at least one bot");
    return SquadProxy::New(Squad::Create(controllers));
  }, {"actors"});
}

void AddMembers(LuaTypeBuilder<OrderProxy>& t, const LuaState& lua) {
  using O = OrderProxy;
  t.Method("ToString", [](const O& o) { return o.ToString(); });
  AddIdentityMembers(t);
  // Scripts may write the base value, while "priority" below is what GetPriority() returns and has
  // no setter.
  t.Property("basePriority", [](const O& o) { return o.order().basePriority; }, [](O& o, int v) { o.order().basePriority = v; });
  t.Property("priority", [](const O& o) { return o.order().GetPriority(); });
  t.Property("hasOverrideTargetPosition", [](const O& o) { return o.order().hasOverrideTargetPosition; });
  t.Property("isIssuedByPlayer", [](const O& o) { return o.order().isIssuedByPlayer; });
  // Both points are returned as SpawnPoint pointers, whose converter goes through PushPoint, so a
  // capture point arrives as "CapturePoint".
  t.Property("sourcePoint", [](const O& o) { return o.order().source.get(); });
  t.Property("targetPoint", [](const O& o) { return o.order().target.get(); });
  t.Property("type", [](const O& o) { return static_cast<int>(o.order().type); });
  // Returns the stored position whether or not an override is set; hasOverrideTargetPosition tells
  // a script if it applies.
  t.Method("GetOverrideTargetPosition", [](const O& o) { return V(o.order().overrideTargetPosition); });
  t.Method("SetOverrideTargetPosition", [](O& o, const V& p) { o.order().SetOverrideTargetPosition(p.value()); }, {"position"});
  t.Method("DropOverrideTargetPosition", [](O& o) { o.order().DropOverrideTargetPosition(); });
  // Shared by both Create overloads. The type must lie from 0 up to but not including TYPE_COUNT.
  // A nil source or target becomes a null point, whereas a proxy whose point has been destroyed
  // raises through PointOf.
  auto make = [](int type, SpawnPointProxy* source, SpawnPointProxy* target) {
    if (type < 0 || type >= Order::TYPE_COUNT) throw std::out_of_range("no order type " + std::to_string(type));
    return std::make_shared<Order>(static_cast<Order::OrderType>(type), source ? &PointOf(*source) : nullptr,
                                   target ? &PointOf(*target) : nullptr, true);
  };
  // Not entered into the order manager's tables: the order acts once a squad holds it.
  t.Static("Create", [make](int type, SpawnPointProxy* source, SpawnPointProxy* target) { return OrderProxy::New(make(type, source, target)); },
           {"type", "source", "target"});
  t.Static("Create", [make](int type, SpawnPointProxy* source, SpawnPointProxy* target, const V& position) {
    // The range check and point lookup in make come first, so a bad argument raises before a
    // position is set.
    OrderPtr o = make(type, source, target);
    o->SetOverrideTargetPosition(position.value());
    return OrderProxy::New(o);
  }, {"type", "source", "target", "overridePosition"});
  AddNilFallback<O>(lua, MemberKind::Static, "Create", {{"", "", "", "overridePosition"}});
  t.Static("CreateMoveOrder", [](const V& position) {
    // A move order has neither source nor target point, so the override position set next is what
    // gives it a destination.
    auto o = std::make_shared<Order>(Order::OrderType::Move, nullptr, nullptr, true);
    o->SetOverrideTargetPosition(position.value());
    return OrderProxy::New(o);
  }, {"targetPosition"});
}

void AddMembers(LuaTypeBuilder<SpawnPointProxy>& t, const LuaState&) { AddPointMembers(t); }

void AddMembers(LuaTypeBuilder<CapturePointProxy>& t, const LuaState&) {
  using C = CapturePointProxy;
  // The shared point members go in first, so a script can use a capture point wherever it reads
  // those of a spawn point; the members below exist on capture points alone.
  AddPointMembers(t);
  t.Property("captureRange", [](const C& c) { return CaptureOf(c).captureRange; }, [](C& c, float v) { CaptureOf(c).captureRange = v; });
  t.Property("captureFloor", [](const C& c) { return CaptureOf(c).captureFloor; }, [](C& c, float v) { CaptureOf(c).captureFloor = v; });
  t.Property("captureCeiling", [](const C& c) { return CaptureOf(c).captureCeiling; },
             [](C& c, float v) { CaptureOf(c).captureCeiling = v; });
  t.Property("captureRate", [](const C& c) { return CaptureOf(c).captureRate; }, [](C& c, float v) { CaptureOf(c).captureRate = v; });
  t.Property("flagRenderer", [](const C& c) { return RendererProxy::New(CaptureOf(c).flagRenderer.get()); });
}

// Members that go through Registry() raise when the scene has no registry. Those that call
// ActorManager's static functions leave that case to the manager. CheckTeam guards the calls that
// need team 0 or 1.
void AddMembers(LuaTypeBuilder<FP_PROXY("ActorManager")>& t, const LuaState& lua) {
  t.StaticProperty("actors", [] { return Actors(Registry().actors); });
  t.StaticProperty("player", [] { return ActorProxy::New(Registry().player.get()); });
  t.StaticProperty("spawnPoints", [] { return Points(Registry().spawnPoints); });
  t.StaticProperty("capturePoints", [] { return CapturePoints(-1, true); });
  t.StaticProperty("vehicles", [] {
    std::vector<Vehicle*> out;
    // The references are unpacked into bare pointers, so each vehicle gets its script type during
    // conversion.
    for (const Ref<Vehicle>& v : Registry().vehicles) out.push_back(v.get());
    return out;
  });
  t.StaticProperty("ladders", [] {
    std::vector<std::shared_ptr<LadderProxy>> out;
    for (const Ref<Ladder>& l : Registry().ladders) out.push_back(LadderProxy::New(l.get()));
    return out;
  });
  t.Static("GetActorsOnTeam", [](int team) { return Actors(ActorManager::ActorsOnTeam(CheckTeam(team))); }, {"team"});
  t.Static("GetAliveActorsOnTeam", [](int team) { return Actors(ActorManager::AliveActorsOnTeam(CheckTeam(team))); }, {"team"});
  t.Static("GetSquadsOnTeam", [](int team) {
    std::vector<std::shared_ptr<SquadProxy>> out;
    for (const Ref<Squad>& s : ActorManager::GetSquadsOnTeam(CheckTeam(team))) out.push_back(SquadProxy::New(s.get()));
    return out;
  }, {"team"});
  t.Static("GetSpawnPointsOwnedByTeam", [](int team) {
    std::vector<Ref<SpawnPoint>> owned;
    // The owner is compared directly, without CheckTeam, so a number that no point has as its
    // owner gives an empty list instead of an error. Empty references are skipped.
    for (const Ref<SpawnPoint>& p : Registry().spawnPoints)
      if (p && p->owner == team) owned.push_back(p);
    return Points(owned);
  }, {"team"});
  t.Static("GetCapturePointsOwnedByTeam", [](int team) { return CapturePoints(team, false); }, {"team"});
  // Team 0's count for 0, team 1's for any other value.
  t.Static("GetNumberOfBotsInTeam", [](int team) { return Registry().GetNumberOfBotsInTeam(team == 0 ? 0 : 1); }, {"team"});
  t.Static("IsTeamDead", [](int team) { return ActorManager::AllActorsOnTeamAreDead(CheckTeam(team)); }, {"team"});
  t.Static("TeamHasAnySpawnPoint", [](int team) { return ActorManager::TeamHasAnySpawnPoint(team); }, {"team"});
  t.Static("ActorCanSeePlayer", [](ActorProxy* a) { return CanSeePlayer(ActorOrNull(a)); }, {"actor"});
  t.Static("ActorDistanceToPlayer", [](ActorProxy* a) { return ActorManager::ActorDistanceToPlayer(ActorOrNull(a)); }, {"actor"});
  t.Static("ActorsCanSeeEachOther", [](ActorProxy* pa, ActorProxy* pb) {
    Actor* a = ActorOrNull(pa);
    Actor* b = ActorOrNull(pb);
    // When both are nil the message names 'a', since it is tested first.
    if (!a || !b) throw std::runtime_error(!a ? "argument 'a' is nil" : "argument 'b' is nil");
    // Two bots of one team get a fresh line trace, two of different teams get the manager's
    // answer, and an exception from it counts as false.
    if (a->aiControlled && b->aiControlled) {
      if (a->team == b->team) return SameTeamSight(*a, *b);
      try {
        return ActorManager::ActorsCanSeeEachOther(a, b);
      } catch (const std::exception&) {
        return false;
      }
    }
    // At least one actor is not AI controlled here and stands for the player, so the question
    // becomes whether the other one sees the player. If a is the bot it is asked, otherwise b.
    return CanSeePlayer(a->aiControlled ? a : b);
  }, {"a", "b"});
  // The cached distance across teams (-1 for a pair the tables do not hold), the straight one within a team.
  t.Static("ActorsDistance", [](ActorProxy* pa, ActorProxy* pb) {
    Actor* a = ActorOrNull(pa);
    Actor* b = ActorOrNull(pb);
    if (!a || !b) throw std::runtime_error(!a ? "argument 'a' is nil" : "argument 'b' is nil");
    // Team mates at (0, 0, 0) and (3, 0, 4) give 5, measured from their positions at the time of
    // the call.
    if (a->team == b->team) return Vector3::Distance(a->Position(), b->Position());
    try {
      return ActorManager::ActorsDistance(a, b);
    } catch (const std::exception&) {
      return -1.0f;
    }
  }, {"a", "b"});
  t.Static("ActorsInRange", [](const V& point, float range) { return Actors(ActorManager::ActorsInRange(point.value(), range)); },
           {"point", "range"});
  t.Static("AliveActorsInRange", [](const V& point, float range) {
    return Actors(ActorManager::AliveActorsInRange(point.value(), range));
  }, {"point", "range"});
  // A new bot, registered but dead until a script or the game mode spawns it.
  t.Static("CreateAIActor", [](int team) { return ActorProxy::New(Registry().CreateAIActor(CheckTeam(team))); }, {"team"});
  t.Static("SetTeamSkin", [](int team, const ActorSkinProxy* skin) {
    // Nil passes a null skin. Otherwise the manager is given the shared record itself, not a copy
    // made here.
    ActorManager::SetGlobalTeamSkin(CheckTeam(team), skin ? skin->shared() : nullptr);
  }, {"team", "skin"});
  t.Static("PlayerTakeOverBot", [](ActorProxy* bot) { ActorManager::PlayerTakeOverBot(ActorOrNull(bot)); }, {"bot"});
  // Registered as a raw stack function because the result's script type depends on the point
  // found. The function pushes the value itself and returns 1, the number of results. A level
  // without points raises here, while the three lookups below answer nil.
  AddRawMember<FP_PROXY("ActorManager")>(lua, MemberKind::Static, "RandomSpawnPoint", [](LuaStack& s) {
    SpawnPoint* p = ActorManager::RandomSpawnPoint();
    if (!p) throw std::runtime_error("the level has no spawn points");
    PushPoint(s, p);
    return 1;
  });
  // The names and the branches on which share one numbering, so a new entry needs the same
  // position in both.
  for (int which = 0; which < 3; ++which) {
    static const char* const names[] = {"RandomSpawnPointForTeam", "RandomFrontlineSpawnPointForTeam", "RandomEnemySpawnPoint"};
    // The loop variable is captured by value, so each registered function keeps its own number
    // after the loop has moved on.
    AddRawMember<FP_PROXY("ActorManager")>(lua, MemberKind::Static, names[which], [which](LuaStack& s) {
      // Argument 1 is read as a number and truncated to an integer, so 1.9 means team 1.
      const int team = static_cast<int>(s.CheckNumber(1));
      SpawnPoint* p = which == 0   ? ActorManager::RandomSpawnPointForTeam(team)
                      : which == 1 ? ActorManager::RandomFrontlineSpawnPointForTeam(team)
                                   : ActorManager::RandomEnemySpawnPoint(team);
      // Stack room is reserved before either branch pushes its one value, the point or nil.
      s.Reserve(1);
      if (p) PushPoint(s, p);
      else s.PushNil();
      return 1;
    });
  }
}

// Converters are keyed by the static pointer type, so CapturePoint* needs its own entry beside
// SpawnPoint*, although PushPoint would recognise the object.
void InstallSquadConverters(const LuaState& lua) {
  lua.SetHostConverter<Squad*>([](LuaStack& s, Squad* const& q) { LuaConvert<std::shared_ptr<SquadProxy>>::Push(s, SquadProxy::New(q)); });
  lua.SetHostConverter<SpawnPoint*>([](LuaStack& s, SpawnPoint* const& p) { PushPoint(s, p); });
  lua.SetHostConverter<CapturePoint*>([](LuaStack& s, CapturePoint* const& c) {
    LuaConvert<std::shared_ptr<CapturePointProxy>>::Push(s, CapturePointProxy::New(c));
  });
  // An order handed over by address (a game event's argument): the shared order a squad holds.
  lua.SetHostConverter<Order*>([](LuaStack& s, Order* const& o) {
    // A bare address cannot share ownership, and wrapping it in a new shared_ptr would delete the
    // order twice. A cached proxy is therefore used if there is one; failing that, the squads of
    // both lists are searched for the shared pointer with this address. An order found in neither
    // place reaches the script as a null proxy.
    std::shared_ptr<OrderProxy> proxy = o ? ObjectCache::GetAs<OrderProxy>(o) : nullptr;
    if (!proxy && o)
      if (ActorManager* m = ActorManager::instance.get())
        for (const auto& team : m->squads)
          for (const Ref<Squad>& q : team)
            if (q && q->order.get() == o) proxy = OrderProxy::New(q->order);
    LuaConvert<std::shared_ptr<OrderProxy>>::Push(s, proxy);
  });
  // This form already carries ownership, so no search is needed.
  lua.SetHostConverter<OrderPtr>([](LuaStack& s, const OrderPtr& o) { LuaConvert<std::shared_ptr<OrderProxy>>::Push(s, OrderProxy::New(o)); });
}

}  // namespace fp
