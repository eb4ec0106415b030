/*
 * Creates, activates, searches, copies and destroys game objects. Activation takes two passes:
 * flags are set down the whole hierarchy, then Awake and OnEnable run from a list of Refs. A
 * callback may destroy the object it runs on, so the code takes the slot beforehand and tests its
 * pointer afterwards. Copies are assembled in the template store and wake only once they reach a
 * live scene. Destruction walks a subtree collected up front, stage by stage, and frees memory
 * last.
 */
#include "engine/object/game_object.h"

#include <algorithm>
#include <atomic>

#include "engine/object/component.h"
#include "engine/object/layer_change.h"
#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_internal.h"

namespace fp {

namespace {
// Numbers for component lists, handed out once each (0 is never one).
uint64_t NextComponentsVersion() {
  static std::atomic<uint64_t> next{1};
  // Relaxed order is enough: only the uniqueness of the number matters, and no other data is
  // published through it.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
  // The raw pointer must be taken before ownership moves into components_, where the transform
  // becomes the first entry.
  transform_ = transform.get();
  transform->AttachTo(this);
  componentCallbacks_ = transform->callbacks();
  components_.push_back(std::move(transform));
  componentsVersion_ = NextComponentsVersion();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) {
  return CreateWith<Transform>(std::move(name), scene);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform, Scene* scene) {
  Scene* target = scene ? scene : detail::DefaultCreationScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  target->AdoptObject(std::move(owned));
  target->AddRoot(go);
  // The object starts inactive and turns active here if its scene is live. It holds only its
  // transform so far, so components added later are woken by AttachComponent.
  go->RefreshActiveState();
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31 (got " + std::to_string(layer) + ")");
    return;
  }
  // An unchanged layer returns early, so the hook runs only for real changes. The hook may be null
  // when nothing has set it.
  if (layer_ == layer) return;
  layer_ = layer;
  if (detail::layerChanged) detail::layerChanged(this);
}

void GameObject::SetLayerRecursively(int layer) {
  VisitDepthFirst([layer](const GameObject* g) {
    const_cast<GameObject*>(g)->SetLayer(layer);
    return false;
  });
}

// Under an inactive parent this changes only activeSelf_: the refresh computes false again and
// stops. The stored flag takes effect once the parent becomes active.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveState();
}

bool GameObject::activeInHierarchyOrTemplate() const {
  if (scene_ && !scene_->isLive()) {
    // Templates are never active; for queries they count as active when every level is.
    for (const GameObject* g = this; g; g = g->Parent())
      if (!g->activeSelf_) return false;
    return true;
  }
  return activeInHierarchy_;
}

// On an inactive object the component is only stored; its Awake waits for the first activation in
// RunActivationCallbacks. A null result means that Awake destroyed the object and the component
// with it.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->AttachTo(this);
  raw->life().objectActive = activeInHierarchy_;
  componentCallbacks_ |= raw->callbacks();
  components_.push_back(std::move(c));
  componentsVersion_ = NextComponentsVersion();
  if (activeInHierarchy_) {
    // Set before the call, so that an Awake which switches its object off and on does not make
    // RunActivationCallbacks wake it a second time.
    raw->life().awoken = true;
    detail::RegisterComponent(raw);
    // Awake may destroy this object at once (a duplicate singleton does): then stop here.
    auto self = slot();
    detail::SafeCall(raw, "Awake", [](Component* x) { x->Awake(); });
    if (!self->ptr) return nullptr;
    // Everything is read again because Awake may have changed it. If Awake calls SetActive(false)
    // and then SetActive(true), the nested activation has already run OnEnable, and enabledCalled
    // prevents a second one.
    if (raw->IsEnabled() && !raw->IsPendingDestroy() && activeInHierarchy_ && !raw->life().enabledCalled) {
      raw->life().enabledCalled = true;
      detail::SafeCall(raw, "OnEnable", [](Component* x) { x->OnEnable(); });
    }
  }
  return raw;
}

namespace {
// While a scene is being woken, activation callbacks wait here so that every object of the scene
// is active before the first Awake runs.
std::vector<Ref<GameObject>>* g_deferredActivation = nullptr;
}  // namespace

void GameObject::RefreshActiveState() { ActivateTogether({this}); }

void GameObject::RefreshActiveStateRecursive() {
  GameObject* parent = Parent();
  bool active = activeSelf_ && !IsPendingDestroy() && scene_ && scene_->isLive() &&
                (parent ? parent->activeInHierarchy_ : true);
  // Children depend on this object only through this flag, so an unchanged flag ends the walk. A
  // child with activeSelf_ false under a newly activated parent stays false, and its whole branch
  // is left alone.
  if (active == activeInHierarchy_) return;
  // Stored before callbacks and recursion: callbacks must read the new state, and each child
  // computes its own from its parent's flag.
  activeInHierarchy_ = active;
  detail::NoteActiveInHierarchy(this);
  // A callback may destroy this object at once; nothing of it may be touched afterwards.
  auto self = slot();
  if (g_deferredActivation && active)
    g_deferredActivation->push_back(Ref<GameObject>(this));
  else
    RunActivationCallbacks(active);
  if (!self->ptr) return;
  // The children are copied into Refs because a callback may reparent or destroy some of them
  // while the loop runs; a destroyed one reads null and is skipped.
  std::vector<Ref<GameObject>> kids;
  for (Transform* child : transform_->children()) kids.emplace_back(child->gameObject());
  for (auto& kid : kids)
    if (kid) kid->RefreshActiveStateRecursive();
}

// The outer list is saved and restored, so a call made from inside an OnDisable collects into its
// own list and finishes its own wake-ups before returning. Within one call, parents wake before
// their children.
void GameObject::ActivateTogether(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> deferred;
  auto* outer = g_deferredActivation;
  g_deferredActivation = &deferred;
  for (GameObject* root : roots) root->RefreshActiveStateRecursive();
  g_deferredActivation = outer;
  // An earlier callback may have destroyed or deactivated a later entry, so both are checked again
  // just before its turn.
  for (auto& ref : deferred)
    if (ref && ref->activeInHierarchy_) ref->RunActivationCallbacks(true);
}

void GameObject::RunActivationCallbacks(bool active) {
  auto self = slot();
  // Index loops: a callback may add components to this object, or destroy it at once.
  for (size_t i = 0; i < components_.size() && self->ptr; ++i) {
    Component* c = components_[i].get();
    if (c == transform_ || c->IsPendingDestroy()) continue;
    if (active) {
      // Awake runs once in a component's life; later activations bring only OnEnable.
      if (!c->life().awoken) {
        c->life().awoken = true;
        detail::RegisterComponent(c);
        detail::SafeCall(c, "Awake", [](Component* x) { x->Awake(); });
        if (!self->ptr) return;
      }
      if (activeInHierarchy_ && c->IsEnabled() && !c->life().enabledCalled) {
        c->life().enabledCalled = true;
        detail::SafeCall(c, "OnEnable", [](Component* x) { x->OnEnable(); });
      }
    } else {
      if (c->life().enabledCalled) {
        // Cleared before the call, so a nested deactivation cannot send OnDisable twice for one
        // OnEnable.
        c->life().enabledCalled = false;
        detail::SafeCall(c, "OnDisable", [](Component* x) { x->OnDisable(); });
      }
      // Routines end when their object is deactivated.
      detail::StopRoutinesOf(c);
    }
  }
}

namespace {

// OnDisable runs only if an OnEnable is still unmatched, and OnDestroy only if Awake ran, so a
// component that was never active ends silently. The clean-up follows the callbacks and so also
// drops routines or invokes they started.
void EndComponent(Component* c) {
  if (c->life().enabledCalled) {
    c->life().enabledCalled = false;
    detail::SafeCall(c, "OnDisable", [](Component* x) { x->OnDisable(); });
  }
  if (c->life().awoken) detail::SafeCall(c, "OnDestroy", [](Component* x) { x->OnDestroy(); });
  detail::UnregisterComponent(c);
  detail::StopRoutinesOf(c);
  detail::CancelInvokesOf(c);
}

}  // namespace

void GameObject::DestroyNow() {
  // Collect the subtree first: callbacks below must not see a half-freed hierarchy.
  std::vector<GameObject*> subtree;
  VisitDepthFirst([&](const GameObject* g) {
    subtree.push_back(const_cast<GameObject*>(g));
    return false;
  });
  // The whole subtree is marked before the first callback, so each callback sees every member as
  // pending.
  for (GameObject* g : subtree) {
    g->MarkPendingDestroy();
    for (auto& c : g->components_) c->MarkPendingDestroy();
  }
  // Unhook from the parent or the scene's root list.
  if (Transform* p = transform_->parent()) {
    p->DetachChild(transform_);
    transform_->parent_ = nullptr;
    transform_->RebaseRotations();
  } else if (scene_) {
    scene_->RemoveRoot(this);
  }
  for (GameObject* g : subtree) {
    // Cleared first, so a component that a callback adds to this object is stored without waking.
    // The index loop still reaches it as the vector grows.
    g->activeInHierarchy_ = false;
    detail::NoteActiveInHierarchy(g);
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c != g->transform_) EndComponent(c);
    }
  }
  // Slots are released only after every callback has run, so an OnDestroy can still follow Refs to
  // the rest of the subtree. From here on they all read null, before any memory is freed.
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) c->ReleaseSlot();
    g->ReleaseSlot();
  }
  for (GameObject* g : subtree) {
    g->transform_->ForgetChildren();
    g->transform_->RebaseRotations();
  }
  // The first entry is this object itself, so members must not be touched once the loop has begun;
  // it uses only locals.
  for (GameObject* g : subtree) {
    Scene* s = g->scene_;
    if (s) {
      auto owned = s->ReleaseObject(g);
      owned.reset();
    }
  }
}

void GameObject::RemoveComponentNow(Component* c) {
  if (!c || c == transform_) return;
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  c->MarkPendingDestroy();
  EndComponent(c);
  c->ReleaseSlot();
  // Find again: a callback may have added components and moved the vector.
  it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
  componentsVersion_ = NextComponentsVersion();
  // Bits cannot simply be subtracted, since another component may share them. With masks 1 and 3,
  // removing the second must leave 1, so the union is rebuilt.
  componentCallbacks_ = 0;
  for (auto& left : components_) componentCallbacks_ |= left->callbacks();
}

GameObject* GameObject::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  // A path starts at a root object with or without the leading slash. "/a/b" becomes first "a" and
  // rest "b"; "/a" leaves rest empty and returns the root. If one root named "a" has no active
  // match, the next one is tried.
  if (name.find('/') != std::string_view::npos) {
    bool rooted = name.front() == '/';
    if (rooted) name.remove_prefix(1);
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    for (Scene* s : SceneManager::LiveScenes())
      for (GameObject* root : s->GetRootGameObjects()) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        if (rest.empty()) return root;
        Transform* t = root->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    return nullptr;
  }
  GameObject* found = nullptr;
  for (Scene* s : SceneManager::LiveScenes())
    for (GameObject* root : s->GetRootGameObjects()) {
      root->VisitDepthFirst([&](const GameObject* g) {
        if (g->activeInHierarchy() && g->name() == name) found = const_cast<GameObject*>(g);
        return found != nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // Gathers every match before taking the first, so it costs a full search of the live scenes.
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* s : SceneManager::LiveScenes())
    for (GameObject* root : s->GetRootGameObjects())
      root->VisitDepthFirst([&](const GameObject* g) {
        if (g->activeInHierarchy() && g->tag() == tag) out.push_back(const_cast<GameObject*>(g));
        return false;
      });
  return out;
}

// Copies the hierarchy under `original` into `scene` without running any callbacks, and records
// every original-to-copy pair in `remap`.
static GameObject* CopyHierarchy(const GameObject& original, Scene* scene, Transform* parent, ObjectRemap& remap) {
  auto transformCopy = original.transform()->Clone();
  std::unique_ptr<Transform> t(static_cast<Transform*>(transformCopy.release()));
  if (!t) t = std::make_unique<Transform>(*original.transform());
  GameObject* copy = GameObject::CreateWithTransform(original.name(), std::move(t), scene);
  copy->SetTag(original.tag());
  copy->SetLayer(original.layer());
  copy->isStatic = original.isStatic;
  // Copies the object's own flag, not its state in the hierarchy: an original hidden only by its
  // parent gives a copy that can become active.
  copy->SetActive(original.activeSelf());
  remap.Add(&original, copy);
  remap.Add(original.transform(), copy->transform());
  for (auto& c : original.components()) {
    if (c.get() == original.transform()) continue;
    auto cc = c->Clone();
    // A component that yields no clone is left out and gets no remap entry. AddComponent sets a
    // cloner only for copy-constructible types.
    if (!cc) continue;
    Component* added = copy->AddComponentInstance(std::move(cc));
    remap.Add(c.get(), added);
  }
  if (parent) copy->transform()->SetParent(parent, false);
  for (Transform* child : original.transform()->children())
    CopyHierarchy(*child->gameObject(), scene, copy->transform(), remap);
  return copy;
}

// Works in two passes, because a component may refer to an object that is copied after it;
// references are re-pointed once all pairs are known. The result still sits in the template store,
// and the caller must place it.
GameObject* InstantiateObject(const GameObject& original, Scene* scene) {
  // Build the copy in the template store so nothing wakes before every reference is re-pointed.
  ObjectRemap remap;
  GameObject* copy = CopyHierarchy(original, SceneManager::TemplateStore(), nullptr, remap);
  copy->SetName(original.name() + "(Clone)");
  copy->VisitDepthFirst([&](const GameObject* g) {
    for (auto& c : g->components()) c->RemapReferences(remap);
    return false;
  });
  (void)scene;
  return copy;
}

// A copy made while a scene is being built belongs to that scene (a scene loaded beside the
// active one included), like an object created then; otherwise to the active scene.
static Scene* InstantiationScene(const GameObject* original) {
  (void)original;
  return detail::DefaultCreationScene();
}

GameObject* Instantiate(const GameObject* original) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  Scene* scene = InstantiationScene(original);
  GameObject* copy = InstantiateObject(*original, scene);
  SceneManager::MoveGameObjectToScene(copy, scene);
  return copy;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  GameObject* copy = InstantiateObject(*original, nullptr);
  if (parent) {
    if (worldPositionStays) {
      // The copy has no parent yet and carries only the original's local pose, so the world pose
      // is written first for SetParent to preserve.
      copy->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    }
    copy->transform()->SetParent(parent, worldPositionStays);
  } else {
    SceneManager::MoveGameObjectToScene(copy, InstantiationScene(original));
  }
  return copy;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  GameObject* copy = InstantiateObject(*original, nullptr);
  // Set before the copy enters a live scene, so its Awake already sees the final pose.
  copy->transform()->SetPositionAndRotation(position, rotation);
  if (parent) {
    copy->transform()->SetParent(parent, true);
  } else {
    SceneManager::MoveGameObjectToScene(copy, InstantiationScene(original));
  }
  return copy;
}

}  // namespace fp
