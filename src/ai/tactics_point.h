/*
 * Ties one spawn point to its clickable graphic and hands pointer events on to the battle plan,
 * which runs the drag.
 */
#pragma once
#include "engine/object/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace fp {

class SpawnPoint;

// A spawn point's marker on the battle plan.
class TacticsPoint : public MonoBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  template <class V>
  void Reflect(V& v) {
    v("graphic", graphic);
  }
  void Start() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  // The owner's team colour on the graphic.
  void UpdateColor();
  // Null when the object's transform is not a RectTransform.
  RectTransform* rect() const { return dynamic_cast<RectTransform*>(transform()); }

  // Not visited by Reflect; while it is empty UpdateColor changes nothing, so it must be set
  // before Start for the first colouring.
  Ref<SpawnPoint> spawnPoint;
  Ref<Graphic> graphic;
};

}  // namespace fp
