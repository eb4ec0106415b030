#pragma once
// The components a content bundle's root template carries: they say what the bundle adds. The
// mod manager reads them when the bundle loads; none has behaviour of its own.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "mods/mutator_entry.h"

namespace fp {

class MutatorContentMod : public MonoBehaviour {
 public:
  std::vector<MutatorEntry> mutators;
  template <class V>
  void Reflect(V& v) {
    v("mutators", mutators);
  }
};

}  // namespace fp
