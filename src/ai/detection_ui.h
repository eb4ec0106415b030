#pragma once
// The HUD's detection warnings: while a stealthy bot is noticing the player, a blip pulses over
// the bot and an edge indicator points towards it, its mask filling with the bot's detection
// progress. Five blip and indicator pairs are made once and reused, the oldest first.
#include <vector>

#include "ai/detection_blip.h"
#include "ai/detection_indicator.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class AiActorController;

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
