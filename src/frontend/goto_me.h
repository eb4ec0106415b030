/*
 * Carries one reflected integer, 0 by default, and has no behaviour of its own.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class GotoMe : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("index", index);
  }
  int index = 0;
};

}  // namespace fp
