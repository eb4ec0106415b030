/*
 * Splits an anchor's number into column and row: 5 is column 2 of row 1, giving (1, 0.5).
 */
#include "engine/ui/ui_types.h"

namespace fp {

Vector2 TextAnchorAlignment(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace fp
