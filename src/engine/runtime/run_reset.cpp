#include "engine/runtime/run_reset.h"

#include <utility>

#include "engine/runtime/log.h"

namespace fp {
namespace {

struct Entry {
  std::string name;
  std::function<void()> callback;
};

// Built on first use: callbacks are added while the program's statics are initialised.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

bool RunReset::Add(const char* name, std::function<void()> callback) {
  Entries().push_back({name ? name : "", std::move(callback)});
  return true;
}

void RunReset::RunAll() {
  // By index: a callback may add another one (its file's statics were first touched by it).
  for (std::size_t i = 0; i < Entries().size(); ++i) {
    std::function<void()> callback = Entries()[i].callback;
    try {
      if (callback) callback();
    } catch (...) {
      Log::CurrentException("run reset " + Entries()[i].name);
    }
  }
}

std::vector<std::string> RunReset::Names() {
  std::vector<std::string> names;
  for (const Entry& e : Entries()) names.push_back(e.name);
  return names;
}

}  // namespace fp
