#pragma once
// The base of the editor's gizmos: the handles drawn over the selection (or the brush) that the
// user grabs with the mouse. A gizmo is an object tree on the gizmo-part layer; each grabbable
// piece below it is a SelectableGizmoPart. An inactive gizmo shows nothing (its children are
// deactivated); grabbing a part activates the gizmo with that part selected.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class MapEditor;
class MeInput;
class SelectableGizmoPart;

class AbstractGizmo : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  // Moves the tree to the gizmo-part layer, collects the parts and starts disabled.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Enables the gizmo; with a part, that part is selected (it is grabbed).
  virtual void Activate(SelectableGizmoPart* part = nullptr);
  void Deactivate() { SetEnabled(false); }
  bool IsActive() const { return enabled(); }
  bool HasSelectedPart() const;
  bool IsInteractable() const { return isInteractable_; }
  // A change tells every part (OnInteractableChanged).
  void SetInteractable(bool interactable);
  std::vector<SelectableGizmoPart*> parts() const;

 protected:
  MapEditor* editor() const;
  MeInput* input() const;
  void ShowChildren(bool show);

  bool isInteractable_ = true;
  std::vector<Ref<SelectableGizmoPart>> parts_;
};

}  // namespace fp
