#pragma once
// A named object in a scene: a transform, its components, a tag, a layer and an active flag.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/object/component_cast.h"
#include "engine/object/object.h"

namespace fp {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or in `scene`), with a plain Transform.
  static GameObject* Create(std::string name = "GameObject", Scene* scene = nullptr);
  // Creates an object whose transform is of type T (a Transform subclass such as RectTransform).
  template <class T>
  static GameObject* CreateWith(std::string name, Scene* scene = nullptr) {
    auto t = std::make_unique<T>();
    t->SetCloner([](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    });
    t->SetCallbacks(T::template CallbacksOf<T>());
    return CreateWithTransform(std::move(name), std::move(t), scene);
  }
  static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Scene* scene);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);
  bool isStatic = false;

  bool activeSelf() const { return activeSelf_; }
  // Active itself, every parent active, and in a loaded scene.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Adds a component; Awake and OnEnable run at once when the object is active in a loaded scene.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->SetCallbacks(T::template CallbacksOf<T>());
    T* raw = c.get();
    if constexpr (std::is_copy_constructible_v<T>) {
      c->SetCloner([](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      });
    }
    // Null when the component's Awake destroyed its own object (a duplicate singleton does).
    if (!AttachComponent(std::move(c))) return nullptr;
    return raw;
  }
  Component* AddComponentInstance(std::unique_ptr<Component> c) { return AttachComponent(std::move(c)); }
  template <class T>
  T* GetOrAddComponent() {
    if (T* c = GetComponent<T>()) return c;
    return AddComponent<T>();
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then the children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitDepthFirst([&](const GameObject* go) {
      if (!includeInactive && !go->activeInHierarchyOrTemplate()) return false;
      found = go->GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitDepthFirst([&](const GameObject* go) {
      if (!includeInactive && !go->activeInHierarchyOrTemplate()) return false;
      for (auto& c : go->components_)
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
      return false;
    });
    return out;
  }
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->Parent()) {
      if (!includeInactive && !go->activeInHierarchyOrTemplate()) continue;
      if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->Parent()) {
      if (!includeInactive && !go->activeInHierarchyOrTemplate()) continue;
      for (auto* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The callbacks (ComponentCallback bits) any of its components may override.
  uint32_t componentCallbacks() const { return componentCallbacks_; }
  // A number that changes whenever a component is added or removed. No two objects, and no two
  // states of one object's list, ever share one, so an equal number means the very same components
  // in the same order, and whatever was found among them still holds.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // Finds an active object by name in the loaded scenes (a path "a/b" walks children).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Calls fn for this object and each descendant, depth first; stops when fn returns true.
  template <class Fn>
  bool VisitDepthFirst(Fn&& fn) const;

  GameObject* Parent() const;

  // Implementation hooks for the transform, the scene and the frame loop.
  void SetSceneInternal(Scene* scene) { scene_ = scene; }
  void RefreshActiveState();  // recomputes activeInHierarchy here and below, running callbacks
  // Activates several hierarchies so that all are active before any activation callback runs.
  static void ActivateTogether(const std::vector<GameObject*>& roots);
  void DestroyNow();          // runs OnDisable/OnDestroy here and below and frees the subtree
  void RemoveComponentNow(Component* c);
  bool activeInHierarchyOrTemplate() const;

 private:
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  friend class Scene;
  friend GameObject* InstantiateObject(const GameObject& original, Scene* scene);
  Component* AttachComponent(std::unique_ptr<Component> c);
  void RunActivationCallbacks(bool active);
  void RefreshActiveStateRecursive();

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint32_t componentCallbacks_ = 0;
  uint64_t componentsVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;

 public:
  size_t sceneIndex = 0;  // position in the owning scene's object list
  static constexpr size_t NO_ROOT = static_cast<size_t>(-1);
  size_t rootIndex = NO_ROOT;  // position in the owning scene's root list, while it is a root
};

// Copies an object with its whole hierarchy. The copy is named name + "(Clone)"; references that
// point into the copied hierarchy are re-pointed into the copy. It lands in the active scene (or
// under `parent`), at the given world pose when one is given.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the object a component is on and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace fp

#include "engine/object/transform.h"
