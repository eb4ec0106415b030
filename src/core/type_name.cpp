#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace fp {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
  // Cut the namespaces and enclosing classes, but only outside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (depth == 0 && c == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace fp
