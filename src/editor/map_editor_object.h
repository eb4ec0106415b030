#pragma once
// An editor object: the component on a scene object of the editor scene that stands for one thing
// a map file stores besides terrain and level settings (a placed template, a capture point, a
// spawn point, a vehicle or turret spawner, an avoidance box, the scenery camera). It knows its
// kind, shows a rendering of a template, can be selected, cloned, deleted and restored, and shows
// its editable fields (the object's name first) through its property provider.
#include <string>
#include <vector>

#include "editor/editor_layers.h"
#include "editor/map_editor_action.h"
#include "editor/pathfinding_colliders.h"
#include "editor/prefab_renderer.h"
#include "editor/selectable_object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/scene/find_objects.h"

namespace fp {

class Transform;

class MapEditorObject : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  virtual std::string GetCategoryName() const = 0;
  virtual void RenderAsPreview(bool preview);
  virtual void Delete();
  virtual void Undelete();
  virtual void Destroy();
  virtual MapEditorObject* Clone() = 0;

  // The component and its object exist, the object is not deleted and is no placement preview.
  bool ShouldSave() const;
  bool IsDeleted() const;
  bool IsPreview() const;
  SelectableObject* GetSelectableObject() const { return selectableObject.get(); }
  PrefabRenderer* GetPrefabRenderer() const { return prefabRenderer.get(); }
  std::string name() const { return gameObject()->name(); }

  // A kind on a new, empty scene object under `parent` (at the world origin, with the template's
  // local rotation and scale), rendering the template in strict mode with selection colliders
  // made from it; an empty name takes the kind's category.
  template <class T>
  static T* Create(const GameObject* templ, const std::string& name, Transform* parent, bool copyPathfindingColliders) {
    GameObject* go = NewObject(templ, parent);
    T* object = go->AddComponent<T>();
    object->Setup(templ, name, copyPathfindingColliders);
    return object;
  }
  // A kind on a whole instance of a template under `parent`; the instance is its own rendering
  // unless an in-editor rendering is given.
  template <class T>
  static T* Instantiate(const GameObject& templ, const GameObject* inEditorRendering, const std::string& name, Transform* parent) {
    GameObject* go = fp::Instantiate(&templ, parent, false);
    T* object = go->GetComponent<T>();
    if (!object) object = go->AddComponent<T>();
    object->SetupInstance(inEditorRendering, name);
    return object;
  }

  // The live, undeleted, non-preview objects of a kind, in scene order.
  template <class T>
  static std::vector<T*> FindObjectsToSave() {
    std::vector<T*> out;
    for (T* o : FindObjectsOfType<T>(false))
      if (o->ShouldSave()) out.push_back(o);
    return out;
  }

  Ref<PrefabRenderer> prefabRenderer;
  Ref<SelectableObject> selectableObject;
  // The copy of the template's colliders that the level's navigation scan sees; none for kinds
  // that do not copy them, for clones and for instanced templates.
  Ref<PathfindingColliders> pathfindingColliders;
  // A copy of the object (the clipboard's, a duplicate) points at its own parts, not the original's.
  void RemapReferences(const ObjectRemap& remap) override {
    MonoBehaviour::RemapReferences(remap);
    remap.Apply(prefabRenderer);
    remap.Apply(selectableObject);
    remap.Apply(pathfindingColliders);
  }

 protected:
  // The clone of a kind: same parent, local transform and property values (copied without
  // change notification).
  template <class T>
  T* CloneAs(const GameObject* templ) {
    T* clone = Create<T>(templ, gameObject()->name(), transform()->parent(), false);
    FinishClone(*clone);
    return clone;
  }
  void FinishClone(MapEditorObject& clone);

 private:
  static GameObject* NewObject(const GameObject* templ, Transform* parent);
  void Setup(const GameObject* templ, const std::string& name, bool copyPathfindingColliders);
  void SetupInstance(const GameObject* inEditorRendering, const std::string& name);
};

}  // namespace fp
