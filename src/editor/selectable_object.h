#pragma once
// The component every editor object carries to be picked, outlined and deleted in the editor.
// Deleting deactivates the object (so an undo can bring it back); only Destroy removes it.
// ISelectedNotify stays here: the interface the selectable object calls on its children.
#include <optional>
#include <vector>

#include "editor/map_editor_action.h"
#include "engine/math/ray.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

// Told when the selectable object above it is selected or deselected.
class ISelectedNotify {
 public:
  virtual ~ISelectedNotify() = default;
  virtual void OnSelected() = 0;
  virtual void OnDeselected() = 0;
};

class SelectableObject : public Behaviour {
 public:
  static constexpr float RAY_LENGTH = 1000.0f;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool IsDeleted() const;
  void Delete();
  void Undelete();
  void Destroy();

  // Collects the notified components below the object (none while this is not active).
  void Scan();
  bool IsOutlineEnabled() const;
  void EnableOutline();
  void DisableOutline();

  virtual bool IsActionDisabled(MapEditorAction action) const { return Meets(disabledActions, action); }
  void DisableAction(MapEditorAction action) { disabledActions = disabledActions | action; }

  // Makes the selection copy of a template under this object: the template's transforms, its
  // meshes (as mesh colliders) and, when its settings keep them, its own colliders, on the
  // selectable layer. An earlier copy is destroyed first.
  GameObject* GenerateColliders(const GameObject& templ);

  // The selection copy the clicks are cast against, or none.
  GameObject* container() const { return container_.get(); }
  void SetContainer(GameObject* c) { container_ = c; }
  // A copy points at its own selection copy, so regenerating it never removes the original's.
  void RemapReferences(const ObjectRemap& remap) override {
    Behaviour::RemapReferences(remap);
    remap.Apply(container_);
  }

  // A ray of 1000 units against the selectable and terrain layers: the selectable object of the
  // hit (in its children, else its parents), or none. A terrain hit in front gives none.
  static SelectableObject* RayCast(const Ray& ray);

  MapEditorAction disabledActions = MapEditorAction::None;

 private:
  void NotifyChildren();
  Ref<GameObject> container_;
  std::optional<std::vector<ISelectedNotify*>> notifiedComponents_;
};

}  // namespace fp
