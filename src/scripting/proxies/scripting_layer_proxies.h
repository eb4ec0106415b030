#pragma once
// The script types through which scripts reach the scripting host itself: the game-event set
// ("GameEvents"), single events ("ScriptEvent"), behaviours ("ScriptedBehaviour"), the event being
// invoked ("CurrentEvent") and the coroutine wait value ("WaitForSeconds").
#include <memory>
#include <string>

#include "engine/lua/lua_state.h"
#include "engine/object/object.h"
#include "scripting/proxies/proxy_list.h"
#include "scripting/proxies/proxy.h"
#include "scripting/proxies/sgm_proxies.h"
#include "scripting/w_wait_for_seconds.h"

namespace fp {

class Object;
class ScriptEventBase;
class ScriptedBehaviour;
struct VornscriptEvents;

// "ScriptEvent": one event (a game record: only tested for absence).
class ScriptEventProxy : public IProxy {
 public:
  explicit ScriptEventProxy(ScriptEventBase* target);
  static std::shared_ptr<ScriptEventProxy> New(ScriptEventBase* target);
  std::any GetValue() const override { return _value; }
  // The live event; one that has gone ends the script call with a message.
  ScriptEventBase& target() const;
  std::string ToString() const;
  static void AddMembers(LuaTypeBuilder<ScriptEventProxy>& t);

 private:
  ScriptEventBase* _value;
  std::weak_ptr<const bool> alive_;
};

// "GameEvents": the global game-event set.
class VornscriptEventsProxy : public IProxy {
 public:
  explicit VornscriptEventsProxy(VornscriptEvents* target) : _value(target) {}
  static std::shared_ptr<VornscriptEventsProxy> New(VornscriptEvents* target);
  std::any GetValue() const override { return _value; }
  std::string ToString() const { return "GameEvents"; }
  static void AddMembers(LuaTypeBuilder<VornscriptEventsProxy>& t);

 private:
  VornscriptEvents* _value;
};

// "ScriptedBehaviour": one behaviour component.
class ScriptedBehaviourProxy : public IProxy {
 public:
  explicit ScriptedBehaviourProxy(ScriptedBehaviour* target);
  static std::shared_ptr<ScriptedBehaviourProxy> New(ScriptedBehaviour* target);
  static std::shared_ptr<ScriptedBehaviourProxy> New(Object* target);
  std::any GetValue() const override;
  Object* TargetObject() const;
  ScriptedBehaviour& target() const;
  std::string ToString() const;
  static void AddMembers(LuaTypeBuilder<ScriptedBehaviourProxy>& t);

 private:
  Ref<ScriptedBehaviour> _value;
};

// "CurrentEvent": static members answering for the event (or value monitor) being invoked.
class WCurrentEventProxy : public IProxy {
 public:
  std::any GetValue() const override { throw ProxyIsStatic(); }
  static void AddMembers(LuaTypeBuilder<WCurrentEventProxy>& t);
};

// "Debug": debug lines of a content mod under test.
class WDebugProxy : public IProxy {
 public:
  std::any GetValue() const override { throw ProxyIsStatic(); }
  static void AddMembers(LuaTypeBuilder<WDebugProxy>& t);
};

// "WaitForSeconds": the wait a coroutine yields.
class WWaitForSecondsProxy : public IProxy {
 public:
  WWaitForSecondsProxy() = default;
  explicit WWaitForSecondsProxy(WWaitForSeconds v) : value(v) {}
  std::any GetValue() const override { return value; }
  std::string ToString() const { return "WaitForSeconds(" + std::to_string(value.seconds) + ")"; }
  static void AddMembers(LuaTypeBuilder<WWaitForSecondsProxy>& t);
  WWaitForSeconds value;
};

// Converters of the host types that scripting-layer events hand to scripts.
void InstallScriptingLayerConverters(const LuaState& lua);

// The registrar's member hook for each class above.
inline void AddMembers(LuaTypeBuilder<ScriptEventProxy>& t, const LuaState&) { ScriptEventProxy::AddMembers(t); }
inline void AddMembers(LuaTypeBuilder<VornscriptEventsProxy>& t, const LuaState&) { VornscriptEventsProxy::AddMembers(t); }
inline void AddMembers(LuaTypeBuilder<ScriptedBehaviourProxy>& t, const LuaState&) { ScriptedBehaviourProxy::AddMembers(t); }
inline void AddMembers(LuaTypeBuilder<WCurrentEventProxy>& t, const LuaState&) { WCurrentEventProxy::AddMembers(t); }
inline void AddMembers(LuaTypeBuilder<WDebugProxy>& t, const LuaState&) { WDebugProxy::AddMembers(t); }
inline void AddMembers(LuaTypeBuilder<WWaitForSecondsProxy>& t, const LuaState&) { WWaitForSecondsProxy::AddMembers(t); }

template <int I>
struct ProxyClassOf;
template <>
struct ProxyClassOf<ProxyIndex("ScriptEvent")> {
  using type = ScriptEventProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("GameEvents")> {
  using type = VornscriptEventsProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("ScriptedBehaviour")> {
  using type = ScriptedBehaviourProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("CurrentEvent")> {
  using type = WCurrentEventProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("Debug")> {
  using type = WDebugProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("WaitForSeconds")> {
  using type = WWaitForSecondsProxy;
};

}  // namespace fp
