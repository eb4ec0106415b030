#pragma once
// The deploy screen. This holds what the minimap and the respawn countdown ask of it so far:
// whether it is open (its canvas is enabled), whether it has been open in this match, and opening
// it. The static entries act on the scene's screen and answer false without one.
#include "core/singleton_component.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"

namespace fp {

class LoadoutUi : public SingletonComponent<LoadoutUi, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("canvas", canvas);
  }

  static bool IsOpen() {
    LoadoutUi* ui = instance.get();
    Canvas* c = ui ? ui->canvas.get() : nullptr;
    return c && c->enabled();
  }
  static bool HasBeenOpen() {
    LoadoutUi* ui = instance.get();
    return ui && ui->hasBeenOpen;
  }
  // Opens the screen (`deploy`: on the deployment tab).
  static void Show(bool deploy) {
    (void)deploy;
    LoadoutUi* ui = instance.get();
    if (!ui) return;
    if (Canvas* c = ui->canvas.get()) c->SetEnabled(true);
    ui->hasBeenOpen = true;
  }
  static void Hide() {
    LoadoutUi* ui = instance.get();
    if (Canvas* c = ui ? ui->canvas.get() : nullptr) c->SetEnabled(false);
  }

  Ref<Canvas> canvas;
  bool hasBeenOpen = false;
};

}  // namespace fp
