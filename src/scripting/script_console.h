#pragma once
// The sink of messages meant for mod authors. Lines also go to the engine log with the prefix
// "Lua: ". Works without a console object in the scene: the lines then reach the log only.
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class ScriptConsole : public SingletonComponent<ScriptConsole, SingletonRule::FirstKept> {
 public:

  // Writes "{0} ... {1}" with the arguments put in place (a placeholder without an argument stays
  // as written).
  template <class... Args>
  static void LogInfo(std::string_view format, const Args&... args) {
    WriteInfo(Format(format, {ToText(args)...}));
  }
  static void LogError(std::string_view message);
  // A caught exception, with what was being done when it was thrown.
  static void LogException(const std::exception& e, std::string_view context = {});

  static std::string Format(std::string_view format, const std::vector<std::string>& args);

  // The lines the console shows, oldest first; at most MAX_LINES are kept.
  const std::vector<std::string>& lines() const { return lines_; }
  static constexpr size_t MAX_LINES = 500;

  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  static void WriteInfo(const std::string& line);
  static void Append(const std::string& line);

  std::vector<std::string> lines_;
};

}  // namespace fp
