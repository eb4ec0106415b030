#pragma once
// The cast the component queries make of every component they look at, remembered per type.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace fp::detail {

// The same as dynamic_cast<T*>(c). The standard cast compares type names up the component's class
// tree, a string compare for each class that is not the one asked for, on every component a query
// passes; this one makes the standard cast once per dynamic type (and thread) and afterwards finds
// the answer among the last types it met. The answer for a type is fixed: where T lies inside an
// object depends only on the object's dynamic type.
template <class T, class C>
T* ComponentCast(C* c) {
  constexpr std::ptrdiff_t kNotAT = PTRDIFF_MIN;
  constexpr unsigned kRemembered = 16;
  struct Seen {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from c to its T, or kNotAT
  };
  thread_local Seen seen[kRemembered];
  thread_local unsigned next = 0;
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  for (const Seen& s : seen)
    if (s.type == type)
      return s.offset == kNotAT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
  T* t = dynamic_cast<T*>(c);
  seen[next++ % kRemembered] = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNotAT};
  return t;
}

}  // namespace fp::detail
