#pragma once
// Small components that menus, the HUD and vehicle screens put on their UI elements: colour and
// position changes on pointer hover, looping scale and rotation animations, a pulsing fade, a
// marker that follows a world object on screen, a vehicle's lock warning, and objects that switch themselves or their
// children on or off when they are created. Each works on its own object.
#include <cstdint>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace fp {

class Vehicle;

// Fades a graphic to the hover colour while the pointer is over the element; a colour override
// holds it until released.
class ButtonHoverTransition : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("overlayGraphic", overlayGraphic);
    v("normalColor", normalColor);
    v("hoverColor", hoverColor);
    v("transitionTime", transitionTime);
  }
  void OverrideColor(const Color& color);
  void ReleaseOverride();
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnEnable() override;

  Ref<Graphic> overlayGraphic;
  Color normalColor = Color::white(), hoverColor = Color::white();
  bool isOverridden = false;
  bool isHovered = false;
  float transitionTime = 0.1f;

 private:
  void FadeTo(const Color& c, float seconds);
};

// Slides a rectangle by `offset` while hovered, at `changeSpeed` of the full offset per second.
class MoveOnHover : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("offset", offset);
    v("changeSpeed", changeSpeed);
  }
  void Awake() override;
  void Update() override;
  void OnPointerEnter(PointerEventData&) override { isHovered = true; }
  void OnPointerExit(PointerEventData&) override { isHovered = false; }

  Ref<RectTransform> target;
  Vector2 offset;
  float changeSpeed = 1.0f;
  Vector2 basePosition;
  bool isHovered = false;
  float hoverAmount = 0.0f;
};

// Scales and turns its object by a curve over a looping period of game time.
class UiAnimator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("scale", scale);
    v("rotation", rotation);
    v("periodTime", periodTime);
  }
  void Update() override;

  Vector3 scale = Vector3::one();
  Vector3 rotation;
  // Set by code; the straight line from (0, 0) to (1, 1) until then.
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  float periodTime = 1.0f;
};

// Blends its object's scale and rotation between two ends by a curve over a looping period.
class UiAnimatorExtended : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("startScale", startScale);
    v("endScale", endScale);
    v("startRotation", startRotation);
    v("endRotation", endRotation);
    v("periodTime", periodTime);
    v("phaseOffset", phaseOffset);
  }
  void Update() override;

  Vector3 startScale = Vector3::one(), endScale = Vector3::one();
  Vector3 startRotation, endRotation;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  float periodTime = 1.0f;
  float phaseOffset = 0.0f;
};

// Beats its graphic's opacity with |sin(time x pulseSpeed)|, swelling in over the start-up time.
class PulsingGraphic : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("pulseSpeed", pulseSpeed);
    v("startupTime", startupTime);
  }
  void Awake() override;
  void Update() override;

  Ref<Graphic> graphic;
  Color color;
  float pulseSpeed = 1.0f;
  float startupTime = 1.0f;
  TimedAction startupAction;
};

// Keeps its rectangle on the screen point of a world object under the main camera; the optional
// marker shows only while the object is in front of the camera.
class UiElementTracker : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("activateWhenInFrontOfCamera", activateWhenInFrontOfCamera);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> target;
  Ref<GameObject> activateWhenInFrontOfCamera;
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
};

// A vehicle screen's lock warning: the missile marker while a missile tracks the vehicle found
// among the parents, else the lock marker while a lock-on is in progress; at most one shows.
class ActivateWhenLocked : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("isBeingLockedObject", isBeingLockedObject);
    v("isTrackedByMissileObject", isTrackedByMissileObject);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<GameObject> isBeingLockedObject, isTrackedByMissileObject;
  Ref<Vehicle> vehicle;
};

// Activates every direct child when created.
class ActivateChildren : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
};

class ActivateAndSetUIScale : public ActivateChildren {};

// Deactivates its own object when created.
class DeactivateIngame : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override { gameObject()->SetActive(false); }
};

// Components without behaviour that objects may carry.
class GetMemoryClass : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("memoryClass", memoryClass);
  }
  int64_t memoryClass = 0;
};
class GotoMe : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("index", index);
  }
  int index = 0;
};
class HardCrocMeme : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};
class ChatController : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
