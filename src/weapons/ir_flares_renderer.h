#pragma once
// IRFlaresRenderer: the hook night vision switches; it draws nothing differently.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Material;
class Mesh;

class IRFlaresRenderer : public SingletonComponent<IRFlaresRenderer, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("drawFlares", drawFlares);
  }
  // Night vision turns the infra-red drawing of flares on and off.
  static void SetFlareRenderingEnabled(bool enabled);

  bool drawFlares = false;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

}  // namespace fp
