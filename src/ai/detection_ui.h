#pragma once
// The HUD's detection warnings: while a stealthy bot is noticing the player, a blip pulses over
// the bot and an edge indicator points towards it, its mask filling with the bot's detection
// progress. Five blip and indicator pairs are made once and reused, the oldest first.
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/rect.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Actor;
class AiActorController;
class Graphic;
class RawImage;

class DetectionBlip : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("blob", blob);
    v("ring", ring);
  }
  // Shows the blip over the actor, unless its centre lies behind the active camera.
  void Activate(Actor* actor);
  // Follows the actor on screen and grows with the pulse.
  void LateUpdate() override;

  Ref<Graphic> blob, ring;
  Ref<Actor> actor;
  TimedAction blipAction{0.6f};

 private:
  Routine Fade();
};

class DetectionIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("mask", mask);
  }
  void Activate(AiActorController* bot);
  // Fills the mask with the bot's progress and turns towards it; hides when there is nothing
  // left to show.
  void LateUpdate() override;
  // The mask's texture rectangle for a progress (clamped to 0.01..1): progress 1 shows it whole.
  static Rect MaskRect(float progress);

  Ref<RawImage> mask;
  Ref<AiActorController> target;
};

class DetectionUi : public SingletonComponent<DetectionUi, SingletonRule::LastWins> {
 public:
  static constexpr int SLOTS = 5;
  template <class V>
  void Reflect(V& v) {
    v("blipPrefab", blipPrefab);
    v("indicatorPrefab", indicatorPrefab);
    v("indicatorPanel", indicatorPanel);
  }
  // Makes the five blips (under this object) and indicators (under the panel), hidden.
  void Awake() override;
  // The scene's HUD shows the bot's detection (nothing without a HUD).
  static void StartDetection(AiActorController* bot);
  bool IsTrackingDetectionOf(const AiActorController* bot) const;

  Ref<GameObject> blipPrefab, indicatorPrefab;
  Ref<Transform> indicatorPanel;
  std::vector<Ref<DetectionBlip>> blips;
  std::vector<Ref<DetectionIndicator>> indicators;
  int nextSlot = 0;

 private:
  void Track(AiActorController* bot);
};

}  // namespace fp
