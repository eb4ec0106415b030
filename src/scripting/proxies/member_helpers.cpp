/*
 * Builds the callable behind the nil fallback helpers, which never returns normally: it throws
 * either the name of a nil argument or the types it was given.
 */
#include "scripting/proxies/member_helpers.h"

#include <stdexcept>

namespace fp::member_detail {

std::shared_ptr<LuaCallable> NilFallback(const std::string& name, std::vector<std::vector<std::string>> lists) {
  auto callable = std::make_shared<lua_detail::RawCallable>([name, lists](LuaStack& s) -> int {
    const std::vector<std::string>* chosen = lists.empty() ? nullptr : &lists.front();
    for (const auto& list : lists) {
      // Top() counts self on method calls, so the lists must include it. Of two lists with equal
      // length the later one wins.
      if (static_cast<int>(list.size()) == s.Top()) chosen = &list;
    }
    // Static, so the reference below stays valid when there are no lists.
    static const std::vector<std::string> none;
    const std::vector<std::string>& argNames = chosen ? *chosen : none;
    for (std::size_t i = 0; i < argNames.size(); ++i) {
      if (argNames[i].empty()) continue;
      LuaType t = s.TypeAt(static_cast<int>(i) + 1);
      if (t == LuaType::Nil || t == LuaType::None) throw std::runtime_error("argument '" + argNames[i] + "' is nil");
    }
    std::string types = "(";
    for (int i = 1; i <= s.Top(); ++i) {
      if (i > 1) types += ", ";
      types += s.TypeNameAt(i);
    }
    throw std::runtime_error("no overload of '" + name + "' takes the arguments " + types + ")");
  });
  callable->name = name;
  return callable;
}

}  // namespace fp::member_detail
