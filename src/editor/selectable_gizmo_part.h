#pragma once
// A grabbable piece of a gizmo. A part is selected exactly while its component is enabled: from
// the press that grabbed it until the first frame the left button is up.
#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class AbstractGizmo;
class MapEditor;
class MeInput;

class SelectableGizmoPart : public MonoBehaviour {
 public:
  static constexpr float RAYCAST_MAX_DISTANCE = 1000.0f;

  template <class V>
  void Reflect(V&) {}

  // Finds its gizmo and starts disabled (not selected).
  void Awake() override;
  // Before the tools, so the tool reads this frame's change of the gizmo.
  int ExecutionOrder() const override { return -50; }

  AbstractGizmo* GetGizmo() const;
  bool IsSelected() const { return enabled(); }
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual void OnInteractableChanged() = 0;

  // A ray of 1000 units against the gizmo-part layer only: the part of the hit object (in its
  // children, else its parents), or none.
  static SelectableGizmoPart* RayCast(const Ray& ray);

 protected:
  MapEditor* editor() const;
  MeInput* input() const;

 private:
  mutable Ref<AbstractGizmo> gizmo_;
};

}  // namespace fp
