/*
 * Builds the script-visible members of five hook record types and installs the converters that put
 * such a record on the Lua stack as its proxy. A property here is a small getter lambda, mostly
 * paired with a setter, and both reach the record through target(), so a write lands in the shared
 * record at once. Fields that hold game objects are set from a raw Lua value, which UnwrapAs turns
 * back into a host pointer or null. Records reach scripts through ConvertRecord, which wraps the
 * shared pointer in a new SgmProxy over the same record.
 */
#include "scripting/proxies/sgm_proxies.h"

#include <vector>

#include "actors/actor.h"
#include "modes/capture_point.h"
#include "scripting/proxies/proxy_classes.h"

namespace fp {

namespace {
// The host object a script value stands for, when it is a proxy of T's script type (nil: none).
template <class P, class T>
T* UnwrapAs(const LuaValue& v) {
  // The type test comes before As, so nil or a value of another script type gives null here and
  // never reaches the conversion.
  if (v.IsNil() || !v.Is<std::shared_ptr<P>>()) return nullptr;
  std::shared_ptr<P> p = v.As<std::shared_ptr<P>>();
  if (!p) return nullptr;
  std::any value = p->GetValue();
  // A pointer any_cast matches the exact stored type and returns null on a mismatch instead of
  // throwing. A proxy that stores T* is answered here; one that stores Object* falls to the next
  // line, where dynamic_cast gives null for an object of another class.
  if (auto* t = std::any_cast<T*>(&value)) return *t;
  if (auto* o = std::any_cast<Object*>(&value)) return dynamic_cast<T*>(*o);
  return nullptr;
}

using ActorProxyClass = FP_PROXY("Actor");
using CapturePointProxyClass = FP_PROXY("CapturePoint");
}  // namespace

// The class template only declares AddMembers, so a new record type needs its own specialization
// like these before it links.
template <>
void SgmProxy<SgmModifyRulesArgs>::AddMembers(LuaTypeBuilder<SgmProxy>& t) {
  using P = SgmProxy;
  t.Property("balance", [](const P& p) { return p.target().balance; }, [](P& p, float v) { p.target().balance = v; });
  t.Property("nightMode", [](const P& p) { return p.target().nightMode; }, [](P& p, bool v) { p.target().nightMode = v; });
  t.Property("noTurrets", [](const P& p) { return p.target().noTurrets; }, [](P& p, bool v) { p.target().noTurrets = v; });
  t.Property("noVehicles", [](const P& p) { return p.target().noVehicles; }, [](P& p, bool v) { p.target().noVehicles = v; });
  t.Property("playerTeam", [](const P& p) { return p.target().playerTeam; }, [](P& p, int v) { p.target().playerTeam = v; });
  t.Property("spawnDeadActors", [](const P& p) { return p.target().spawnDeadActors; },
             [](P& p, bool v) { p.target().spawnDeadActors = v; });
  // Registered with a getter alone, unlike the other fields of this record.
  t.Property("difficulty", [](const P& p) { return p.target().difficulty; });
}

template <>
void SgmProxy<SgmActorDiedArgs>::AddMembers(LuaTypeBuilder<SgmProxy>& t) {
  using P = SgmProxy;
  // The getter returns the bare pointer and leaves its script type to the conversion. The setter
  // accepts whatever the script assigns: nil, or a value that is not an actor, clears the
  // reference.
  t.Property("actor", [](const P& p) { return p.target().actor.get(); },
             [](P& p, const LuaValue& v) { p.target().actor = UnwrapAs<ActorProxyClass, Actor>(v); });
  t.Property("position", [](const P& p) { return Vector3Proxy(p.target().position); },
             [](P& p, const Vector3Proxy& v) { p.target().position = v.value(); });
  t.Property("silentKill", [](const P& p) { return p.target().silentKill; }, [](P& p, bool v) { p.target().silentKill = v; });
}

template <>
void SgmProxy<SgmPointCapturedArgs>::AddMembers(LuaTypeBuilder<SgmProxy>& t) {
  using P = SgmProxy;
  t.Property("capturePoint", [](const P& p) { return p.target().capturePoint.get(); },
             [](P& p, const LuaValue& v) { p.target().capturePoint = UnwrapAs<CapturePointProxyClass, CapturePoint>(v); });
  t.Property("initialOwner", [](const P& p) { return p.target().initialOwner; },
             [](P& p, bool v) { p.target().initialOwner = v; });
  t.Property("newOwner", [](const P& p) { return p.target().newOwner; }, [](P& p, int v) { p.target().newOwner = v; });
  t.Property("oldOwner", [](const P& p) { return p.target().oldOwner; }, [](P& p, int v) { p.target().oldOwner = v; });
}

template <>
void SgmProxy<SgmLoadoutAcceptedArgs>::AddMembers(LuaTypeBuilder<SgmProxy>& t) {
  using P = SgmProxy;
  t.Property("firstTime", [](const P& p) { return p.target().firstTime; }, [](P& p, bool v) { p.target().firstTime = v; });
}

template <>
void SgmProxy<SgmSpawnActorsArgs>::AddMembers(LuaTypeBuilder<SgmProxy>& t) {
  using P = SgmProxy;
  t.Property(
      "actorsToSpawn",
      [](const P& p) {
        // The script receives a list built for this read, so changing that list leaves the record
        // as it was; a script has to assign a list back to change who spawns.
        std::vector<Actor*> list;
        for (const Ref<Actor>& a : p.target().actorsToSpawn) list.push_back(a.get());
        return list;
      },
      [](P& p, const std::vector<LuaValue>& list) {
        // Assignment replaces the old list. Entries that do not unwrap to an actor are dropped, so
        // an actor, a number and another actor leave two entries.
        p.target().actorsToSpawn.clear();
        for (const LuaValue& v : list)
          if (Actor* a = UnwrapAs<ActorProxyClass, Actor>(v)) p.target().actorsToSpawn.emplace_back(a);
      });
  t.Property("team", [](const P& p) { return p.target().team; }, [](P& p, int v) { p.target().team = v; });
}

namespace {
template <class R>
void ConvertRecord(const LuaState& lua) {
  // The converter is keyed by the exact type std::shared_ptr<R>, hence one registration per record
  // type. An empty pointer becomes a null proxy, because New tests it.
  lua.SetHostConverter<std::shared_ptr<R>>([](LuaStack& s, const std::shared_ptr<R>& r) {
    LuaConvert<std::shared_ptr<SgmProxy<R>>>::Push(s, SgmProxy<R>::New(r));
  });
}
}  // namespace

void InstallSgmConverters(const LuaState& lua) {
  ConvertRecord<SgmModifyRulesArgs>(lua);
  ConvertRecord<SgmActorDiedArgs>(lua);
  ConvertRecord<SgmPointCapturedArgs>(lua);
  ConvertRecord<SgmLoadoutAcceptedArgs>(lua);
  ConvertRecord<SgmSpawnActorsArgs>(lua);
}

}  // namespace fp
