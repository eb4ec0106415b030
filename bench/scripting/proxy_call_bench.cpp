// A script reading and writing a transform's position: through the script engine's Transform
// proxy against the same two calls written with the raw Lua C API (a userdata holding the
// transform, and a userdata copy of the vector), in one state and one run. The goal: the proxy
// costs at most twice the raw binding per read-and-write.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "scripting/script_engine.h"

namespace {

// Turns of the Lua loop per call from C++, each one read and one write. With this many, the cost
// of entering Lua once is spread too thin to matter.
constexpr int CALLS = 1'000'000;

// The timed loop passes the vector along whole and never reads a component, so this handler adds
// nothing to the measured time.
int RawVectorIndex(lua_State* L) {
  auto* v = static_cast<fp::Vector3*>(luaL_checkudata(L, 1, "RawVector3"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "x") == 0) lua_pushnumber(L, v->x);
  else if (std::strcmp(key, "y") == 0) lua_pushnumber(L, v->y);
  else if (std::strcmp(key, "z") == 0) lua_pushnumber(L, v->z);
  else lua_pushnil(L);
  return 1;
}

int RawTransformIndex(lua_State* L) {
  // The userdata holds only a pointer to the transform, hence the double indirection; it doesn't
  // own the object.
  auto* t = *static_cast<fp::Transform**>(luaL_checkudata(L, 1, "RawTransform"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "position") != 0) return luaL_error(L, "no member '%s'", key);
  // Each read allocates a new userdata with a copy, so changing the vector in Lua doesn't move the
  // transform. The allocation and its later collection are part of the raw cost.
  auto* v = static_cast<fp::Vector3*>(lua_newuserdata(L, sizeof(fp::Vector3)));
  *v = t->position();
  // Without this metatable the type check in RawTransformNewIndex would refuse the vector when the
  // script assigns it back.
  luaL_setmetatable(L, "RawVector3");
  return 1;
}

int RawTransformNewIndex(lua_State* L) {
  auto* t = *static_cast<fp::Transform**>(luaL_checkudata(L, 1, "RawTransform"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "position") != 0) return luaL_error(L, "no member '%s'", key);
  // Lua calls __newindex with the object, the key and the value, so the vector is the third
  // argument.
  auto* v = static_cast<fp::Vector3*>(luaL_checkudata(L, 3, "RawVector3"));
  t->SetPosition(*v);
  return 0;
}

struct Setup {
  Setup() {
    fp::LuaOptions options = fp::ScriptEngine::DefaultOptions();
    options.instructionLimit = 0;
    const char* root = std::getenv("FLAGPOINT_SOURCE_DIR");
    engine = std::make_unique<fp::ScriptEngine>(options, std::string(root ? root : FP_SOURCE_ROOT) + "/content/Lua");
    object = fp::GameObject::Create("Bench");
    const fp::LuaState& lua = engine->lua();
    lua.SetGlobal("proxied", object->transform());
    lua_State* L = lua.Stack().Raw();
    luaL_newmetatable(L, "RawVector3");
    lua_pushcfunction(L, RawVectorIndex);
    lua_setfield(L, -2, "__index");
    // The registry keeps the metatable under its name, so the stack copy can go.
    lua_pop(L, 1);
    luaL_newmetatable(L, "RawTransform");
    lua_pushcfunction(L, RawTransformIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, RawTransformNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
    *static_cast<fp::Transform**>(lua_newuserdata(L, sizeof(fp::Transform*))) = object->transform();
    luaL_setmetatable(L, "RawTransform");
    lua_setglobal(L, "raw");
    // The chunk returns the function, which is taken as its first result. Target and count are
    // parameters, so no global lookup is timed, and the position is written back unchanged.
    loop = lua.Run("return function(t, n) for i = 1, n do local p = t.position t.position = p end return n end", "loop").at(0);
    proxied = lua.GetGlobal("proxied");
    raw = lua.GetGlobal("raw");
  }
  double Run(const fp::LuaValue& target, int calls) const { return loop.Call(target, calls).at(0).As<double>(); }

  // Declared before the Lua values, so it is destroyed after them and they are released while the
  // engine still exists.
  std::unique_ptr<fp::ScriptEngine> engine;
  fp::GameObject* object = nullptr;
  fp::LuaValue loop, proxied, raw;
};

void BM_ProxyPosition(benchmark::State& st) {
  Setup setup;
  for (auto _ : st) benchmark::DoNotOptimize(setup.Run(setup.proxied, CALLS));
  st.SetItemsProcessed(st.iterations() * CALLS);
}
BENCHMARK(BM_ProxyPosition)->Unit(benchmark::kMillisecond);

void BM_RawPosition(benchmark::State& st) {
  Setup setup;
  for (auto _ : st) benchmark::DoNotOptimize(setup.Run(setup.raw, CALLS));
  st.SetItemsProcessed(st.iterations() * CALLS);
}
BENCHMARK(BM_RawPosition)->Unit(benchmark::kMillisecond);

// Alternates the two bindings and reports each one's median.
void Compare() {
  Setup setup;
  std::vector<double> times[2];
  const fp::LuaValue* targets[2] = {&setup.proxied, &setup.raw};
  // An odd number of rounds makes the median a measured value: index 7 / 2 = 3 of the sorted
  // times.
  for (int round = 0; round < 7; ++round) {
    // Taking turns within each round lets a slow drift in machine speed fall on both bindings
    // alike.
    for (int k = 0; k < 2; ++k) {
      auto start = std::chrono::steady_clock::now();
      double n = setup.Run(*targets[k], CALLS);
      double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      benchmark::DoNotOptimize(n);
      times[k].push_back(ns / CALLS);
    }
  }
  for (auto& t : times) std::sort(t.begin(), t.end());
  double proxy = times[0][times[0].size() / 2];
  double raw = times[1][times[1].size() / 2];
  std::printf("transform position read+write: proxy %.1f ns, raw C API %.1f ns, ratio %.2f (goal: at most 2.00)\n",
              proxy, raw, proxy / raw);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Compare keeps its own clock and builds its own Setup, so it runs whichever benchmarks the
  // command line selected.
  Compare();
  return 0;
}
