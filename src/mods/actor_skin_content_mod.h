#pragma once
// The components a content bundle's root template carries: they say what the bundle adds. The
// mod manager reads them when the bundle loads; none has behaviour of its own.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "mods/bundle_skin.h"

namespace fp {

class ActorSkinContentMod : public MonoBehaviour {
 public:
  std::vector<BundleSkin> skins;
  template <class V>
  void Reflect(V& v) {
    v("skins", skins);
  }
};

}  // namespace fp
