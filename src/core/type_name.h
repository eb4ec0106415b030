#pragma once
// The simple (unqualified) name of a class, as singletons name the objects they create.
#include <string>
#include <typeinfo>

namespace fp {

// "fp::DailyMgr" -> "DailyMgr"; template arguments are kept as the compiler spells them.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace fp
