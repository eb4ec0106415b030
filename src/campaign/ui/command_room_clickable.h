#pragma once
// Everything the pointer can use in the command room: hover (with a delayed hover-stay), left and
// right click. Its colliders sit on the clickable layer 29 and are switched on and off by the
// clickable manager according to the clickable's group and the viewpoint's groups.
// The camera-target and event clickables (with the event's ClickAction record) stay here: thin variants.
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Collider;
class CommandRoomCamera;
class GameObject;

class CommandRoomClickable : public MonoBehaviour {
 public:
  static constexpr int LAYER = 29;
  static constexpr float HOVER_STAY_SECONDS = 0.6f;

  Ref<GameObject> hoverActivate;
  int clickableGroup = 0;
  std::vector<Ref<Collider>> clickableColliders;
  TimedAction hoverStayTimer{HOVER_STAY_SECONDS};
  bool userIsHovering = false;
  bool hoverStayFired = false;

  template <class V>
  void Reflect(V& v) {
    v("hoverActivate", hoverActivate);
    v("clickableGroup", clickableGroup);
  }

  // Creation: hides the hover look, collects the colliders and puts them on layer 29.
  void Awake() override;
  // Registers with the clickable manager.
  void Start() override;
  // Raises the hover-stay once per hover, 0.6 s after the hover began.
  void Update() override;

  virtual void OnStartHover();
  virtual void OnEndHover();
  virtual void OnHoverStay() {}
  virtual void OnClick() {}
  virtual void OnRightClick() {}

  void ActivateColliders() { SetCollidersEnabled(true); }
  void DeactivateColliders() { SetCollidersEnabled(false); }

 private:
  void SetCollidersEnabled(bool on);
};

// A clickable that flies the main camera to a viewpoint.
class CommandRoomClickableCameraTarget : public CommandRoomClickable {
 public:
  Ref<CommandRoomCamera> target;
  template <class V>
  void Reflect(V& v) {
    CommandRoomClickable::Reflect(v);
    v("target", target);
  }
  void OnClick() override;
};

// One action of a scene's event list: the operation `method` of the components of `target` that
// can be called by name.
struct ClickAction {
  static constexpr const char* TYPE_NAME = "ClickAction";
  Ref<GameObject> target;
  std::string method;
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("method", method);
  }
  // Calls the operation on the first component of the target that has it; false when none has.
  bool Invoke() const;
};

// A clickable that runs the actions set in the scene.
class CommandRoomClickableEvent : public CommandRoomClickable {
 public:
  std::vector<ClickAction> OnClickEvent;
  template <class V>
  void Reflect(V& v) {
    CommandRoomClickable::Reflect(v);
    v("OnClickEvent", OnClickEvent);
  }
  void OnClick() override;
};

}  // namespace fp
