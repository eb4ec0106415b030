// A script calling a bound host function with two numbers: through the binding layer against a
// plain lua_pushcfunction binding, in the same state and the same run. The goal: the layer costs
// at most twice the plain binding per call.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/lua/lua_state.h"

namespace {

constexpr int CALLS = 10'000'000;

int PlainAdd(lua_State* L) {
  double a = luaL_checknumber(L, 1);
  double b = luaL_checknumber(L, 2);
  lua_pushnumber(L, a + b);
  return 1;
}

struct Setup {
  explicit Setup(std::uint64_t instructionLimit) {
    fp::LuaOptions options;
    options.instructionLimit = instructionLimit;
    state = std::make_unique<fp::LuaState>(options);
    state->SetFunction("LayerAdd", [](double a, double b) { return a + b; }, {"a", "b"});
    lua_State* L = state->Stack().Raw();
    lua_pushcfunction(L, PlainAdd);
    lua_setglobal(L, "PlainAdd");
    loop = state->Run("return function(f, n) local s = 0 for i = 1, n do s = f(s, i) end return s end", "loop").at(0);
    layer = state->GetGlobal("LayerAdd");
    plain = state->GetGlobal("PlainAdd");
  }
  double Run(const fp::LuaValue& f, int calls) const { return loop.Call(f, calls).at(0).As<double>(); }

  std::unique_ptr<fp::LuaState> state;
  fp::LuaValue loop, layer, plain;
};

void BM_LayerCall(benchmark::State& st) {
  Setup setup(0);
  for (auto _ : st) benchmark::DoNotOptimize(setup.Run(setup.layer, CALLS));
  st.SetItemsProcessed(st.iterations() * CALLS);
}
BENCHMARK(BM_LayerCall)->Unit(benchmark::kMillisecond);

void BM_PlainCall(benchmark::State& st) {
  Setup setup(0);
  for (auto _ : st) benchmark::DoNotOptimize(setup.Run(setup.plain, CALLS));
  st.SetItemsProcessed(st.iterations() * CALLS);
}
BENCHMARK(BM_PlainCall)->Unit(benchmark::kMillisecond);

// Alternates the two bindings a few rounds and keeps each one's best time.
void Compare(const char* title, std::uint64_t instructionLimit) {
  Setup setup(instructionLimit);
  double best[2] = {1e30, 1e30};
  const fp::LuaValue* fns[2] = {&setup.layer, &setup.plain};
  for (int round = 0; round < 5; ++round) {
    for (int k = 0; k < 2; ++k) {
      auto start = std::chrono::steady_clock::now();
      double sum = setup.Run(*fns[k], CALLS);
      double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      benchmark::DoNotOptimize(sum);
      best[k] = std::min(best[k], ns / CALLS);
    }
  }
  std::printf("%s: layer %.1f ns/call, plain %.1f ns/call, ratio %.2f (goal: at most 2.00)\n", title, best[0], best[1],
              best[0] / best[1]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Compare("no instruction limit", 0);
  Compare("instruction limit on (hook every 1000 instructions)", 1'000'000'000);
  return 0;
}
