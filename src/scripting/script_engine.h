#pragma once
// The host of all mod scripts: the one interpreter, an environment table per content bundle,
// sources run once per cache id (and rerun on reload in content-mod test mode), and the guarded
// call every call from the game into a script goes through. Output and errors go to the console.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/lua/lua_repl.h"
#include "engine/lua/lua_state.h"
#include "engine/object/event.h"
#include "scripting/script_debug_server.h"

namespace fp {

// A script source: a text asset's name and text, and the content bundle it came from. With no
// bundle given the mod manager is asked which bundle brought an asset of that name (none: built-in
// content).
struct TextAsset {
  std::string name;
  std::string text;
  std::optional<int> bundleId;
};

struct IncludeTextAssetResult {
  LuaValue environment;
  bool success = false;
};

class ScriptEngine {
 public:
  static constexpr const char* BUILTIN_SCRIPT_FOLDER = "Lua";
  // Seconds of scaled game time between two cleanings of the proxy cache.
  static constexpr float CLEAN_INTERVAL = 10.0f;

  // Start-up: the interpreter with the script module set and the sandbox's limits, the types
  // and globals of the registrar, then the built-in libraries "class" and "table" from
  // `builtinFolder` (default: the data folder's "Lua"). Throws when a built-in library is missing.
  explicit ScriptEngine(LuaOptions limits = DefaultOptions(), std::string builtinFolder = {});
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // The script module set (every module but chunk loading, os, io and debug) in a sandbox.
  static LuaOptions DefaultOptions();

  const LuaState& lua() const { return *lua_; }

  // The environment of a content bundle (-1: built-in content), made on first request.
  LuaValue GetOrCreateEnvironment(std::optional<int> bundleId);
  // Runs the asset's source in its bundle's environment, once per cache id when skipIfLoaded.
  IncludeTextAssetResult IncludeTextAsset(const TextAsset& asset, bool skipIfLoaded);
  // The cache id of an asset: its name, and "#" + bundle id for a bundle's asset.
  static std::string CacheId(const TextAsset& asset);
  // Runs a source; true when it ran (or had run and was skipped). A failure is logged and gives
  // whether the cache id had been loaded before (so a failed reload keeps the old definitions).
  bool LoadScriptSource(const std::string& filePath, const std::string& chunkName,
                        const std::function<std::string()>& text, bool skipIfLoaded, const LuaValue& env,
                        const std::string& cacheId);

  // Test session: the named asset is read from the file (which may be reloaded) from now on.
  void RegisterTextAssetPath(const std::string& assetName, const std::string& filePath);
  const std::map<std::string, std::string>& textAssetPaths() const { return textAssetPaths_; }
  void ReloadScripts();
  // Raised after every ReloadScripts; each scripted behaviour re-resolves its methods.
  Event<> onScriptReloaded;

  // Guarded call: the first result, or nil when the call failed (the failure is logged).
  template <class... A>
  LuaValue Call(const LuaValue& function, const A&... args) {
    try {
      LuaCallResult r = function.PCall(args...);
      if (r.ok) return r.First();
      ReportScriptError(r);
    } catch (const std::exception& e) {
      ReportWrapperError(e);
    }
    return {};
  }
  // Guarded call of function(self, values...).
  LuaValue CallValues(const LuaValue& function, const LuaValue& self, const std::vector<LuaValue>& values);
  // Whether the last CallValues failed (its failure was logged).
  bool lastCallFailed() const { return lastCallFailed_; }
  // Whether a == b in a script (honours __eq); false when the comparison fails.
  bool ScriptEquals(const LuaValue& a, const LuaValue& b);
  LuaValue GetMetatable(const LuaValue& value) const { return value.RawMetatable(); }
  // The engine made last that is still alive (the one scripting uses), or null.
  static ScriptEngine* current();
  LuaValue CreateTable(const std::vector<LuaValue>& values) const { return lua_->CreateTable(values); }
  template <class V>
  LuaValue CreateScriptValue(const V& value) const {
    return lua_->CreateValue(value);
  }
  void Set(const std::string& name, const LuaValue& value) const { lua_->Globals().RawSet(name, value); }

  // Cleans the proxy cache every CLEAN_INTERVAL seconds of scaled time.
  void Update(float scaledDeltaTime);

  // The debug server of a test session (loopback only, content-mod test mode only; port 0 lets
  // the system pick one). One server for the process; it outlives the engine, which attaches its
  // scripts under "ScriptManager" and detaches them when it goes.
  void StartDebugServer(int port = ScriptDebugServer::DEFAULT_PORT);
  void StopDebugServer();
  static bool IsDebugServerRunning();
  static ScriptDebugServer* debugServer();
  // The file name the debugger shows for a source of the interpreter.
  std::string GetSourceName(int sourceIndex, const std::string& ownName) const;
  // Loaded sources by interpreter index -> file path.
  const std::map<int, std::string>& sourceFilePaths() const { return sourceFilePaths_; }

  // A new read-eval-print loop on the shared globals.
  std::unique_ptr<LuaRepl> CreateRepl() const { return std::make_unique<LuaRepl>(*lua_); }
  // A coroutine of a script function.
  LuaThread CreateCoroutine(const LuaValue& function) const { return lua_->NewThread(function); }
  // The bundle an asset belongs to: its own when given, else the mod manager's record.
  static std::optional<int> BundleIdOf(const TextAsset& asset);

  const std::set<std::string>& loadedSources() const { return loadedSources_; }

 private:
  struct ReloadableSource {
    std::string filePath;
    std::string cacheId;
    std::optional<int> environmentId;
  };
  void LoadBuiltinScript(const std::string& name);
  void ReportScriptError(const LuaCallResult& r);
  static void ReportWrapperError(const std::exception& e);

  std::unique_ptr<LuaState> lua_;
  std::string builtinFolder_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<int, LuaValue> environments_;
  std::map<int, LuaValue> classFunctions_;
  std::set<std::string> loadedSources_;
  std::map<int, std::string> sourceFilePaths_;
  int sourceCount_ = 0;
  bool attachedToDebugServer_ = false;
  std::unique_ptr<LuaRepl> repl_;
  LuaValue equals_;
  bool lastCallFailed_ = false;
  std::map<std::string, std::string> textAssetPaths_;
  std::map<std::string, ReloadableSource> reloadableSources_;
  float cleanTimer_ = 0.0f;
};

}  // namespace fp
