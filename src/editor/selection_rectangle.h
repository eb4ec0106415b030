#pragma once
// The rubber band drawn over the scene. Positions are screen pixels; the start corner stays where
// the press was whichever way the band is pulled.
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "editor/selection.h"
#include "engine/object/component.h"

namespace fp {

class Camera;

class SelectionRectangle : public Behaviour {
 public:
  static constexpr float SIZE_THRESHOLD = 5.0f;

  void SetStartPosition(Vector2 p);
  void SetEndPosition(Vector2 p);
  bool IsSizeThresholdReached() const { return startSet_ && size_.magnitude() > SIZE_THRESHOLD; }
  void Show();
  void Hide();
  bool IsVisible() const;
  bool IsStartSet() const { return startSet_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 size() const { return size_; }
  // The band on the screen: its start corner moved back by the pivot.
  Rect ScreenRect() const;
  // The editor objects to save whose position lies in the camera's view and inside the band on
  // the screen, leaving out those hidden behind the terrain, in the order of the editor objects.
  Selection GetSelection(Camera* camera) const;

 private:
  void ApplyToRectTransform();
  bool startSet_ = false;
  Vector2 start_, pivot_, size_;
};

}  // namespace fp
