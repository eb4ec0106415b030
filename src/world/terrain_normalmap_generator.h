#pragma once
// Bakes a normal-map texture from its terrain's heightmap when the level starts: one pixel per
// heightmap cell ((resolution - 1) squared), set as "_Normalmap" on the terrain's material.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Terrain;
class Texture2D;

class TerrainNormalmapGenerator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  void Start() override;
  // The baking itself, for the given terrain; the texture also goes to normalMap.
  std::shared_ptr<Texture2D> Generate(Terrain& terrain);

  std::shared_ptr<Texture2D> normalMap;
};

}  // namespace fp
