#pragma once
// A hovering spirit enemy of the halloween content. A guarding ghost wanders around its home,
// engages the player within 30 m with bursts of light projectiles and a charged heavy shot, and
// can only lose a life while it charges; three lost lives destroy it and advance the spirit
// track. A roaming ghost only wanders and vanishes silently when the player comes within 60 m.
#include <limits>
#include <memory>
#include <vector>

#include "actors/hurtable.h"
#include "core/timed_action.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/nav/seeker.h"
#include "engine/render/particle_system.h"

namespace fp {

class AudioClip;
class GameObject;
class Transform;
struct NavPath;

class Ghost : public Hurtable {
 public:
  static constexpr float ENGAGE_DISTANCE = 30.0f;
  static constexpr float DISENGAGE_DISTANCE = 60.0f;
  static constexpr float WANDER_RADIUS = 30.0f;
  static constexpr float MOVE_SPEED = 1.5f;
  static constexpr float TURN_SPEED = 80.0f;
  static constexpr float COMBAT_TURN_SPEED = 120.0f;
  static constexpr float WAYPOINT_REACHED = 0.1f;
  static constexpr float BOB_AMPLITUDE = 0.1f;
  static constexpr float BOB_FREQUENCY = 0.7f;
  static constexpr int BURST_SIZE = 12;
  static constexpr float BURST_INTERVAL = 0.03f;
  static constexpr float PUSH_PER_HIT = 0.07f;
  static constexpr float PUSH_DECAY = 0.5f;
  static constexpr float CHARGE_TIME = 5.0f;
  static constexpr int GROUND_MASK = 2228225;

  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
              bool isExplosion) override;
  using Hurtable::Damage;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Think();
  void EnterCombat();
  void LeaveCombat();
  void LoseLife();
  void Explode(bool silent);
  // Fires one burst: 12 light projectiles 0.03 s apart along the direction fixed at its start.
  void StartBurst();
  int projectilesFired = 0;

  std::vector<Vector3> waypoints;
  Vector3 homePosition;
  RoutineHandle attackRoutine;
  Ref<Animator> animator;
  Ref<Seeker> seeker;
  float lastWaypointDistance = std::numeric_limits<float>::max();
  float push = 0.0f;
  TimedAction pushDecayDelay{0.3f};
  TimedAction thinkTimer{5.0f};
  bool inCombat = false;
  bool charging = false;
  Ref<AudioSource> audio;
  std::shared_ptr<AudioClip> burstFire, chargeFire, takeDamageSound;
  Ref<AudioSource> explodeAudio;
  Ref<Transform> core;
  Ref<ParticleSystem> coreParticles, chargeParticles, burstParticles, takeDamageParticles, explodeParticles;
  Ref<GameObject> hitbox;
  Ref<GameObject> lightProjectile, heavyProjectile;
  bool isRoamer = false;
  int lives = 3;

  template <class V>
  void Reflect(V& v) {
    Hurtable::Reflect(v);
    v("animator", animator);
    v("audio", audio);
    v("core", core);
    v("coreParticles", coreParticles);
    v("chargeParticles", chargeParticles);
    v("burstParticles", burstParticles);
    v("takeDamageParticles", takeDamageParticles);
    v("explodeParticles", explodeParticles);
    v("hitbox", hitbox);
    v("lightProjectile", lightProjectile);
    v("heavyProjectile", heavyProjectile);
    v("isRoamer", isRoamer);
  }

 private:
  Routine WanderRoutine();
  Routine AttackRoutine();
  Routine BurstRoutine();
  void PickWanderTarget();
  void Move();
  void FireProjectile(GameObject* prefab, float spread);
};

}  // namespace fp
