#pragma once
// An intro scene's timer: after `duration` seconds, or as soon as any key or touch goes down, it
// shows the loading indicator and loads the scene after this one in the build list (or the scene
// numbered `targetBuildIndex` when that is set, as a cinematic does to return to the main menu).
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class GotoMenu : public MonoBehaviour {
 public:
  float duration = 10.0f;
  Ref<GameObject> loadingIndicator;
  // -1: the scene after this one.
  int targetBuildIndex = -1;
  TimedAction advanceTimer{1.0f};

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("loadingIndicator", loadingIndicator);
    v("targetBuildIndex", targetBuildIndex);
  }

 private:
  bool advanced_ = false;
};

}  // namespace fp
