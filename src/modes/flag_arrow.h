#pragma once
// Marks a capture point on screen, coloured by its owner.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"

namespace fp {

// A capture point's marker that floats over its flag on screen.
class FlagArrow : public MonoBehaviour {
 public:
  static constexpr Color RED{1, 0, 0, 1};
  static constexpr Color BLUE{0, 0, 1, 1};
  static constexpr Color NEUTRAL{0.42f, 0.42f, 0.42f, 1};

  template <class V>
  void Reflect(V& v) {
    v("flagArrow", flagArrow);
    v("arrowParent", arrowParent);
  }
  void Start() override;
  void Update() override;
  static Color OwnerColor(int owner);
  // In front of the first-person camera and inside its viewport.
  static bool IsInView(const Vector3& p);

  Ref<GameObject> flagArrow;
  Ref<Transform> arrowParent;
  Ref<Image> arrowImage;
};

}  // namespace fp
