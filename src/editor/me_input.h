/*
 * Update takes the sample, and the small getters hand back stored fields, so calls made after it
 * in one frame agree with each other. Several getters share one key under different names, and the
 * tool that asks gives the key its meaning. The cursor ray, the plane methods and the focus test
 * for a given control are worked out at the call instead.
 */
#pragma once
// The editor's input sampler. Once per frame it reads the keys, the mouse and the UI event system
// and stores named answers; everything in the editor reads input only through them, so one place
// decides which keys do what and when the interface swallows input.
#include "core/singleton_component.h"
#include "engine/math/geometric_plane.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

// LastWins makes the newest sampler the shared instance.
class MeInput : public SingletonComponent<MeInput, SingletonRule::LastWins, Behaviour> {
 public:
  enum class SpeedMode { Normal = 0, Slow = 1, Fast = 2 };
  // The sensitivities are only handed out by getters; the stored mouse axes are raw, so the reader
  // has to multiply.
  static constexpr float CAMERA_ROTATION_SENSITIVITY = 3.0f;
  static constexpr float ZOOM_SENSITIVITY = 0.01f;
  // Fast is five times the normal speed and slow a quarter of it.
  static constexpr float SLOW_SPEED = 10.0f, NORMAL_SPEED = 40.0f, FAST_SPEED = 200.0f;
  static constexpr float TRANSLATE_SENSITIVITY = 40.0f, SCALE_SENSITIVITY = 10.0f, ROTATE_SENSITIVITY = 5.0f;


  // Samples before every other editor component, so the controller, the cameras and the tools
  // all read the values of this frame.
  void Update() override { Sample(); }
  // A component with an order below this one would still read the previous frame's values.
  int ExecutionOrder() const override { return -200; }
  void Sample();

  bool IsMouseOverUI() const { return overUI_; }
  bool IsFocusOnUI() const { return focused_; }
  bool IsFocusOnUI(const GameObject* control) const;
  bool RotateCamera() const { return rotateCamera_; }
  Vector2 RotateCameraAxis() const { return rotateAxis_; }
  float RotateCameraSensitivity() const { return CAMERA_ROTATION_SENSITIVITY; }
  float ZoomCameraSensitivity() const { return ZOOM_SENSITIVITY; }
  bool MoveCamera() const { return moveCamera_; }
  // Scaled to length 1 so that diagonal movement is no faster: A with W gives (-1, 0, 1), which
  // becomes about (-0.71, 0, 0.71). Zero has no direction and is returned as it is.
  Vector3 MoveCameraDirection() const { return moveDirection_ == Vector3::zero() ? Vector3::zero() : moveDirection_.normalized(); }
  float MoveCameraSpeed() const;
  SpeedMode speedMode() const { return speedMode_; }
  // Stays true through the whole drag, while ClickInScene is true only in the frame of the press.
  bool DragObjectInScene() const { return dragInScene_; }
  Vector2 DragObjectInSceneAxis() const { return dragAxis_; }
  bool ClickInScene() const { return clickInScene_; }
  Ray CursorToSceneRay() const;
  GeometricPlane CameraFacingPlane(const Vector3& point) const;
  Vector3 ProjectCursorToPlane(const Vector3& normal, const Vector3& point) const;
  // The modifiers report the bare key state, without regard to focus or hover, so a caller
  // combines them with an action flag. Control also slows the camera and starts the shortcuts.
  bool SnapToGridModifier() const { return shift_; }
  bool SnapToGroundModifier() const { return ctrl_; }
  bool AddToSelectionModifier() const { return ctrl_; }
  bool MultiPlaceModifier() const { return shift_; }
  bool LowerTerrainModifier() const { return ctrl_; }
  bool SampleTerrainModifier() const { return ctrl_; }
  bool DeleteSelectedObjects() const { return delete_; }
  bool DeactivateTool() const { return deactivateTool_; }
  bool UndoAction() const { return undo_; }
  bool RedoAction() const { return redo_; }
  bool CopySelection() const { return copy_; }
  bool CutSelection() const { return cut_; }
  bool Paste() const { return paste_; }
  bool DuplicateSelection() const { return duplicate_; }
  // Shares Escape with DeactivateTool, so one press can raise both flags when no control has
  // focus.
  bool CloseWindow() const { return closeWindow_; }
  bool DragCursorOnUI() const { return dragOnUI_; }
  bool ClickOnUI() const { return clickOnUI_; }
  bool QuickSave() const { return quickSave_; }
  float TranslateObjectSensitivity() const { return TRANSLATE_SENSITIVITY; }
  float ScaleObjectSensitivity() const { return SCALE_SENSITIVITY; }
  float RotateObjectSensitivity() const { return ROTATE_SENSITIVITY; }

 private:
  bool overUI_ = false, focused_ = false;
  bool rotateCamera_ = false, moveCamera_ = false;
  Vector2 rotateAxis_, dragAxis_;
  Vector3 moveDirection_;
  SpeedMode speedMode_ = SpeedMode::Normal;
  // dragInScene_ feeds into its own next value, so it must keep its state between samples.
  bool dragInScene_ = false, clickInScene_ = false;
  bool shift_ = false, ctrl_ = false;
  bool delete_ = false, deactivateTool_ = false, undo_ = false, redo_ = false, copy_ = false, cut_ = false, paste_ = false,
       duplicate_ = false;
  bool closeWindow_ = false, dragOnUI_ = false, clickOnUI_ = false, quickSave_ = false;
};

}  // namespace fp
