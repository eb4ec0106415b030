/*
 * Recomputes the cell width from the child count at every late update.
 */
#include "editor/ui/single_row_grid.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void SingleRowGrid::SetLayoutHorizontal() {
  if (!grid) grid = Ref<GridLayoutGroup>(GetComponent<GridLayoutGroup>());
  int n = transform()->childCount();
  auto* rt = dynamic_cast<RectTransform*>(transform());
  // No children would mean dividing by zero.
  if (!grid || !rt || n == 0) return;
  float width = rt->rect().width;
  // Width 320, four children and spacing 10 give (320 - 30) / 4 = 72.5.
  grid->cellSize = Vector2((width - grid->spacing.x * static_cast<float>(n - 1)) / static_cast<float>(n), grid->cellSize.y);
}

}  // namespace fp
