#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"

namespace fp {

// The lowest game build number the bundle supports.
class RequireGameVersion : public MonoBehaviour {
 public:
  int version = 21;
  template <class V>
  void Reflect(V& v) {
    v("version", version);
  }
};

}  // namespace fp
