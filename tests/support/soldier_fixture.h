#pragma once
// A game scene with soldiers: the built-in soldier templates loaded from content/templates, the
// game's component types registered, and helpers to place ground and spawn soldiers on it.
#include <string>

#include "actors/actor.h"
#include "support/engine_fixture.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp::test {

class SoldierTest : public EngineTest {
 protected:
  void SetUp() override;
  // A flat static ground whose top is at height y (layer 0).
  void FlatGround(float y = 0.0f, float size = 200.0f);
  // A new soldier from the named template ("Soldier Eagle", "Player Soldier Vorn" ...), created
  // (awake) but not spawned.
  Actor* Create(const std::string& templateName, const Vector3& at = Vector3(), int team = -2);
  // Created and spawned at the point, facing along the yaw.
  Actor* SpawnSoldier(const std::string& templateName, const Vector3& at, float yaw = 0.0f);
};

}  // namespace fp::test
