#pragma once
// The pause menu of a match. This holds what the soldiers ask of it so far: whether it is open,
// which is whether its canvas is enabled.
#include "core/singleton_component.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"

namespace fp {

class IngameMenuUi : public SingletonComponent<IngameMenuUi, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("canvas", canvas);
  }

  // The scene's pause menu has its canvas enabled; false without a menu.
  static bool IsOpen() {
    IngameMenuUi* menu = instance.get();
    Canvas* c = menu ? menu->canvas.get() : nullptr;
    return c && c->enabled();
  }

  Ref<Canvas> canvas;
};

}  // namespace fp
