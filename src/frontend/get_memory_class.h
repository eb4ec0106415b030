#pragma once
#include <cstdint>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Components without behaviour that objects may carry.
class GetMemoryClass : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("memoryClass", memoryClass);
  }
  int64_t memoryClass = 0;
};

}  // namespace fp
