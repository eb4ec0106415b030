#pragma once
// The one place that tells the interpreter which host types scripts may see: the 112 proxy
// classes (with their base conversions and converters), the 27 enums, and the 139 globals that
// name them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "scripting/proxies/proxy_list.h"

namespace fp {

class LuaState;

struct ScriptEnumInfo {
  std::string global;
  std::string hostType;
  std::vector<std::pair<std::string, double>> members;
};

class Registrar {
 public:
  static const std::array<ProxyClassInfo, PROXY_CLASS_COUNT>& GetProxyTypes() { return kProxyClasses; }
  // The 27 extra registered types (enums), in registration order.
  static const std::vector<ScriptEnumInfo>& GetAllowedTypes();
  // Registers the proxy classes, their base conversions and converters with the interpreter.
  // Runs once per interpreter: a second call for the same one changes nothing and returns false.
  static bool RegisterTypes(const LuaState& lua);
  // Writes the 139 globals: the 112 type values in list order, then the 27 enums.
  static void ExposeTypes(const LuaState& lua);
  // The global names ExposeTypes writes, in order.
  static std::vector<std::string> GlobalNames();
};

}  // namespace fp
