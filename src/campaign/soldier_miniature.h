#pragma once
// The small figure of one battalion on the campaign board. It stands on a place of its territory
// and animates its moves between territories, being lifted and put down, dropped in, woken at a
// turn's start and dying; the pose is worked out after every frame's updates from its timers,
// which run on the game clock.
#include <memory>

#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/renderer.h"

namespace fp {

class LevelClickable;
class Transform;

class SoldierMiniature : public MonoBehaviour {
 public:
  static constexpr int LAYER = 0;
  static constexpr float HOVER_HEIGHT = 0.1f;
  static constexpr float HOVER_BOB_AMPLITUDE = 0.02f;
  static constexpr float HOVER_BOB_FREQUENCY = 2.5f;
  static constexpr float TRANSITION_HOP_HEIGHT = 0.25f;
  static constexpr float DROP_HEIGHT = 1.0f;
  static constexpr float DROP_BOUNCE_HEIGHT = 0.12f;

  Ref<LevelClickable> level;
  Ref<Transform> rootTransform;
  std::shared_ptr<Material> tapMaterial;
  std::shared_ptr<Material> teamMaterial;
  int team = 0;
  Vector3 transitionStartPosition;
  Quaternion transitionStartRotation = Quaternion::identity();
  TimedAction transitionTimer{0.5f};
  bool transitionHop = false;
  Vector3 localOffset;
  Quaternion localRotation = Quaternion::identity();
  TimedAction pickUpTimer{0.1f};
  TimedAction dropTimer{0.5f};
  TimedAction wakeUpTimer{0.3f};
  TimedAction deathTimer{1.0f};
  bool isPickedUp = false;
  Ref<Renderer> miniatureRenderer;
  bool isTapped = false;

  template <class V>
  void Reflect(V& v) {
    v("team", team);
    v("miniatureRenderer", miniatureRenderer);
  }

  void LateUpdate() override { UpdatePose(); }

  // The team and its soldier material.
  void SetTeam(int team);
  // False when the territory is full; else leaves the former one, joins the new one and stands on
  // its place there.
  bool SetLevel(LevelClickable* level);
  void TransitionToLevel(LevelClickable* level, bool hop);
  void TransitionToRootTransform(Transform* root, bool hop);
  void TransitionToLocalOffset(const Vector3& offset, const Quaternion& rotation);
  void SetRootTransform(Transform* t) { rootTransform = t; }
  // Snaps to the place with scale 1.
  void ResetTransform();
  void SetTapped(bool on);
  void PickUp();
  void SetDown();
  void PlayDropAnimation(float seconds);
  void PlayWakeUpAnimation();
  void PlayDeathAnimation(float seconds);
  // Leaves the territory, plays the death animation and is destroyed when it ends.
  void Die();

  // The pose from the place and the running timers (called after every frame's updates).
  void UpdatePose();

 private:
  void StartTransition();
};

}  // namespace fp
