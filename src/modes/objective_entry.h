/*
 * Declares one row of the objective list together with its state and UI parts. Its maker sets the
 * wording, outcome and target through the methods, and LateUpdate turns the stored target into the
 * bar.
 */
#pragma once
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

class ObjectiveEntry : public MonoBehaviour {
 public:
  static constexpr float FADE_TIME = 0.5f;
  static constexpr const char* DISTANCE_FORMAT = "{0} m";

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("distanceText", distanceText);
    v("indicatorLine", indicatorLine);
    v("worldIndicator", worldIndicator);
    v("strikethrough", strikethrough);
  }
  void Awake() override;
  void LateUpdate() override;

  void SetText(const std::string& s);
  void SetUncleared();
  void SetCompleted();
  void SetFailed();
  void SetWorldTarget(Transform* target);
  void SetWorldTarget(const Vector3& target);
  void DropWorldTarget();
  void SetSortIndex(int i);
  Vector3 GetTargetWorldPosition() const;
  // "{0} m" with the distance cut toward zero to a whole number.
  static std::string DistanceLabel(float metres);

  Ref<Text> text, distanceText;
  Ref<RectTransform> indicatorLine, worldIndicator;
  Ref<RawImage> strikethrough;
  // Gates both LateUpdate and the list's sort key: while false, targetTransform and targetPosition
  // are ignored, whatever they still hold.
  bool hasWorldTarget = false;
  Ref<Transform> targetTransform;
  Vector3 targetPosition;
  bool isCompleted = false;
  bool isFailed = false;

 private:
  // Shared by the three state setters: fades the wording to `c` and strikes the row through when
  // `closed`.
  void Look(const Color& c, bool closed);
};

}  // namespace fp
