#pragma once
// The command room's one real camera. It flies in 0.5 s between viewpoints and otherwise follows
// the current one; each frame it casts the pointer's ray into the room (layers 0 and 29) and gives
// the clickable under the pointer its hover, click and right-click. A right click on nothing asks
// the campaign board first and otherwise goes back to the viewpoint's back target. Clicks are
// ignored during a flight, over the screen UI and while the camera is locked (the tech tree window).
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Camera;
class CommandRoomCamera;
class CommandRoomClickable;

class CommandRoomMainCamera : public SingletonComponent<CommandRoomMainCamera, SingletonRule::LastWins> {
 public:
  static constexpr float RAY_LENGTH = 9999.0f;
  static constexpr int RAY_LAYER_MASK = (1 << 0) | (1 << 29);
  static constexpr float TRANSITION_SECONDS = 0.5f;


  Ref<CommandRoomCamera> defaultTarget;
  Ref<CommandRoomClickable> hoveredClickable;
  Ref<Camera> camera;
  Ref<CommandRoomCamera> activeTarget;
  Vector3 transitionStartPosition;
  Vector3 hoverRayPoint;
  Quaternion transitionStartRotation = Quaternion::identity();
  float transitionStartFieldOfView = 40.0f;
  TimedAction transitionTimer{TRANSITION_SECONDS};
  bool isLocked = false;

  template <class V>
  void Reflect(V& v) {
    v("defaultTarget", defaultTarget);
  }

  void Awake() override;
  void Start() override;
  // Pointer handling.
  void Update() override;
  // Follows or flies to the current viewpoint.
  void LateUpdate() override;

  void TransitionToTarget(CommandRoomCamera* target);
  void GoBack();
  static void ActivateTarget(CommandRoomCamera* target);
  static void ActivateTargetWithoutTransition(CommandRoomCamera* target) { ActivateTarget(target); }
  static bool IsGroupShownByTarget(int group);
  static bool IsTransitioning();

 private:
  Routine ActivateDefaultAtEndOfFirstFrame();
};

}  // namespace fp
