#pragma once
// The minimap marker of one soldier: its team's colour (whiter for the player's squad), shown while
// the soldier lives on foot and is on the player's team or highlighted (everyone while spectating).
// The player's own marker carries a sight cone and moves even while hidden.
#include "engine/object/game_object.h"
#include "frontend/minimap_blip.h"

namespace fp {

class Actor;

class ActorBlip : public MinimapBlip {
 public:
  template <class V>
  void Reflect(V& v) {
    MinimapBlip::Reflect(v);
    v("sightConePrefab", sightConePrefab);
    v("isPlayerBlip", isPlayerBlip);
  }

  void SetActor(Actor* actor, bool isPlayer);

  Vector3 GetWorldPosition() const override;
  float GetHeading() const override;
  bool ShouldShow() const override;
  void LateUpdate() override;

  Ref<GameObject> sightConePrefab;
  Ref<Actor> actor;
  Ref<RawImage> sightCone;
  bool isPlayerBlip = false;
};

}  // namespace fp
