#pragma once
// The battle-plan screen: the player draws orders for the whole team on the minimap. Dragging
// from one spawn point's marker to another's makes an attack order, releasing on the same marker
// a defend order; both go to the order manager as player orders. Each order is shown as an arrow
// or a shield, which a sweep of the pointer with the right button held erases.
#include <map>
#include <vector>

#include "ai/order.h"
#include "ai/tactics_order_indicator.h"
#include "ai/tactics_point.h"
#include "core/singleton_component.h"
#include "engine/math/vector2.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace fp {

class SpawnPoint;

class BattlePlanUi : public SingletonComponent<BattlePlanUi, SingletonRule::LastWins> {
 public:
  static constexpr int PLAYER_ORDER_PRIORITY = 10;

  template <class V>
  void Reflect(V& v) {
    v("tacticsPanel", tacticsPanel);
    v("tacticsPointPrefab", tacticsPointPrefab);
    v("attackArrowPrefab", attackArrowPrefab);
    v("defendShieldPrefab", defendShieldPrefab);
    v("arrow", arrow);
    v("canvas", canvas);
  }
  BattlePlanUi() = default;
  // A copy (from a template) starts with no points or orders.
  BattlePlanUi(const BattlePlanUi& o)
      : SingletonComponent(o),
        tacticsPanel(o.tacticsPanel),
        tacticsPointPrefab(o.tacticsPointPrefab),
        attackArrowPrefab(o.attackArrowPrefab),
        defendShieldPrefab(o.defendShieldPrefab),
        arrow(o.arrow),
        canvas(o.canvas) {}

  void Awake() override;
  void Update() override;

  // One marker per spawn point of the registry at its minimap button's anchors, and the
  // rubber-band arrow. A second call rebuilds the markers.
  static void Setup();
  static void Open();
  static void Close();
  static bool IsOpen();
  // Shows or hides the tactics panel (the loadout screen's tactics tab).
  static void SetTacticsPanelVisible(bool visible);

  void StartDragPoint(TacticsPoint* point);
  void EndDrag();
  void PointerEntered(TacticsPoint* point);
  void PointerExited(TacticsPoint* point);
  // A new player order: attack from one point to another, defend when both are the same.
  OrderPtr DragCompleted(TacticsPoint* from, TacticsPoint* to);
  void RemoveOrder(const OrderPtr& order);
  static void UpdateTacticsPointColor(SpawnPoint* point);
  static void ForcePlayerOrdersChanged(bool force);
  // The living player's squad regroups on the player.
  static void Regroup();
  // A screen pixel relative to the tactics panel (0..1 across it).
  Vector2 LocalPositionWorldPixel(Vector2 screen) const;

  TacticsPoint* PointOf(const SpawnPoint* point) const;
  const std::map<OrderPtr, Ref<TacticsOrderIndicator>>& Indicators() const { return orderIndicators; }

  Ref<RectTransform> tacticsPanel;
  Ref<GameObject> tacticsPointPrefab, attackArrowPrefab, defendShieldPrefab;
  Ref<RectTransform> arrow;
  Ref<Canvas> canvas;
  Ref<TacticsPoint> dragStart, hoveredPoint;
  bool dragging = false;

 private:
  // Places an arrow's rectangle between two anchors of the panel.
  void PlaceArrow(RectTransform* rt, Vector2 a, Vector2 b) const;
  Vector2 PanelSize() const;

  std::map<OrderPtr, Ref<TacticsOrderIndicator>> orderIndicators;
  std::vector<std::pair<Ref<SpawnPoint>, Ref<TacticsPoint>>> tacticsPoints;
  bool setUp = false;
  bool openOnItsOwn = false;
};

}  // namespace fp
