#pragma once
#include <string>
#include <vector>

namespace fp {

// Soldier skins by name; a skin's meshes come with the bundle's models.
struct BundleSkin {
  static constexpr const char* TYPE_NAME = "ActorSkin";
  std::string name = "New Skin";
  template <class V>
  void Reflect(V& v) {
    v("name", name);
  }
};

}  // namespace fp
