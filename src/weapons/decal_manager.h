#pragma once
// Decals and blood drops. This holds what the game core and the soldiers rely on so far: the
// reset at every scene and match start (an empty hook today: there are no decals yet), the blood
// colour of each team and the blood drops a hit throws (none are drawn yet).
#include <array>

#include "core/game_state.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class DecalManager : public SingletonComponent<DecalManager, SingletonRule::LastWins> {
 public:

  // Forwards to the scene's decal manager, whose clearing is empty today.
  static void ResetDecals() {
    if (DecalManager* m = instance.get()) m->ClearDecals();
  }

  // A flying blood drop of the team's colour leaving `point` at `velocity`.
  static void CreateBloodDrop(const Vector3& point, const Vector3& velocity, int team) {
    if (DecalManager* m = instance.get()) m->SpawnBloodDrop(point, velocity, team);
  }

  enum class DecalType { Impact = 0, BloodBlue = 1, BloodRed = 2 };
  // A decal of the kind and size at the point, facing along the normal.
  static void AddDecal(const Vector3& point, const Vector3& normal, float size, DecalType type) {
    if (DecalManager* m = instance.get()) m->PlaceDecal(point, normal, size, type);
  }

  // Blood decal colour per team (set with the team colours).
  static inline std::array<Color, 2>& bloodColors = GameState::Get().bloodColors;

 protected:
  virtual void ClearDecals() {}
  virtual void PlaceDecal(const Vector3& point, const Vector3& normal, float size, DecalType type) {
    (void)point, (void)normal, (void)size, (void)type;
  }
  virtual void SpawnBloodDrop(const Vector3& point, const Vector3& velocity, int team) {
    (void)point, (void)velocity, (void)team;
  }
};

}  // namespace fp
