#pragma once
// What every proxy class has in common: the host side of one value a script holds.
#include <any>
#include <stdexcept>

namespace fp {

class IProxy {
 public:
  virtual ~IProxy() = default;
  // The target as a host object (a copy for a value target). A static proxy has no target and
  // throws ProxyIsStatic.
  virtual std::any GetValue() const = 0;
};

// Raised when host code asks a static proxy for its value.
class ProxyIsStatic : public std::logic_error {
 public:
  ProxyIsStatic() : std::logic_error("Proxied type is static.") {}
};

// Raised by a member of a reference proxy whose object has been destroyed since the script got
// it; the script call ends with this message instead of touching a dead object.
class ProxyTargetDestroyed : public std::runtime_error {
 public:
  explicit ProxyTargetDestroyed(const char* scriptName);
};

}  // namespace fp
