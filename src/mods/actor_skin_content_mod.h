#pragma once
// The components a content bundle's root template carries: they say what the bundle adds. The
// mod manager reads them when the bundle loads; none has behaviour of its own.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/bundle_skin.h"
#include "mods/mutator_entry.h"
#include "weapons/weapon_manager.h"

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
