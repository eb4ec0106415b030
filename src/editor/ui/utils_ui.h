#pragma once
// Rectangle sizes and bounds, and switching clicks and layout on and off for a whole tree.
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace fp {

class GameObject;
class RectTransform;

struct UtilsUI {
  // The width and height of the rectangle's four world corners.
  static Vector2 GetSize(const RectTransform& rt);
  // The smallest world rectangle holding all their corners; throws std::invalid_argument
  // "No transforms given" (parameter "rtArray") for none.
  static Rect GetBoundingRect(const std::vector<RectTransform*>& rtArray);
  // Every active rectangle below it, itself excluded.
  static std::vector<RectTransform*> GetChildren(const RectTransform& rt);
  // Every active image of the object and below it takes clicks (on) or lets them through.
  static void EnableRayCastTargets(GameObject& object, bool on);
  // The layout groups of the object and all below it, active or not: on from the outermost in,
  // off from the innermost out.
  static void EnableLayoutGroups(GameObject& object, bool on);
  // Every active size fitter below it off, then the layout groups; and back on in that order.
  static void SuspendLayout(GameObject& object);
  static void ResumeLayout(GameObject& object);
};

}  // namespace fp
