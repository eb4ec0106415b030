#pragma once
// The gizmos of the move, rotate and scale tools. Each keeps the change its handles make while
// one is grabbed (its position, its accumulated rotation, its accumulated scale change), which the
// current transform tool reads every frame and applies to the selection.
// The move, rotate and scale gizmos stay here: each is a few lines over the gizmo base.
#include "editor/abstract_gizmo.h"
#include "editor/abstract_tool.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

class FollowGroundGizmoPart;
class ScaleWithDistance;

class TransformGizmo : public AbstractGizmo, public IShowPropertiesSidebarUI {
 public:
  // Adds the "Input Sensitivity" child, which grows with the gizmo's distance from the camera.
  void Start() override;
  // The factor that makes a drag move a handle about as far on screen as the mouse moved.
  float InputSensitivity();

 protected:
  Ref<ScaleWithDistance> inputSensitivity_;
};

class TranslateGizmo : public TransformGizmo {
 public:
  void Start() override;
  // The follow-ground handle is the one grabbed.
  bool IsFollowingGround() const;
  Ref<FollowGroundGizmoPart> followGroundPart;
};

class RotateGizmo : public TransformGizmo {
 public:
  void Reset() { accumulatedRotation = Quaternion::identity(); }
  Quaternion accumulatedRotation = Quaternion::identity();
};

class ScaleGizmo : public TransformGizmo {
 public:
  void Reset() { deltaScale = Vector3::zero(); }
  Vector3 deltaScale = Vector3::zero();
};

}  // namespace fp
