/*
 * Binds a component to one instance of a script class. Awake runs Initialize, which finds the
 * source text, has the script engine run it, builds the instance and fills in its fields;
 * ResolveCallbacks then looks up the lifecycle methods, and does so again after a script reload.
 * From there the engine's callbacks pass through CallLifecycle, and calls by name through Call.
 * Both compare engine_ with ScriptEngine::current() first, so a behaviour whose script engine is
 * no longer the current one stays silent. Awake has to come before Start, which throws otherwise.
 */
#include "scripting/scripted_behaviour.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/routine.h"
#include "engine/scene/find_objects.h"
#include "mods/mod_manager.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "scripting/proxies/scripting_layer_proxies.h"
#include "scripting/w_wait_for_seconds.h"

namespace fp {

namespace {
std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Both parameters are taken by value because the coroutine's frame must own them: the routine goes
// on over later frames, after StartCoroutine has returned.
Routine RunCoroutine(LuaThread thread, std::vector<LuaValue> args) {
  for (;;) {
    LuaThreadStatus status = thread.Status();
    if (status != LuaThreadStatus::Suspended) co_return;
    // The same argument list at every resume: none, or the instance table.
    LuaResumeResult r = args.empty() ? thread.Resume() : thread.Resume(args[0]);
    if (!r.ok) {
      ScriptConsole::LogError(r.error + " (in coroutine)");
      co_return;
    }
    if (r.finished) co_return;
    // A yield without values counts as nil and so waits one frame. Only the first yielded value is
    // looked at.
    const LuaValue yielded = r.values.empty() ? LuaValue() : r.values[0];
    if (yielded.IsNil()) {
      co_await Wait::NextFrame();
    } else if (yielded.Is<WWaitForSecondsProxy>()) {
      co_await Wait::Seconds(yielded.As<WWaitForSecondsProxy>().value.seconds);
    } else {
      ScriptConsole::LogError("cannot wait for a " + std::string(LuaTypeName(yielded.Type())) + " value (in coroutine)");
      co_return;
    }
  }
}
}  // namespace

// Copies only what the author or the mod manager set. The script instance, method cache, monitors
// and reload listener start empty, so a copy builds its own instance in its own Awake instead of
// sharing the table.
ScriptedBehaviour::ScriptedBehaviour(const ScriptedBehaviour& other)
    : MonoBehaviour(other), source(other.source), behaviour(other.behaviour), targets(other.targets),
      sourceMutator(other.sourceMutator) {}

ScriptedBehaviour::~ScriptedBehaviour() = default;

std::optional<TextAsset> ScriptedBehaviour::FindTextAsset(const std::string& name) {
  if (name.empty()) return std::nullopt;
  // The newest bundle's text of that name wins (a bundle loaded later replaces an earlier one's).
  for (auto it = ModManager::bundleTextAssets.rbegin(); it != ModManager::bundleTextAssets.rend(); ++it) {
    // "Scripts/Door.txt" is found by its full name or as "Door", and either way the result is
    // named "Door", which Initialize takes as the class name when behaviour is empty.
    if (it->name == name || Stem(it->name) == name) return TextAsset{Stem(it->name), it->text, it->bundleId};
  }
  std::string path = Application::dataPath() + "/" + ScriptEngine::BUILTIN_SCRIPT_FOLDER + "/" + name + ".txt";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return TextAsset{name, text.str(), std::nullopt};
}

void ScriptedBehaviour::Initialize() {
  engine_ = ScriptEngine::current();
  if (!engine_) {
    ScriptConsole::LogError("ScriptedBehaviour on " + gameObject()->name() + ": scripting has not started");
    return;
  }
  std::optional<TextAsset> asset = FindTextAsset(source);
  if (!asset) {
    ScriptConsole::LogError("ScriptedBehaviour on " + gameObject()->name() + ": no script source named '" + source + "'");
    engine_ = nullptr;
    return;
  }
  const std::string className = behaviour.empty() ? asset->name : behaviour;
  // Targets with a name and an object, in list order.
  std::vector<std::pair<std::string, GameObject*>> collected;
  for (const NamedTarget& t : targets)
    if (!t.name.empty() && t.value) collected.emplace_back(t.name, t.value.get());
  IncludeTextAssetResult included = engine_->IncludeTextAsset(*asset, true);
  LuaValue targetTable = engine_->CreateTable({});
  // An unset target was left out above, so the script reads nil for it. When two targets share a
  // name, the later one overwrites the earlier.
  for (const auto& [name, object] : collected) {
    LuaValue v = engine_->CreateScriptValue(object);
    if (!v.IsNil()) targetTable.RawSet(name, v);
  }
  luaClass_ = LuaClass(*engine_, included.environment, className);
  methodCache_.clear();
  valueMonitors_.reserve(16);
  // Set before Awake calls the script's awake, so that method can already use them.
  if (luaClass_) {
    luaClass_.Set("gameObject", engine_->CreateScriptValue(gameObject()));
    luaClass_.Set("transform", engine_->CreateScriptValue(transform()));
    luaClass_.Set("script", engine_->CreateScriptValue(this));
    luaClass_.Set("targets", targetTable);
  }
  ScriptEngine* engine = engine_;
  // The lambda holds a bare this, so OnDestroy has to remove it by the handle kept here.
  reloadListener_ = engine_->onScriptReloaded.AddListener([this, engine] {
    if (engine_ == engine) ResolveCallbacks();
  });
  ResolveCallbacks();
  isInitialized_ = true;
}

void ScriptedBehaviour::ResolveCallbacks() {
  // Cleared first; otherwise GetMethod would hand back the functions from before the reload, and
  // remembered misses would hide methods the new source adds.
  methodCache_.clear();
  awake_ = GetMethod("awake");
  start_ = GetMethod("start");
  update_ = GetMethod("update");
  lateUpdate_ = GetMethod("late_update");
  fixedUpdate_ = GetMethod("fixed_update");
  onEnable_ = GetMethod("on_enable");
  onDisable_ = GetMethod("on_disable");
  for (auto& m : valueMonitors_) m->UpdateMethodPointers(*this);
}

LuaClass::Method ScriptedBehaviour::GetMethod(const std::string& name) {
  if (auto it = methodCache_.find(name); it != methodCache_.end()) return it->second;
  LuaClass::Method m = luaClass_ ? luaClass_.GetMethod(name) : LuaClass::Method{};
  methodCache_.emplace(name, m);
  return m;
}

LuaValue ScriptedBehaviour::Call(const std::string& name, const std::vector<LuaValue>& values) {
  // The null test matters when no engine exists at all: engine_ and current() are then both null
  // and compare equal.
  if (engine_ != ScriptEngine::current() || !engine_) return {};
  LuaClass::Method m = GetMethod(name);
  if (!m) return {};
  return m.Call(values);
}

void ScriptedBehaviour::CallLifecycle(const LuaClass::Method& method) {
  if (!method || engine_ != ScriptEngine::current()) return;
  method.Call();
}

// Initialize returns early with isInitialized_ still false when there is no engine or no source;
// the script's awake is then skipped.
void ScriptedBehaviour::Awake() {
  Initialize();
  hasAwoken_ = true;
  if (isInitialized_) CallLifecycle(awake_);
}

void ScriptedBehaviour::OnEnable() {
  if (hasAwoken_ && isInitialized_) CallLifecycle(onEnable_);
}

void ScriptedBehaviour::Start() {
  if (!hasAwoken_ || !isInitialized_) throw std::runtime_error("ScriptedBehaviour started but not initialized.");
  CallLifecycle(start_);
}

void ScriptedBehaviour::Update() {
  if (!isInitialized_ || engine_ != ScriptEngine::current()) return;
  // Indexed, with the size read again at each turn: a monitor added during the loop may move the
  // vector's storage, which would break an iterator, and is still polled in this frame.
  for (size_t i = 0; i < valueMonitors_.size(); ++i) valueMonitors_[i]->Update(*this);
  ValueMonitor::invokingMonitor = nullptr;
  CallLifecycle(update_);
}

// No flags are tested: until ResolveCallbacks has run the methods are empty, and CallLifecycle
// skips an empty one.
void ScriptedBehaviour::LateUpdate() { CallLifecycle(lateUpdate_); }
void ScriptedBehaviour::FixedUpdate() { CallLifecycle(fixedUpdate_); }

void ScriptedBehaviour::OnDisable() {
  if (hasAwoken_ && isInitialized_) CallLifecycle(onDisable_);
}

void ScriptedBehaviour::OnDestroy() {
  if (engine_ && engine_ == ScriptEngine::current()) engine_->onScriptReloaded.RemoveListener(reloadListener_);
}

void ScriptedBehaviour::StartCoroutine(const LuaValue& value) {
  if (value.IsNil()) throw LuaError(LuaErrorKind::Runtime, "argument 'value' is nil");
  LuaValue function = value;
  std::vector<LuaValue> args;
  if (value.Type() == LuaType::String) {
    std::string name = value.As<std::string>();
    function = luaClass_.Get(name);
    if (function.IsNil()) throw LuaError(LuaErrorKind::Runtime, "no function named '" + name + "'");
    // A method started by name gets the instance table as its self; a function passed directly is
    // resumed without arguments.
    args.push_back(luaClass_.self);
  }
  if (!function.IsFunction()) throw LuaError(LuaErrorKind::Runtime, "expected a function");
  if (!engine_) return;
  StartRoutine(RunCoroutine(engine_->CreateCoroutine(function), std::move(args)));
}

void ScriptedBehaviour::AddValueMonitor(const std::string& monitor, const std::string& callback, const LuaValue& data) {
  auto m = std::make_unique<ValueMonitor>();
  m->monitorMethodName = monitor;
  m->callbackMethodName = callback;
  m->monitorData = data;
  // Resolved here, since ResolveCallbacks reaches only monitors already in the list and may not
  // run again before the next poll.
  m->UpdateMethodPointers(*this);
  valueMonitors_.push_back(std::move(m));
}

void ScriptedBehaviour::AddDebugValueMonitor(const std::string& monitor, const std::string& label, const LuaValue& data) {
  // The on-screen value-monitor canvas is part of the test tools' interface; without it (and
  // outside content-mod test mode) debug monitors are not added.
  (void)monitor;
  (void)label;
  (void)data;
}

void ScriptedBehaviour::RemoveValueMonitor(const std::string& monitor) {
  // Several monitors may share the method name, and all of them go, whatever their callbacks.
  // OnRemoved runs while the monitor still exists.
  std::erase_if(valueMonitors_, [&](const std::unique_ptr<ValueMonitor>& m) {
    if (m->monitorMethodName != monitor) return false;
    m->OnRemoved();
    return true;
  });
}

ScriptedBehaviour* ScriptedBehaviour::FindOfType(const LuaValue& classTable) {
  for (ScriptedBehaviour* b : FindObjectsOfType<ScriptedBehaviour>())
    if (b->isInitialized_ && b->luaClass_.prototype == classTable) return b;
  return nullptr;
}

std::vector<ScriptedBehaviour*> ScriptedBehaviour::FindAllOfType(const LuaValue& classTable) {
  std::vector<ScriptedBehaviour*> found;
  for (ScriptedBehaviour* b : FindObjectsOfType<ScriptedBehaviour>())
    if (b->isInitialized_ && b->luaClass_.prototype == classTable) found.push_back(b);
  return found;
}

ScriptedBehaviour* ScriptedBehaviour::GetScript(GameObject* object) {
  return object ? object->GetComponent<ScriptedBehaviour>() : nullptr;
}

ScriptedBehaviour* ScriptedBehaviour::GetScript(GameObject* object, const LuaValue& classTable) {
  if (!object) return nullptr;
  for (ScriptedBehaviour* b : object->GetComponents<ScriptedBehaviour>())
    if (b->isInitialized_ && b->luaClass_.prototype == classTable) return b;
  return nullptr;
}

ScriptedBehaviour* ScriptedBehaviour::FindInstance(const LuaValue& instanceTable) {
  // The nil test keeps a behaviour without an instance from matching a nil argument. The search is
  // linear, and adding or removing an event listener by its instance table pays for it.
  for (ScriptedBehaviour* b : FindObjectsOfType<ScriptedBehaviour>(true))
    if (b->isInitialized_ && !b->luaClass_.self.IsNil() && b->luaClass_.self == instanceTable) return b;
  return nullptr;
}

void ScriptedBehaviour::DestroyAll(GameObject* sceneObject) {
  if (!sceneObject) return;
  for (ScriptedBehaviour* behaviour : sceneObject->GetComponentsInChildren<ScriptedBehaviour>(true))
    Object::Destroy(behaviour);
}

}  // namespace fp
