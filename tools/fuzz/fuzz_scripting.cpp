// Script sources into the script engine: a content bundle's script, however broken or hostile,
// ends as a console message; the engine, its shared globals and the proxies keep working. Each
// input also runs as a scripted behaviour's source (class "Fuzz"): it is instantiated, its
// lifecycle methods are called, the game events it listens to are raised and it is destroyed.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "fuzz_driver.h"
#include "scripting/proxies/object_cache.h"
#include "scripting/script_console.h"
#include "engine/runtime/engine.h"
#include "mods/mod_manager.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"

int main(int argc, char** argv) {
  using namespace fp;
  fuzz::Target t;
  t.name = "fp_fuzz_scripting";
  t.seeds = {
      fuzz::FromText("local v = Vector3(1, 2, 3) + Vector3() return v.x"),
      fuzz::FromText("local c = behaviour('Tank') function c:Go() return self end return c():Go()"),
      fuzz::FromText("probe.transform.position = probe.transform.position print(probe.name, KeyCode.Space, Team.Red)"),
      fuzz::FromText("setmetatable(_G, nil) getmetatable(_G).__index = nil"),
      fuzz::FromText("while true do end"),
      fuzz::FromText("local t = {} for i = 1, 1e9 do t[i] = i end"),
      fuzz::FromText("local function f() return f() + 1 end f()"),
      fuzz::FromText("behaviour('Fuzz') function Fuzz:awake() GameEvents.onMatchEnd:AddListener(self, 'won', 1) "
                     "self.script:AddValueMonitor('v', 'won') self.script:StartCoroutine(function() "
                     "coroutine.yield(WaitForSeconds(1)) end) end function Fuzz:v() return CurrentEvent.listenerData end "
                     "function Fuzz:won(t) CurrentEvent.Consume() Debug.DrawLine(Vector3(), Vector3(), nil) end"),
  };
  t.dictionary = {"behaviour('Fuzz')", "function Fuzz:update()", "GameEvents.onMatchEnd:AddListener(self, 'won')",
                  "GameEvents.onExplosion:RemoveListener(self, 'won')", "CurrentEvent.Consume()", "CurrentEvent.isConsumed",
                  "self.script:StartCoroutine(", "self.script:AddValueMonitor(", "self.script:RemoveValueMonitor(",
                  "WaitForSeconds(", "coroutine.yield(", "Debug.DrawRay(", "self.gameObject", "self.targets", "Vector3(", "probe.transform.position", "probe.transform", "behaviour(", "Team.", "KeyCode.",
                  "getmetatable(_G)", "setmetatable(", "rawset(_G,", "coroutine.wrap(", "string.rep('x', 1e7)",
                  "while true do end", "pcall(", "error(", ")", "(", "end", "function", "nil", "..", "#"};
  LuaOptions options = ScriptEngine::DefaultOptions();
  options.instructionLimit = 200'000;
  options.memoryLimit = std::size_t{8} << 20;
  Log::SetEcho(false);
  ScriptEngine engine(options);
  engine.Set("GameEvents", engine.CreateScriptValue(&VornscriptManager::events()));
  GameObject* probe = GameObject::Create("Probe");
  engine.lua().SetGlobal("probe", probe);
  int round = 0;
  t.read = [&](std::span<const uint8_t> in) {
    std::string source(reinterpret_cast<const char*>(in.data()), in.size());
    TextAsset asset{"fuzz" + std::to_string(++round), source, 1};
    (void)engine.IncludeTextAsset(asset, false);
    LuaValue f = engine.GetOrCreateEnvironment(1).RawGet("f");
    if (f.IsFunction()) (void)engine.Call(f, 1, "x");
    // The shared globals and the proxies are intact afterwards.
    LuaCallResult check = engine.lua().TryRun(
        "return Vector3 ~= nil and class ~= nil and probe.transform.position ~= nil and Team.Red == 1", "check");
    if (!check.ok || !check.First().IsTruthy()) {
      std::fprintf(stderr, "a script broke the shared state: %s\n", check.error.c_str());
      std::abort();
    }
    // The same source as a behaviour: made, woken, a frame's calls, its events raised, destroyed.
    ModManager::bundleTextAssets.clear();
    ModManager::bundleTextAssets.push_back({"fuzzbehaviour" + std::to_string(round), source, 2});
    GameObject* host = GameObject::Create("Fuzz host");
    host->SetActive(false);
    auto* b = host->AddComponent<ScriptedBehaviour>();
    b->source = "fuzzbehaviour" + std::to_string(round);
    b->behaviour = "Fuzz";
    host->SetActive(true);
    Engine::RunFrames(1, 0.5f);
    VornscriptManager::events().onMatchEnd.Invoke(1);
    VornscriptManager::events().onExplosion.Invoke(Vector3(), 1.0f, nullptr);
    Object::DestroyImmediate(host);
    VornscriptManager::events().CollectGarbage();
    if (round % 64 == 0) ObjectCache::Clean();
  };
  return fuzz::Run(argc, argv, std::move(t));
}
