/*
 * Rewrites world angles after the parent has moved, cancelling its roll; without a parent all
 * three angles become 0.
 */
#include "vehicles/roll_guide.h"

#include "engine/object/transform.h"

namespace fp {
namespace {

Vector3 ParentEuler(const Transform* t) { return t->parent() ? t->parent()->eulerAngles() : Vector3(); }

}  // namespace

void RollGuide::LateUpdate() {
  const Vector3 e = ParentEuler(transform());
  transform()->SetEulerAngles(Vector3(e.x, e.y, 0.0f));
}

}  // namespace fp
