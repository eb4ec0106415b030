#include "core/test_s_math.h"

#include "core/smath.h"

namespace fp {

void TestSMath::Update() {
  if (!end || !probe) return;
  closest = SMath::LineSegmentVsPointClosest(transform()->position(), end->position(), probe->position());
}

}  // namespace fp
