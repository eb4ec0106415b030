#pragma once
// Marks a cell block of a level layout; no behaviour of its own.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class CellBlock : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
