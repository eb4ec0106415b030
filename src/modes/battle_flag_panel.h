#pragma once
// One flag on the battalion mode's HUD: a graphic in its owner's brighter team colour, blinking
// as the domination round's flag entries do.
#include "engine/object/component.h"

namespace fp {

class Graphic;
class SpawnPoint;

class BattleFlagPanel : public MonoBehaviour {
 public:
  static constexpr float OWNER_FADE_TIME = 0.2f;
  // Cross-fades the graphic to the team's brighter colour over 0.2 s of real time.
  void SetOwner(int team);
  // Shows this point: its owner, then the blink.
  void SetSpawn(SpawnPoint* point);

  Ref<Graphic> targetGraphic;
  Ref<SpawnPoint> spawnPoint;

  template <class V>
  void Reflect(V& v) {
    v("targetGraphic", targetGraphic);
    v("spawnPoint", spawnPoint);
  }
};

}  // namespace fp
