/*
 * Searches the point graphs for the connected pair of ladder nodes whose ends lie within 1 unit of
 * a ladder's two exits, and stores the pair on the ladder.
 */
#include "actors/ladder.h"
#include "ai/pathfinding_manager.h"
#include "engine/nav/nav_world.h"

namespace fp {

bool PathfindingManager::FindLadderNodes(Ladder& ladder) {
  PathfindingManager* m = instance.get();
  NavWorld* w = m ? m->world() : nullptr;
  if (!w) return false;
  const Vector3 bottom = ladder.GetBottomExitPosition();
  const Vector3 top = ladder.GetTopExitPosition();
  auto near = [](const NavNode& n, const Vector3& p) { return Vector3::Distance(n.position(), p) <= 1.0f; };
  for (int g = 0; g < w->GraphCount(); ++g) {
    NavGraph* graph = w->graph(g);
    if (!graph || graph->type() != NavGraphType::Point) continue;
    for (int i = 0; i < graph->NodeCount(); ++i) {
      const NavNode& node = graph->nodes()[static_cast<size_t>(i)];
      if (node.removed() || node.tag() != LADDER_TAG) continue;
      const bool atBottom = near(node, bottom);
      if (!atBottom && !near(node, top)) continue;
      const Vector3& other = atBottom ? top : bottom;
      for (const NavConnection& c : node.connections()) {
        const NavNode* end = w->Node(c.target);
        if (!end || end->tag() != LADDER_TAG || !near(*end, other)) continue;
        const NavNodeRef self{g, i};
        // Either end may be met first, so the exit beside the found node decides which reference
        // is the bottom one and which the top.
        ladder.bottomNode = atBottom ? self : c.target;
        ladder.topNode = atBottom ? c.target : self;
        return true;
      }
    }
  }
  // Without a matching pair the ladder's node fields keep the values they had before the call.
  return false;
}

}  // namespace fp
