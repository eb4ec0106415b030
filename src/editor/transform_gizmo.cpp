/*
 * Derives a drag sensitivity from the scale of a helper child, and reports whether the translate
 * gizmo's ground-following part is selected. Start calls InputSensitivity only for its side effect
 * of creating the helper.
 */
#include "editor/transform_gizmo.h"

#include <cmath>

#include "editor/scale_with_distance.h"
#include "editor/transform_gizmo_part.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

void TransformGizmo::Start() { InputSensitivity(); }

float TransformGizmo::InputSensitivity() {
  // Created on first use, so a call that comes before Start works too.
  if (!inputSensitivity_) {
    GameObject* child = GameObject::Create("Input Sensitivity", gameObject()->scene());
    child->transform()->SetParent(transform(), false);
    child->SetLayer(gameObject()->layer());
    child->SetActive(IsActive());
    ScaleWithDistance* s = child->AddComponent<ScaleWithDistance>();
    s->distanceScaleFactor = 0.001f;
    s->orthographicFactor = 0.034f;
    inputSensitivity_ = s;
  }
  // Measured now, so a grab reads the distance of this frame.
  inputSensitivity_->Apply();
  return std::fabs(inputSensitivity_->transform()->localScale().x);
}

void TranslateGizmo::Start() {
  TransformGizmo::Start();
  if (!followGroundPart) followGroundPart = gameObject()->GetComponentInChildren<FollowGroundGizmoPart>(true);
}

bool TranslateGizmo::IsFollowingGround() const {
  FollowGroundGizmoPart* f = followGroundPart.get();
  // Covers a call before Start has filled the field; being const, the method does not store what
  // it finds.
  if (!f) f = gameObject()->GetComponentInChildren<FollowGroundGizmoPart>(true);
  return f && f->IsSelected();
}

}  // namespace fp
