#pragma once
// Selectable: the base of interactive widgets. Its state (normal, highlighted, pressed, selected,
// disabled) follows the pointer and the selection and tints its target graphic with a colour
// block. Button fires onClick on a left click while interactable.
#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace fp {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  template <class V>
  void Reflect(V& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "interactable", interactable_, [this](bool i) { SetInteractable(i); });
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
  }
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable() = default;
  Selectable(const Selectable& other);

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  // Replaces the colour block and shows the current state's new colour at once.
  void SetColors(const ColorBlock& c) {
    colors = c;
    ApplyState(true);
  }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, live, and no canvas group above forbids interaction.
  bool IsInteractable() const;
  bool IsActive() const { return isActiveAndEnabled(); }
  bool IsDestroyed() const { return IsPendingDestroy(); }
  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }
  bool hasSelection() const { return hasSelection_; }
  // Makes this the event system's selected object.
  void Select();
  // The target graphic as an Image (the script surface's `image`), or null.
  class Image* image() const;

  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnSelect(BaseEventData&) override;
  void OnDeselect(BaseEventData&) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // Re-applies the colour of the current state (instant skips the fade).
  void ApplyState(bool instant);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
  SelectionState lastState_ = SelectionState::Normal;
  bool stateApplied_ = false;
  // Asked every frame; a copy finds its own.
  mutable CanvasGroupChain canvasGroups_;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
  }
  Button() = default;
  Button(const Button& other) : Selectable(other) {}
  Event<> onClick;
  // Clicks the button as the pointer would (nothing when not interactable).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(Selectable::Transition, None, ColorTint)

}  // namespace fp
