#pragma once
// While the player is dead: where and in how many seconds the player respawns, or a hint to pick
// a point on the map when the chosen point is not the team's.
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

class SpawnCountdownUi : public SingletonComponent<SpawnCountdownUi, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("respawnImage", respawnImage);
    v("respawnPanel", respawnPanel);
    v("respawnTimeBigText", respawnTimeBigText);
    v("respawnHintText", respawnHintText);
    v("respawnTimeText", respawnTimeText);
    v("canvas", canvas);
  }

  // The player died: the hint waits 5 s from now.
  static void OnDeath() {
    if (SpawnCountdownUi* ui = instance.get()) ui->deathAction.Start();
  }

  void Awake() override;
  void LateUpdate() override;

  Ref<Image> respawnImage;
  Ref<GameObject> respawnPanel;
  Ref<Text> respawnTimeBigText, respawnHintText, respawnTimeText;
  Ref<Canvas> canvas;
  TimedAction deathAction{5.0f};
};

}  // namespace fp
