#pragma once
// The component through which content runs script code: it names a script source (a text asset)
// and a class in it, makes one instance of the class when the object is created, gives the
// instance its object ("gameObject", "transform", "script" and the "targets" table) and calls the
// instance's lifecycle methods ("awake", "start", "update", "late_update", "fixed_update",
// "on_enable", "on_disable", in any of their name variants) when the engine calls the component.
// Every call goes through the script engine's guarded call: a script error is logged with its
// script and line, and the game and the object's other behaviours go on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/lua_state.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "scripting/lua_class.h"
#include "scripting/value_monitor.h"

namespace fp {

class GameObject;
struct MutatorEntry;
class ScriptEngine;
struct TextAsset;

// One object handed to the script by name.
struct NamedTarget {
  std::string name;
  Ref<GameObject> value;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("value", value);
  }
};

class ScriptedBehaviour : public MonoBehaviour {
 public:
  ScriptedBehaviour() = default;
  ScriptedBehaviour(const ScriptedBehaviour& other);
  ~ScriptedBehaviour() override;

  // Set by the content author: the text asset's name, the class name (empty: the asset's name),
  // and the named targets.
  std::string source;
  std::string behaviour;
  std::vector<NamedTarget> targets;
  // The mutator whose template made this object (set by the mod manager), else none.
  MutatorEntry* sourceMutator = nullptr;

  template <class V>
  void Reflect(V& v) {
    v("source", source);
    v("behaviour", behaviour);
    v("targets", targets);
  }

  // The source's text asset: a content bundle's text of that name (its name without folder and
  // extension), else the built-in script "Lua/<name>.txt" of the content folder; none when
  // neither exists.
  static std::optional<TextAsset> FindTextAsset(const std::string& name);

  bool isInitialized() const { return isInitialized_; }
  bool hasAwoken() const { return hasAwoken_; }
  const LuaClass& luaClass() const { return luaClass_; }
  // The class name in use: `behaviour`, or the source's name.
  std::string ClassName() const { return behaviour.empty() ? source : behaviour; }

  // The method of that name (name variants, cached with misses until the next reload).
  LuaClass::Method GetMethod(const std::string& name);
  bool HasMethod(const std::string& name) { return static_cast<bool>(GetMethod(name)); }
  // Calls the method with the instance table first and the values after it: its first result,
  // nil when there is no such method or the call failed.
  LuaValue Call(const std::string& name, const std::vector<LuaValue>& values = {});
  template <class... A>
  LuaValue CallWith(const std::string& name, const A&... args);
  LuaValue GetSelf() const { return luaClass_.self; }
  void Set(const std::string& name, const LuaValue& value) { luaClass_.Set(name, value); }

  // Runs a script coroutine (a function, or the name of an instance method, which then gets the
  // instance table) as a step routine of this component. Script errors: "argument 'value' is
  // nil", "no function named '<name>'", "expected a function".
  void StartCoroutine(const LuaValue& value);

  // Value monitors, polled each frame before `update`.
  void AddValueMonitor(const std::string& monitor, const std::string& callback, const LuaValue& data = {});
  // Shows the value on a panel of the value-monitor canvas; only while a content mod is tested
  // and the canvas exists, otherwise nothing happens.
  void AddDebugValueMonitor(const std::string& monitor, const std::string& label, const LuaValue& data = {});
  void RemoveValueMonitor(const std::string& monitor);
  const std::vector<std::unique_ptr<ValueMonitor>>& valueMonitors() const { return valueMonitors_; }

  // Lookups over the behaviours of the loaded scenes; those with a class table keep the
  // initialised behaviours whose class is that very table.
  static ScriptedBehaviour* FindOfType(const LuaValue& classTable);
  static std::vector<ScriptedBehaviour*> FindAllOfType(const LuaValue& classTable);
  static ScriptedBehaviour* GetScript(GameObject* object);
  static ScriptedBehaviour* GetScript(GameObject* object, const LuaValue& classTable);
  static ScriptedBehaviour* FindInstance(const LuaValue& instanceTable);
  // Initialised, and of the class whose prototype is that very table.
  bool IsOfClass(const LuaValue& classTable) const { return isInitialized_ && luaClass_.prototype == classTable; }
  // Destroys every scripted behaviour on the object and under it (a culled weapon copy drops them).
  static void DestroyAll(GameObject* sceneObject);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Initialize();
  void ResolveCallbacks();
  void CallLifecycle(const LuaClass::Method& method);

  bool isInitialized_ = false;
  bool hasAwoken_ = false;
  ScriptEngine* engine_ = nullptr;
  std::shared_ptr<bool> engineAlive_;
  int reloadListener_ = 0;
  LuaClass luaClass_;
  std::map<std::string, LuaClass::Method> methodCache_;
  std::vector<std::unique_ptr<ValueMonitor>> valueMonitors_;
  LuaClass::Method awake_, start_, update_, lateUpdate_, fixedUpdate_, onEnable_, onDisable_;
};

template <class... A>
LuaValue ScriptedBehaviour::CallWith(const std::string& name, const A&... args) {
  if (!engine_ || !luaClass_) return {};
  return Call(name, {luaClass_.ToScript(args)...});
}

}  // namespace fp
