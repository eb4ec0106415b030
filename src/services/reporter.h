#pragma once
// The analytics calls the game makes. An event goes to the analytics SDK (the platform layer's
// desktop stand-in, a log) only while an analytics host exists and has run; before that it is
// dropped silently. Count() counts the events sent, by name.
#include <map>
#include <string>

namespace fp {

class Reporter {
 public:
  static void Event(const std::string& name);
  static int Count(const std::string& name);
  static void ResetCounts() { counts().clear(); }

 private:
  static std::map<std::string, int>& counts();
};

}  // namespace fp
