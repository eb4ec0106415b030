#pragma once
// The call button's overlay: while the button is held it shows the registered order points in
// view (the one looked at most directly, within its issue distance, is the aimed point) or, for
// target orders, frames the enemy soldier or vehicle the player looks at. The player's controller
// reads the aimed point and the attack target when the button is released.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "player/squad_point_order_base_type.h"

namespace fp {

class Actor;
class Camera;
class SquadOrderPoint;

class SquadPointUi : public SingletonComponent<SquadPointUi, SingletonRule::LastWins> {
 public:
  using SquadPointOrderBaseType = fp::SquadPointOrderBaseType;
  static constexpr float AIM_DOT = 0.95f;
  static constexpr float SELECTOR_HEIGHT = 50.0f;

  template <class V>
  void Reflect(V& v) {
    v("pointOrderContainer", pointOrderContainer);
    v("targetOrderContainer", targetOrderContainer);
    v("selector", selector);
    v("selectorLabel", selectorLabel);
    v("pointSelector", pointSelector);
    v("targetSelector", targetSelector);
    v("openUiSound", openUiSound);
    v("orderUiSound", orderUiSound);
    v("orderQuickUiSound", orderQuickUiSound);
    v("cancelOrderUiSound", cancelOrderUiSound);
    v("canvas", canvas);
  }
  SquadPointUi() = default;
  // A copy (from a template) starts with no registered points.
  SquadPointUi(const SquadPointUi& o)
      : SingletonComponent(o),
        pointOrderContainer(o.pointOrderContainer),
        targetOrderContainer(o.targetOrderContainer),
        selector(o.selector),
        selectorLabel(o.selectorLabel),
        pointSelector(o.pointSelector),
        targetSelector(o.targetSelector),
        openUiSound(o.openUiSound),
        orderUiSound(o.orderUiSound),
        orderQuickUiSound(o.orderQuickUiSound),
        cancelOrderUiSound(o.cancelOrderUiSound),
        canvas(o.canvas) {}

  void Awake() override;
  void LateUpdate() override;

  static void Show(SquadPointOrderBaseType type);
  static void Hide(bool animate);
  static bool IsOpen();
  static SquadOrderPoint* GetAimingAtPoint();
  static Actor* GetAttackTarget();
  static void SetDefaultText(const std::string& text);
  static void Register(SquadOrderPoint* point);
  static void Unregister(SquadOrderPoint* point);
  static void PlayShowUi();
  static void PlayCommitOrder();
  static void PlayCommitOrderQuick();
  static void PlayCancelOrderUi();

  // The aimed point among `points` seen from `cam`: within its issue distance, in front, and the
  // first whose view dot beats the best so far (starting at AIM_DOT). Null when none.
  static SquadOrderPoint* PickAimedPoint(const std::vector<Ref<SquadOrderPoint>>& points, const Camera* cam);
  // The enemy the player looks at: a living actor of the other team that sees the player, inside
  // the cone cos(0.2 x field of view), least distance - 50 x closeness to the view line (- 50 more
  // when seated). Null when none.
  static Actor* PickAttackTarget(int playerTeam, const Camera* cam, bool requireSight = true);

  SquadPointOrderBaseType type = SquadPointOrderBaseType::PointOrder;
  Ref<RectTransform> pointOrderContainer, targetOrderContainer, selector;
  Ref<Text> selectorLabel;
  Ref<GameObject> pointSelector, targetSelector;
  Ref<AudioSource> openUiSound, orderUiSound, orderQuickUiSound, cancelOrderUiSound;
  Ref<Canvas> canvas;
  std::vector<Ref<SquadOrderPoint>> points;
  Ref<Actor> attackTarget;
  Ref<SquadOrderPoint> aimedPoint;
  std::string defaultText = "ISSUE ORDER";
  TimedAction showAction{0.07f};
  TimedAction hideAction{0.4f};
  bool hiding = false;

 private:
  static void Play(AudioSource* s);
  void UpdatePointOrders(float r, Camera* cam);
  void UpdateTargetOrders(float r, Camera* cam);
  void SetIcon(SquadOrderPoint* p, bool on);
};

}  // namespace fp
