#pragma once
// Viewpoints of the command room: fixed poses the main camera flies to and follows. Each names the
// clickable groups usable while it is current and the viewpoint "back" leads to. The pan viewpoint
// slides within its limits when the pointer is at a screen edge (or with the movement keys); the
// swivel viewpoint turns a little with the pointer.
// The pan and swivel viewpoints stay here: each is a few lines and exists only as a viewpoint variant.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Transform;

class CommandRoomCamera : public MonoBehaviour {
 public:
  float fieldOfView = 40.0f;
  bool isActive = false;
  Ref<CommandRoomCamera> backTarget;
  Vector3 restLocalPosition;
  Quaternion restLocalRotation = Quaternion::identity();
  std::vector<int> clickableGroups;
  bool showWorldMapUi = false;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("backTarget", backTarget);
    v("clickableGroups", clickableGroups);
    v("showWorldMapUi", showWorldMapUi);
  }

  // Disables any camera of its own object and records the rest pose.
  void Awake() override;
  // Active: UpdateActive; inactive: back to the rest pose.
  void Update() override;

  virtual void UpdateActive() {}
  virtual void OnActivated() {}
};

class CommandRoomPanCamera : public CommandRoomCamera {
 public:
  static constexpr float EDGE_PIXELS = 10.0f;
  float maxPanHorizontal = 2.0f;
  float maxPanVertical = 2.0f;
  float panSpeed = 1.0f;
  Ref<Transform> panTransform;
  Vector2 panOffset;

  template <class V>
  void Reflect(V& v) {
    CommandRoomCamera::Reflect(v);
    v("maxPanHorizontal", maxPanHorizontal);
    v("maxPanVertical", maxPanVertical);
    v("panSpeed", panSpeed);
    v("panTransform", panTransform);
  }

  void Start() override;
  void UpdateActive() override;
  // Opens panned towards the spot the pointer ray last hit.
  void OnActivated() override;
};

class CommandRoomSwivelCamera : public CommandRoomCamera {
 public:
  float turnHorizontal = 40.0f;
  float turnVertical = 20.0f;

  template <class V>
  void Reflect(V& v) {
    CommandRoomCamera::Reflect(v);
    v("turnHorizontal", turnHorizontal);
    v("turnVertical", turnVertical);
  }

  // Nothing while the main camera is locked.
  void UpdateActive() override;
};

}  // namespace fp
