#pragma once
// The run's one reset. Whatever keeps mutable state for the whole run outside the scene objects (a
// static table, a hook, a counter, a registered singleton) adds a callback here when its file is
// loaded, and Engine::Reset calls every callback after the scenes, objects and systems are reset,
// so a test or a restart starts from a fresh run. The engine knows nothing of what the callbacks
// put back: the game's folders add them, each for its own state.
//
//   namespace { const bool kReset = RunReset::Add("ModManager", [] { ModManager::loadedMods.clear(); }); }
#include <cstddef>
#include <string>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

class RunReset {
 public:
  // Adds a callback, named for the log when it throws. Returns true, so the call can initialise
  // a constant at namespace scope. Callbacks run in the order they were added.
  static bool Add(const char* name, std::function<void()> callback);
  // Runs every callback; one that throws is logged and the others still run.
  static void RunAll();
  // The names of the callbacks added so far, in order.
  static std::vector<std::string> Names();
};

}  // namespace fp
