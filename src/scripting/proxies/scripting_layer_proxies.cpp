/*
 * Binds script events, scripted behaviours, the current event, debug drawing and timed waits to
 * the script types that Lua code sees. The AddMembers functions register lambdas on a type
 * builder; most of those on object proxies go through target(), which turns access to a destroyed
 * object into a script error. The New functions look in an object cache first, so one engine
 * object keeps one proxy, and the identity comparisons used for equality depend on that.
 * InstallScriptingLayerConverters covers the other direction, wrapping host pointers and wait
 * values as they cross into Lua.
 */
#include "scripting/proxies/scripting_layer_proxies.h"

#include "actors/actor.h"
#include "ai/squad.h"
#include "engine/object/game_object.h"
#include "modes/capture_point.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "scripting/proxies/proxy_classes.h"
#include "core/game_manager.h"
#include "scripting/ingame_debug_gizmos.h"
#include "core/script_event.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/value_monitor.h"
#include "scripting/vornscript_events.h"
#include "weapons/projectile.h"

namespace fp {

// Takes the event's life token next to the raw pointer, because the pointer alone cannot tell
// whether the event still exists. The target is dereferenced here, so it must not be null; New
// filters that case out.
ScriptEventProxy::ScriptEventProxy(ScriptEventBase* target) : _value(target), alive_(target->lifeToken()) {}

ScriptEventBase& ScriptEventProxy::target() const {
  // The token has to be tested before _value is touched, since the pointer dangles once the event
  // is gone.
  if (alive_.expired()) throw ProxyTargetDestroyed("ScriptEvent");
  return *_value;
}

std::shared_ptr<ScriptEventProxy> ScriptEventProxy::New(ScriptEventBase* target) {
  if (!target) return nullptr;
  // A cached proxy of an event that went (another event now at its address) is not reused.
  if (auto found = ObjectCache::GetAs<ScriptEventProxy>(target); found && !found->alive_.expired()) return found;
  // Reached on the first request for this address or when the cached proxy's token has expired.
  // The new proxy takes its token from the event that lives there now.
  auto proxy = std::make_shared<ScriptEventProxy>(target);
  ObjectCache::Add(typeid(ScriptEventProxy), target, proxy);
  return proxy;
}

// Tests the token instead of calling target(), so printing a dead event from a script gives "null"
// and does not raise an error.
std::string ScriptEventProxy::ToString() const { return alive_.expired() ? std::string("null") : _value->name(); }

void ScriptEventProxy::AddMembers(LuaTypeBuilder<ScriptEventProxy>& t) {
  using P = ScriptEventProxy;
  t.Method("AddListener", [](P& p, const LuaValue& self, const std::string& method) { p.target().AddListener(self, method); },
           {"self", "methodName"});
  // Same script name as the method above, with a fourth argument: the data given here is what the
  // listener can later read as CurrentEvent-style listenerData.
  t.Method(
      "AddListener",
      [](P& p, const LuaValue& self, const std::string& method, const LuaValue& data) {
        p.target().AddListener(self, method, data);
      },
      {"self", "methodName", "data"});
  t.Method("RemoveListener", [](P& p, const LuaValue& self, const std::string& method) { p.target().RemoveListener(self, method); },
           {"self", "methodName"});
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  // One proxy per event through the cache: equality is the proxy's identity.
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

std::shared_ptr<VornscriptEventsProxy> VornscriptEventsProxy::New(VornscriptEvents* target) {
  if (!target) return nullptr;
  if (auto found = ObjectCache::GetAs<VornscriptEventsProxy>(target)) return found;
  auto proxy = std::make_shared<VornscriptEventsProxy>(target);
  ObjectCache::Add(typeid(VornscriptEventsProxy), target, proxy);
  return proxy;
}

void VornscriptEventsProxy::AddMembers(LuaTypeBuilder<VornscriptEventsProxy>& t) {
  using P = VornscriptEventsProxy;
// The member name serves as both the C++ field and the script property, so renaming a field also
// renames what scripts use. The address of the event inside the events object is the cache key, so
// reading onActorDied twice gives the same proxy and listeners are added to the same event. No
// setter is passed, so scripts cannot replace an event.
#define FP_GAME_EVENT(member) \
  t.Property(#member, [](const P& p) { return ScriptEventProxy::New(&p._value->member); });
  FP_GAME_EVENT(onActorDied)
  FP_GAME_EVENT(onActorSpawn)
  FP_GAME_EVENT(onActorCreated)
  FP_GAME_EVENT(onActorSelectedLoadout)
  FP_GAME_EVENT(onCapturePointNeutralized)
  FP_GAME_EVENT(onCapturePointCaptured)
  FP_GAME_EVENT(onSquadCreated)
  FP_GAME_EVENT(onSquadRequestNewOrder)
  FP_GAME_EVENT(onSquadAssignedNewOrder)
  FP_GAME_EVENT(onProjectileSpawned)
  FP_GAME_EVENT(onMatchEnd)
  FP_GAME_EVENT(onExplosion)
  FP_GAME_EVENT(onVehicleSpawn)
  FP_GAME_EVENT(onTurretActivated)
#undef FP_GAME_EVENT
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

ScriptedBehaviourProxy::ScriptedBehaviourProxy(ScriptedBehaviour* target) : _value(target) {}

std::shared_ptr<ScriptedBehaviourProxy> ScriptedBehaviourProxy::New(ScriptedBehaviour* target) {
  return proxy_detail::NewCached<ScriptedBehaviourProxy>(target);
}

// An object of another kind makes the cast yield null, which then takes the same path as a null
// behaviour.
std::shared_ptr<ScriptedBehaviourProxy> ScriptedBehaviourProxy::New(Object* target) {
  return New(dynamic_cast<ScriptedBehaviour*>(target));
}

std::any ScriptedBehaviourProxy::GetValue() const { return _value.get(); }
Object* ScriptedBehaviourProxy::TargetObject() const { return _value.get(); }

ScriptedBehaviour& ScriptedBehaviourProxy::target() const {
  ScriptedBehaviour* b = _value.get();
  if (proxy_detail::IsGone(b)) throw ProxyTargetDestroyed("ScriptedBehaviour");
  return *b;
}

std::string ScriptedBehaviourProxy::ToString() const { return _value ? _value->name() : std::string("null"); }

void ScriptedBehaviourProxy::AddMembers(LuaTypeBuilder<ScriptedBehaviourProxy>& t) {
  using P = ScriptedBehaviourProxy;
  t.Property("self", [](const P& p) { return p.target().GetSelf(); });
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().transform()); });
  // The mutator whose template made the behaviour, nil for any other behaviour.
  t.Property("mutator", [](const P& p) { return MutatorEntryProxy::New(p.target().sourceMutator); });
  t.Method("AddValueMonitor", [](P& p, const std::string& m, const std::string& c) { p.target().AddValueMonitor(m, c); },
           {"monitorMethod", "callbackMethod"});
  t.Method(
      "AddValueMonitor",
      [](P& p, const std::string& m, const std::string& c, const LuaValue& data) { p.target().AddValueMonitor(m, c, data); },
      {"monitorMethod", "callbackMethod", "data"});
  t.Method("AddDebugValueMonitor", [](P& p, const std::string& m, const std::string& label) { p.target().AddDebugValueMonitor(m, label); },
           {"monitorMethod", "label"});
  t.Method("RemoveValueMonitor", [](P& p, const std::string& m) { p.target().RemoveValueMonitor(m); }, {"monitorMethod"});
  t.Method("StartCoroutine", [](P& p, const LuaValue& v) { p.target().StartCoroutine(v); }, {"value"});
  // Returns the script's own self value, not a behaviour proxy. A nil argument, or an object on
  // which no script is found, gives nil. The raw target is tested first so that a null one is
  // passed on as null; target() runs only for a non-null one and can still throw if that object is
  // gone.
  t.Static("GetScript", [](const std::shared_ptr<GameObjectProxy>& g) -> LuaValue {
    if (!g) return {};
    ScriptedBehaviour* b = ScriptedBehaviour::GetScript(g->TargetObject() ? &g->target() : nullptr);
    return b ? b->GetSelf() : LuaValue();
  }, {"gameObject"});
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

// Callbacks come from two sources, script events and value monitors, and these members serve both.
// The monitor check comes first in each, because during a monitor callback the current script
// event is not the one being handled.
void WCurrentEventProxy::AddMembers(LuaTypeBuilder<WCurrentEventProxy>& t) {
  t.StaticProperty("isConsumed", [] {
    if (ValueMonitor::IsInvokingCallbackEvent()) return false;
    return ScriptEventBase::GetCurrentEvent().isConsumed;
  });
  t.StaticProperty("listenerData", []() -> LuaValue {
    // invokingMonitor is dereferenced only after the check has confirmed that a monitor callback
    // is running.
    if (ValueMonitor::IsInvokingCallbackEvent()) return ValueMonitor::invokingMonitor->monitorData;
    return ScriptEventBase::GetCurrentEvent().GetCurrentInvokingListenerData();
  });
  t.Static("Consume", [] {
    // A monitor callback has no event to consume, so the call does nothing there, in line with
    // isConsumed reading false.
    if (ValueMonitor::IsInvokingCallbackEvent()) return;
    ScriptEventBase::GetCurrentEvent().Consume();
  });
}

namespace {
// A value argument of a script type whose proxy hands out a T; nil is refused under its name.
template <class P, class T>
T ValueArgument(const LuaValue& v, const char* name) {
  // Nil is tested before the type so the script gets the more precise message, for example
  // "argument 'color' is nil" and not a wrong type error.
  if (v.IsNil()) throw LuaError(LuaErrorKind::Runtime, std::string("argument '") + name + "' is nil");
  if (v.Is<P>()) {
    std::any value = v.As<P>().GetValue();
    // The pointer form of any_cast gives null on a mismatch instead of throwing, so a value that
    // is not exactly a T falls through to the error below.
    if (auto* t = std::any_cast<T>(&value)) return *t;
  }
  throw LuaError(LuaErrorKind::Runtime, std::string("argument '") + name + "' has the wrong type");
}

using ColorProxyClass = FP_PROXY("Color");
using MatrixProxyClass = FP_PROXY("Matrix4x4");

// Shared by all DrawLine and DrawRay overloads. A null matrix pointer means the overload without a
// matrix was called and identity is used; a nil passed by the script arrives as a non-null pointer
// and is refused.
void Draw(bool ray, const LuaValue& from, const LuaValue& second, const LuaValue& color, float duration,
          const LuaValue* matrix) {
  Vector3 a = ValueArgument<Vector3Proxy, Vector3>(from, "from");
  Vector3 b = ValueArgument<Vector3Proxy, Vector3>(second, ray ? "direction" : "to");
  Color c = ValueArgument<ColorProxyClass, Color>(color, "color");
  Matrix4x4 m = matrix ? ValueArgument<MatrixProxyClass, Matrix4x4>(*matrix, "localToWorldMatrix") : Matrix4x4::identity();
  // Checked only after every argument has been converted, so a script with a bad argument fails
  // the same way whether drawing is on or off.
  if (!IngameDebugGizmos::IsDrawingEnabled()) return;
  IngameDebugGizmos::Gizmo* g = ray ? IngameDebugGizmos::DrawRay(a, b, c, duration) : IngameDebugGizmos::DrawLine(a, b, c, duration);
  if (g) g->localToWorldMatrix = m;
}
}  // namespace

void WDebugProxy::AddMembers(LuaTypeBuilder<WDebugProxy>& t) {
  t.StaticProperty("isTestMode", [] { return GameManager::IsTestingContentMod(); });
  // Registers three overloads under each of the two names. The lambdas capture ray by value
  // because they are called after the loop variable has gone. The shortest overload passes a
  // duration of 0.
  for (bool ray : {false, true}) {
    const char* name = ray ? "DrawRay" : "DrawLine";
    const char* second = ray ? "direction" : "to";
    t.Static(name, [ray](const LuaValue& f, const LuaValue& s, const LuaValue& c) { Draw(ray, f, s, c, 0.0f, nullptr); },
             {"from", second, "color"});
    t.Static(
        name, [ray](const LuaValue& f, const LuaValue& s, const LuaValue& c, float d) { Draw(ray, f, s, c, d, nullptr); },
        {"from", second, "color", "duration"});
    t.Static(
        name,
        [ray](const LuaValue& f, const LuaValue& s, const LuaValue& c, float d, const LuaValue& m) { Draw(ray, f, s, c, d, &m); },
        {"from", second, "color", "duration", "localToWorldMatrix"});
  }
}

void WWaitForSecondsProxy::AddMembers(LuaTypeBuilder<WWaitForSecondsProxy>& t) {
  using P = WWaitForSecondsProxy;
  t.Constructor([](float seconds) { return P(WWaitForSeconds{seconds}); }, {"seconds"});
  t.Property("seconds", [](const P& p) { return p.value.seconds; }, [](P& p, float s) { p.value.seconds = s; });
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
}

namespace {
// P::New does the wrapping, so a pointer handed to scripts repeatedly goes through the proxy
// class's own lookup and null handling. The converter is registered for exactly T*.
template <class P, class T>
void Convert(const LuaState& lua) {
  lua.SetHostConverter<T*>([](LuaStack& s, T* const& v) { LuaConvert<std::shared_ptr<P>>::Push(s, P::New(v)); });
}
}  // namespace

void InstallScriptingLayerConverters(const LuaState& lua) {
  Convert<ScriptedBehaviourProxy, ScriptedBehaviour>(lua);
  Convert<VornscriptEventsProxy, VornscriptEvents>(lua);
  // Waits are plain values with no engine identity, so each crossing builds a new proxy around the
  // value and no cache is involved.
  lua.SetHostConverter<WWaitForSeconds>([](LuaStack& s, const WWaitForSeconds& w) {
    LuaConvert<WWaitForSecondsProxy>::Push(s, WWaitForSecondsProxy(w));
  });
  // The objects game events hand to listeners, as their script types; a destroyed one is nil.
  Convert<FP_PROXY("Actor"), Actor>(lua);
  Convert<FP_PROXY("Squad"), Squad>(lua);
  Convert<FP_PROXY("CapturePoint"), CapturePoint>(lua);
  Convert<FP_PROXY("Projectile"), Projectile>(lua);
  Convert<FP_PROXY("VehicleSpawner"), VehicleSpawner>(lua);
  Convert<FP_PROXY("TurretSpawner"), TurretSpawner>(lua);
  InstallSgmConverters(lua);
}

}  // namespace fp
