#pragma once
// A trigger volume that burns whatever body part stays in it: a hitbox (on the hitbox or ragdoll
// layer) whose owner may be hurt by such volumes takes 50 damage, and its owner cannot be hurt by
// any of them again for 2 s, so a soldier with several hitboxes inside takes one hit per 2 s. The
// zone gives itself a kinematic body when it has none, so that its trigger meets the hitboxes.
#include <vector>

#include "engine/object/component.h"

namespace fp {

class Hurtable;

class DeathCollider : public MonoBehaviour {
 public:
  static constexpr float DAMAGE = 50.0f;
  static constexpr float REARM_DELAY = 2.0f;
  static constexpr int RAGDOLL_LAYER = 10;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(Collider* other) override;
  void OnDestroy() override;

  template <class V>
  void Reflect(V&) {}

  int hitboxLayer = -1;

 private:
  void Rearm(bool all);
  struct Pending {
    Ref<Hurtable> owner;
    float at = 0.0f;
  };
  std::vector<Pending> pending_;
};

}  // namespace fp
