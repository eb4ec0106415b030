#pragma once
// The analytics calls. This build has no analytics service behind them: each event is counted by
// name, so the game's reporting can be checked.
#include <map>
#include <string>

namespace fp {

class Reporter {
 public:
  static void Event(const std::string& name) { ++counts()[name]; }
  static int Count(const std::string& name) {
    auto it = counts().find(name);
    return it == counts().end() ? 0 : it->second;
  }

 private:
  static std::map<std::string, int>& counts() {
    static std::map<std::string, int> c;
    return c;
  }
};

}  // namespace fp
