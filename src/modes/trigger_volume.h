#pragma once
// A volume of the level given by a horizontal polygon between a floor and a ceiling; the actor
// registry tracks which actors stand in it.
#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class TriggerVolume : public MonoBehaviour {
 public:
  struct RuntimeData {
    // Polygon corners in the volume's local space (their y is not used).
    std::vector<Vector3> vertices;
    float ceiling = 0.0f;
    float floor = 0.0f;
    Bounds worldBounds;
    Bounds localBounds;
    Matrix4x4 worldToLocal = Matrix4x4::identity();
    bool actorQueryActive = false;

    // World bounds first, then the local bounds (the polygon's x and z extent, from -floor to
    // +ceiling), then the polygon in the horizontal plane. A polygon of fewer than three corners
    // holds nothing.
    bool PointIsInVolume(const Vector3& point) const;
  };

  RuntimeData data;
  // The registry's index of this volume, -1 until registered.
  int registryIndex = -1;
};

// Which actors were inside a volume on the last pass, and how many of each team. Actors are
// addressed by their registry index; the record grows with the number of actors.
class TriggerVolumeActorState {
 public:
  void ClearTeamCounters() {
    team0Actors = 0;
    team1Actors = 0;
  }
  // Sets the actor's bit and counts it for its team when inside; returns whether the bit changed.
  // A negative index changes nothing.
  bool UpdateActorFlag(int index, bool inside, bool isTeam0);
  bool IsInside(int index) const;

  int team0Actors = 0;
  int team1Actors = 0;

 private:
  std::vector<uint64_t> bits_;
};

}  // namespace fp
