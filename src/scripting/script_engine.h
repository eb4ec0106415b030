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

#include "engine/lua/lua_state.h"

namespace fp {

// A script source: a text asset's name and text, and the content bundle it came from (none for
// built-in content).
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
  void ReloadScripts();
  std::vector<std::function<void()>> onScriptReloaded;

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
  LuaValue CreateTable(const std::vector<LuaValue>& values) const { return lua_->CreateTable(values); }
  template <class V>
  LuaValue CreateScriptValue(const V& value) const {
    return lua_->CreateValue(value);
  }
  void Set(const std::string& name, const LuaValue& value) const { lua_->Globals().RawSet(name, value); }

  // Cleans the proxy cache every CLEAN_INTERVAL seconds of scaled time.
  void Update(float scaledDeltaTime);

  // The script debug server is not part of this build: these report that and do nothing.
  void StartDebugServer();
  void StopDebugServer() {}
  bool IsDebugServerRunning() const { return false; }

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
  std::map<std::string, std::string> textAssetPaths_;
  std::map<std::string, ReloadableSource> reloadableSources_;
  float cleanTimer_ = 0.0f;
};

}  // namespace fp
