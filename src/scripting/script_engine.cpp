/*
 * Runs scripts in one Lua interpreter and sends their failures to ScriptConsole. The constructor
 * builds the interpreter, registers the types and loads two built-in scripts; after that
 * IncludeTextAsset runs an asset in the environment of its bundle, with LoadScriptSource doing the
 * running and recording. loadedSources_ decides whether a source is skipped or counts as a reload,
 * while sourceFilePaths_ feeds GetSourceName and the debug server's list. The debug server is
 * shared by the whole process, so an engine only attaches to it and detaches from it.
 */
#include "scripting/script_engine.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/game_manager.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "scripting/proxies/object_cache.h"
#include "scripting/proxies/registrar.h"
#include "scripting/script_console.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

// Binary mode keeps the bytes as they are on disk. LoadScriptSource calls this inside its try
// block, so an unreadable file becomes a logged message there.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script file '" + path + "'");
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

namespace {
// A plain pointer that owns nothing; the engine sets it at the end of its constructor and clears
// it in its destructor.
ScriptEngine*& CurrentEngine() {
  static ScriptEngine* engine = nullptr;
  return engine;
}
}  // namespace

LuaOptions ScriptEngine::DefaultOptions() {
  LuaOptions o;
  // Everything but chunk loading, the os functions, io and debug (the set 2031).
  o.modules = LuaModules::GlobalConsts | LuaModules::TableIterators | LuaModules::Metatables | LuaModules::String |
              LuaModules::Table | LuaModules::Basic | LuaModules::ErrorHandling | LuaModules::Math |
              LuaModules::Coroutine | LuaModules::Bit32;
  o.sandbox = true;
  o.decorateErrors = true;
  // 64 << 20 is 67,108,864. Exceeding this or the instruction limit is reported by
  // ReportScriptError with a note of its own.
  o.memoryLimit = std::size_t{64} << 20;
  o.instructionLimit = 50'000'000;
  return o;
}

ScriptEngine::ScriptEngine(LuaOptions limits, std::string builtinFolder)
    : builtinFolder_(builtinFolder.empty() ? Application::dataPath() + "/" + BUILTIN_SCRIPT_FOLDER
                                           : std::move(builtinFolder)) {
  ObjectCache::Clean();
  // Replaces whatever print the caller passed in. LogInfo gets no arguments here, so a "{0}"
  // printed by a script stays as written.
  limits.print = [](std::string_view text) { ScriptConsole::LogInfo(std::string(text)); };
  limits.scriptLoader = nullptr;
  lua_ = std::make_unique<LuaState>(std::move(limits));
  // Both steps come before the built-in scripts, so the first script that runs already finds the
  // types.
  Registrar::RegisterTypes(*lua_);
  Registrar::ExposeTypes(*lua_);
  // Must be loaded before any bundle environment is made, because GetOrCreateEnvironment reads the
  // global "class". A missing built-in file throws out of the constructor.
  LoadBuiltinScript("class");
  LoadBuiltinScript("table");
  // The console gets a read-eval-print loop of this interpreter (it evaluates no input itself).
  repl_ = CreateRepl();
  // Set only after the steps above have succeeded, so a constructor that throws there leaves no
  // pointer to a dead engine. The engine made last is the current one.
  CurrentEngine() = this;
  if (ScriptConsole* console = ScriptConsole::instance.get()) console->OnScriptEngineReady(repl_.get());
  else ScriptConsole::LogInfo("Ready");
}

ScriptEngine* ScriptEngine::current() { return CurrentEngine(); }

LuaValue ScriptEngine::CallValues(const LuaValue& function, const LuaValue& self, const std::vector<LuaValue>& values) {
  try {
    lua_detail::HostFrame frame(lua_->Core());
    LuaStack& s = frame.Stack();
    // Function, self and the values need size + 2 slots, and one more is reserved: two values ask
    // for 5.
    s.Reserve(static_cast<int>(values.size()) + 3);
    function.Push(s);
    self.Push(s);
    for (const LuaValue& v : values) v.Push(s);
    // The argument count includes self but not the function.
    LuaCallResult r = lua_detail::PCallTop(s, static_cast<int>(values.size()) + 1);
    // Written on success and on failure, since the nil returned after a failure looks the same as
    // a script returning nil.
    lastCallFailed_ = !r.ok;
    if (r.ok) return r.First();
    ReportScriptError(r);
    return {};
  } catch (const LuaError& e) {
    // Handlers are tried in order, so this one stands ahead of the general one and keeps Lua
    // errors free of the wrapper wording.
    ScriptConsole::LogException(e);
  } catch (const std::exception& e) {
    ReportWrapperError(e);
  }
  lastCallFailed_ = true;
  return {};
}

bool ScriptEngine::ScriptEquals(const LuaValue& a, const LuaValue& b) {
  if (a == b) return true;
  // The comparison is compiled once and kept. It uses Lua's own ==, so an __eq metamethod can make
  // two different objects equal.
  if (equals_.IsNil()) equals_ = lua_->Run("return function(a, b) return a == b end", "equals").at(0);
  LuaCallResult r = equals_.PCall(a, b);
  // A comparison that raises an error counts as not equal and is not logged.
  return r.ok && r.First().IsTruthy();
}

ScriptEngine::~ScriptEngine() {
  // A newer engine may have taken the place already; its pointer must stay.
  if (CurrentEngine() == this) CurrentEngine() = nullptr;
  StopDebugServer();
  // The loop still exists here, because members are destroyed after this body; the console
  // compares the pointer with the one it holds.
  if (ScriptConsole* console = ScriptConsole::instance.get()) console->OnScriptEngineGone(repl_.get());
}

namespace {
std::unique_ptr<ScriptDebugServer>& StaticDebugServer() {
  static std::unique_ptr<ScriptDebugServer> server;
  return server;
}
std::vector<std::string> SourceList(const std::map<int, std::string>& paths) {
  std::vector<std::string> list;
  // The map is ordered by index, so the paths come out in the order they were loaded.
  for (const auto& [index, path] : paths) list.push_back(path);
  return list;
}
}  // namespace

ScriptDebugServer* ScriptEngine::debugServer() { return StaticDebugServer().get(); }
bool ScriptEngine::IsDebugServerRunning() { return StaticDebugServer() != nullptr; }

void ScriptEngine::StartDebugServer(int port) {
  try {
    // The server lets a program on this machine read the scripts' file names: it is offered only
    // while a content mod is being tested, and it listens on the loopback address only.
    if (!GameManager::IsTestingContentMod())
      throw std::runtime_error("the debug server runs only while a content mod is being tested");
    auto& server = StaticDebugServer();
    // The port matters only when no server is running yet; otherwise the existing one is reused,
    // and the message below names its real port.
    if (!server) server = std::make_unique<ScriptDebugServer>(port);
    server->Attach("ScriptManager", SourceList(sourceFilePaths_));
    attachedToDebugServer_ = true;
    ScriptConsole::LogInfo("Vornscript Debug Server listening to port " + std::to_string(server->port()));
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e, "Unable to start Vornscript Debug Server");
  }
}

void ScriptEngine::StopDebugServer() {
  auto& server = StaticDebugServer();
  // Only takes this engine's scripts off the list; the server itself keeps running. If the run's
  // reset has already destroyed it, there is nothing to detach.
  if (!server || !attachedToDebugServer_) return;
  attachedToDebugServer_ = false;
  try {
    server->Detach("ScriptManager");
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e, "Unable to detach script from Vornscript Debug Server");
  }
}

std::string ScriptEngine::GetSourceName(int sourceIndex, const std::string& ownName) const {
  // Sources that failed to load were erased from the map, so they fall through to the caller's own
  // name.
  if (auto it = sourceFilePaths_.find(sourceIndex); it != sourceFilePaths_.end()) return it->second;
  Log::Info("Unknown source: ID=" + std::to_string(sourceIndex) + ", Name=" + ownName);
  return ownName;
}

std::optional<int> ScriptEngine::BundleIdOf(const TextAsset& asset) {
  // An id on the asset itself wins; the lookup by name is only the fallback.
  if (asset.bundleId) return asset.bundleId;
  return ModManager::GetTextAssetBundleId(asset.name);
}

void ScriptEngine::LoadBuiltinScript(const std::string& name) {
  std::string path = builtinFolder_ + "/" + name + ".txt";
  std::error_code ec;
  // With the error code, a failing file system check counts as "not found" instead of throwing an
  // exception of its own.
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw std::runtime_error("Built-in script '" + name + "' not found; expected at " + path);
  }
  LoadScriptSource(std::filesystem::absolute(path).string(), name, [path] { return ReadFile(path); }, true, {}, name);
}

std::string ScriptEngine::CacheId(const TextAsset& asset) {
  // "ui" in bundle 5 becomes "ui#5" and without a bundle stays "ui", so assets of one name in
  // different bundles are loaded separately.
  std::optional<int> bundle = BundleIdOf(asset);
  return bundle ? asset.name + "#" + std::to_string(*bundle) : asset.name;
}

LuaValue ScriptEngine::GetOrCreateEnvironment(std::optional<int> bundleId) {
  // Assets without a bundle share the environment under key -1.
  int key = bundleId.value_or(-1);
  if (auto it = environments_.find(key); it != environments_.end()) return it->second;
  LuaValue env = lua_->NewEnvironment(true);
  // Kept for behaviour(), which goes on using this function even if the global is replaced later.
  classFunctions_[key] = lua_->GetGlobal("class");
  // behaviour(name): the environment's class of that name, made with class() the first time.
  // The function finds its environment through the engine, so the state holds no value of its own.
  std::weak_ptr<bool> alive = alive_;
  ScriptEngine* self = this;
  env.RawSet("behaviour", LuaFunction("behaviour", [self, alive, key](const std::string& name) -> LuaValue {
               // Must come before any use of self, a plain pointer that is valid only while the
               // engine lives.
               if (alive.expired()) throw std::runtime_error("the script engine has shut down");
               const LuaValue& e = self->environments_.at(key);
               LuaValue found = e.RawGet(name);
               // Any value already stored under the name is returned as it is, so repeated calls
               // give the same class.
               if (!found.IsNil()) return found;
               LuaValue cls = self->Call(self->classFunctions_.at(key), name);
               e.RawSet(name, cls);
               return cls;
             }, {"name"}));
  environments_.emplace(key, env);
  return env;
}

IncludeTextAssetResult ScriptEngine::IncludeTextAsset(const TextAsset& asset, bool skipIfLoaded) {
  IncludeTextAssetResult result;
  const std::optional<int> bundleId = BundleIdOf(asset);
  result.environment = GetOrCreateEnvironment(bundleId);
  std::string cacheId = CacheId(asset);
  std::string filePath = asset.name;
  // Holds the asset by reference, which is enough because LoadScriptSource calls it before it
  // returns.
  std::function<std::string()> text = [&asset] { return asset.text; };
  // A registered path takes precedence over the asset's own text, and only such file-backed
  // sources are recorded for ReloadScripts.
  if (auto it = textAssetPaths_.find(asset.name); it != textAssetPaths_.end()) {
    filePath = it->second;
    text = [filePath] { return ReadFile(filePath); };
    if (!reloadableSources_.count(asset.name)) reloadableSources_[asset.name] = {filePath, cacheId, bundleId};
  }
  // The environment is already in the result, so the caller gets it even when the load fails.
  result.success = LoadScriptSource(filePath, asset.name, text, skipIfLoaded, result.environment, cacheId);
  return result;
}

bool ScriptEngine::LoadScriptSource(const std::string& filePath, const std::string& chunkName,
                                    const std::function<std::string()>& text, bool skipIfLoaded, const LuaValue& env,
                                    const std::string& cacheId) {
  bool loadedBefore = loadedSources_.count(cacheId) > 0;
  if (loadedBefore && skipIfLoaded) return true;
  ScriptConsole::LogInfo("Loading script: {0} {1}", filePath, loadedBefore ? "RELOAD" : "");
  // The counter also advances for loads that fail, so an index is never given out twice.
  const int index = sourceCount_++;
  // Recorded before the run, so GetSourceName can resolve the path while the script is still
  // executing; both failure paths take it out again.
  sourceFilePaths_[index] = filePath;
  try {
    LuaCallResult r = lua_->TryRun(text(), chunkName, env);
    if (!r.ok) {
      sourceFilePaths_.erase(index);
      ReportScriptError(r);
      // After a failed reload this is true, since an earlier load of the source did succeed; a
      // failed first load gives false.
      return loadedBefore;
    }
  } catch (const std::exception& e) {
    sourceFilePaths_.erase(index);
    ScriptConsole::LogException(e);
    return loadedBefore;
  }
  loadedSources_.insert(cacheId);
  // The server holds a copy of the list, so it has to be sent again after each successful load.
  if (attachedToDebugServer_ && StaticDebugServer()) StaticDebugServer()->Attach("ScriptManager", SourceList(sourceFilePaths_));
  return true;
}

void ScriptEngine::RegisterTextAssetPath(const std::string& assetName, const std::string& filePath) {
  textAssetPaths_[assetName] = filePath;
}

void ScriptEngine::ReloadScripts() {
  ScriptConsole::LogInfo("Reloading scripts");
  for (const auto& [name, source] : reloadableSources_) {
    // Entries are recorded before their first load, so one that has never run successfully is
    // passed over.
    if (!loadedSources_.count(source.cacheId)) continue;
    LuaValue env = GetOrCreateEnvironment(source.environmentId);
    std::string path = source.filePath;
    // Runs the new text in the environment it had before, so globals set by the earlier run are
    // still there unless the script sets them again.
    LoadScriptSource(path, name, [path] { return ReadFile(path); }, false, env, source.cacheId);
  }
  // Raised once after all sources, even if some of them failed.
  onScriptReloaded.Invoke();
}

void ScriptEngine::ReportScriptError(const LuaCallResult& r) {
  std::string text = r.error;
  if (r.errorKind == LuaErrorKind::InstructionLimit) text += " (the script ran too long and was stopped)";
  else if (r.errorKind == LuaErrorKind::Memory) text += " (the script used too much memory and was stopped)";
  ScriptConsole::LogError(text);
  // The traceback goes to the engine log only; the console shows just the message.
  if (!r.traceback.empty()) Log::Error(r.traceback);
}

void ScriptEngine::ReportWrapperError(const std::exception& e) {
  ScriptConsole::LogException(e, "An exception occured in a wrapper function");
}

void ScriptEngine::Update(float scaledDeltaTime) {
  // Counts scaled time, so a delta of zero holds the clean-up back.
  cleanTimer_ += scaledDeltaTime;
  if (cleanTimer_ >= CLEAN_INTERVAL) {
    // Starts again from zero; time beyond the interval is not carried over.
    cleanTimer_ = 0.0f;
    ObjectCache::Clean();
  }
}


namespace {
// The run's reset stops the debug server a test session started.
const bool kScriptDebugServerReset = RunReset::Add("ScriptDebugServer", [] {
  StaticDebugServer().reset();
});
}  // namespace

}  // namespace fp
