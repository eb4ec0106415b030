/*
 * Keeps the objects and roots of scenes in flat lists and runs the queue of scene loads and
 * unloads. Load and unload requests check their input and append to `pending`; ProcessPending
 * later works from the front, so they finish in the order they were made. LoadNow and UnloadNow do
 * the real work and fire the events, and a single-mode load first empties the `scenes` list. The
 * kept-objects scene and the template store live outside that list, which is why loads leave them
 * alone. The state is shared with no locking, so calls have to come from one thread.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <deque>

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_internal.h"

namespace fp {

// Takes ownership only. A root object also needs AddRoot, or GetRootGameObjects will not list it.
void Scene::AdoptObject(std::unique_ptr<GameObject> go) {
  go->sceneIndex = objects_.size();
  go->SetSceneInternal(this);
  objects_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::ReleaseObject(GameObject* go) {
  size_t i = go->sceneIndex;
  // An object held by another scene fails this test and gives null, instead of releasing whatever
  // sits at that index here.
  if (i >= objects_.size() || objects_[i].get() != go) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  // The last object fills the gap, so removal costs no shift: releasing a from [a, b, c] leaves
  // [c, b] with c's sceneIndex set to 0.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex = i;
  }
  objects_.pop_back();
  RemoveRoot(go);
  go->SetSceneInternal(nullptr);
  return owned;
}

// A root's stored index counts only if the slot points back at it, so an index left from another
// scene is not mistaken for membership.
bool Scene::HoldsRoot(const GameObject* go) const {
  return go->rootIndex < roots_.size() && roots_[go->rootIndex] == go;
}

void Scene::AddRoot(GameObject* go, int index) {
  // A root already held keeps its place, whatever index was asked for.
  if (HoldsRoot(go)) return;
  if (index < 0 || index >= rootCount()) {
    go->rootIndex = roots_.size();
    roots_.push_back(go);
    return;
  }
  // `index` counts roots, not slots. In [A, null, B] position 1 means B, which sits in slot 2, so
  // the holes must go before the insertion.
  CompactRoots();
  roots_.insert(roots_.begin() + index, go);
  for (size_t i = index; i < roots_.size(); ++i) roots_[i]->rootIndex = i;
}

void Scene::RemoveRoot(GameObject* go) {
  if (!HoldsRoot(go)) return;
  // Leaving a hole keeps the rootIndex of the other roots valid.
  roots_[go->rootIndex] = nullptr;
  go->rootIndex = GameObject::NO_ROOT;
  ++rootHoles_;
  // Trimming keeps the last slot filled, which LastRoot relies on. Removing C from [A, null, C]
  // pops two slots and leaves [A] with no holes.
  while (!roots_.empty() && !roots_.back()) {
    roots_.pop_back();
    --rootHoles_;
  }
  // Compacts only when more than 32 holes make up over half the slots, so the cost is spread over
  // many removals: 33 holes in 65 slots trigger it, 33 in 66 do not.
  if (rootHoles_ > 32 && rootHoles_ * 2 > roots_.size()) CompactRoots();
}

void Scene::CompactRoots() {
  if (rootHoles_ == 0) return;
  size_t w = 0;
  for (GameObject* go : roots_) {
    if (!go) continue;
    go->rootIndex = w;
    // The write position never passes the read position, so packing in place loses no root and
    // keeps their order.
    roots_[w++] = go;
  }
  roots_.resize(w);
  rootHoles_ = 0;
}

// Returns a copy, so callers can run callbacks that add or remove roots while they walk it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size() - rootHoles_);
  for (GameObject* go : roots_)
    if (go) out.push_back(go);
  return out;
}

GameObject* Scene::LastRoot() { return roots_.empty() ? nullptr : roots_.back(); }

// A queued request. Loads use buildIndex and mode; unloads use unloadTarget, which does not own
// the scene.
struct PendingSceneOp {
  enum Kind { Load, Unload } kind = Load;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  Scene* unloadTarget = nullptr;
  std::shared_ptr<AsyncOperation> op;  // null for a load made with LoadScene
};

struct SceneManagerState {
  std::vector<SceneEntry> buildList;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::unique_ptr<Scene> dontDestroy;
  std::unique_ptr<Scene> templates;
  std::deque<PendingSceneOp> pending;
  int nextHandle = 1;
  Event<Scene*, LoadSceneMode> loaded;
  Event<Scene*> unloaded;
  Event<Scene*, Scene*> activeChanged;

  // Adds a loaded scene at the end of the list; making it active is left to the caller.
  Scene* NewScene(std::string name, int buildIndex) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->buildIndex_ = buildIndex;
    s->handle_ = nextHandle++;
    s->loaded_ = true;
    Scene* raw = s.get();
    scenes.push_back(std::move(s));
    return raw;
  }
};

static SceneManagerState& S() {
  static SceneManagerState state;
  return state;
}

// Sets the active scene directly, so activeSceneChanged does not fire for the default scene.
static void EnsureDefaultScene() {
  if (S().scenes.empty()) {
    Scene* s = S().NewScene("Untitled", -1);
    S().active = s;
  }
}

namespace detail {
Scene* DefaultCreationScene() {
  // A scene under construction comes first, so an additive load fills its own scene while another
  // one stays active.
  if (S().building) return S().building;
  EnsureDefaultScene();
  return S().active;
}
}  // namespace detail

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { S().buildList = std::move(entries); }
void SceneManager::AddToBuildList(SceneEntry entry) { S().buildList.push_back(std::move(entry)); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().buildList.size()); }

// With duplicate names the first entry wins; -1 means no match.
int SceneManager::GetBuildIndexByName(std::string_view name) {
  for (size_t i = 0; i < S().buildList.size(); ++i)
    if (S().buildList[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
  if (index < 0 || index >= sceneCountInBuildSettings()) return {};
  return S().buildList[index].name;
}

// `name` is empty when the scene was asked for by number.
static bool CheckIndex(int buildIndex, std::string_view name) {
  if (buildIndex < 0 || buildIndex >= SceneManager::sceneCountInBuildSettings()) {
    std::string what = "Scene ";
    if (name.empty()) {
      what += "#";
      what += std::to_string(buildIndex);
    } else {
      what += "'";
      what += name;
      what += "'";
    }
    Log::Error(what + " cannot be loaded: it is not in the build list");
    return false;
  }
  return true;
}

// True means the load was queued, not that the scene exists yet.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex, {})) return false;
  S().pending.push_back({PendingSceneOp::Load, buildIndex, mode, nullptr, nullptr});
  return true;
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  int index = GetBuildIndexByName(name);
  // An unknown name arrives here as -1, and the name is passed along so the log shows it instead
  // of a number.
  if (!CheckIndex(index, name)) return false;
  return LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (!CheckIndex(buildIndex, {})) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back({PendingSceneOp::Load, buildIndex, mode, nullptr, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  int index = GetBuildIndexByName(name);
  if (!CheckIndex(index, name)) return nullptr;
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->isLoaded()) {
    Log::Error("UnloadSceneAsync: the scene is not loaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  S().pending.push_back({PendingSceneOp::Unload, -1, LoadSceneMode::Additive, scene, op});
  return op;
}

Scene* SceneManager::CreateScene(std::string name) { return S().NewScene(std::move(name), -1); }

Scene* SceneManager::GetActiveScene() {
  EnsureDefaultScene();
  return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // The kept-objects scene may not become active, since objects created without a named scene
  // would then land in it and outlive loads.
  if (!scene || !scene->isLoaded() || scene == S().dontDestroy.get()) return false;
  Scene* old = S().active;
  if (old == scene) return true;
  // Set before the event so that listeners asking for the active scene get the new one.
  S().active = scene;
  S().activeChanged.Invoke(old, scene);
  return true;
}

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return S().scenes[index].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : S().scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) {
  for (auto& s : S().scenes)
    if (s->buildIndex() == index) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LiveScenes() {
  std::vector<Scene*> out;
  for (auto& s : S().scenes) out.push_back(s.get());
  if (S().dontDestroy) out.push_back(S().dontDestroy.get());
  return out;
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().activeChanged; }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform()->parent()) {
    Log::Warning("DontDestroyOnLoad only works on root objects; '" + go->name() + "' keeps its root instead");
    // A child is not split from its hierarchy: the whole tree under its root is kept.
    go = go->transform()->root()->gameObject();
  }
  if (!S().dontDestroy) {
    S().dontDestroy = std::make_unique<Scene>();
    S().dontDestroy->name_ = "DontDestroyOnLoad";
    S().dontDestroy->handle_ = S().nextHandle++;
    S().dontDestroy->loaded_ = true;
  }
  MoveGameObjectToScene(go, S().dontDestroy.get());
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  if (!go || !scene) return;
  if (go->transform()->parent()) {
    Log::Error("MoveGameObjectToScene needs a root object; '" + go->name() + "' has a parent");
    return;
  }
  Scene* from = go->scene();
  if (from != scene) {
    // Gathered before anything moves, because each object in the hierarchy is owned separately by
    // its scene's list and has to be handed over one by one.
    std::vector<GameObject*> subtree;
    go->VisitDepthFirst([&](const GameObject* g) {
      subtree.push_back(const_cast<GameObject*>(g));
      return false;
    });
    for (GameObject* g : subtree) {
      auto owned = g->scene() ? g->scene()->ReleaseObject(g) : nullptr;
      if (owned) scene->AdoptObject(std::move(owned));
    }
    // ReleaseObject dropped the root entry in the old scene; here the object becomes the last root
    // of the new one.
    scene->AddRoot(go);
  }
  go->RefreshActiveState();
}

Scene* SceneManager::TemplateStore() {
  if (!S().templates) {
    S().templates = std::make_unique<Scene>();
    S().templates->name_ = "Templates";
    // Not live and never marked loaded, so SetActiveScene and UnloadSceneAsync both refuse this
    // scene.
    S().templates->live_ = false;
    S().templates->handle_ = S().nextHandle++;
  }
  return S().templates.get();
}

// Asks for the last root afresh on each pass, so no saved list can go stale; the loop ends only
// once each destroyed root has left the scene.
static void DestroySceneObjects(Scene* scene) {
  // Roots one by one; a root's OnDestroy may destroy other roots.
  while (GameObject* root = scene->LastRoot()) root->DestroyNow();
  // Anything not reachable from a root (should not happen) is freed with the scene.
}

static void UnloadNow(Scene* scene) {
  auto& scenes = S().scenes;
  auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& p) { return p.get() == scene; });
  // The search compares pointers without following `scene`, so a target no longer in the list ends
  // here.
  if (it == scenes.end()) return;
  DestroySceneObjects(scene);
  scene->SetLoadedInternal(false);
  // Holds the scene until this function returns, so both events below get a valid pointer.
  // Listeners must not keep it.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes.erase(std::find(scenes.begin(), scenes.end(), nullptr));
  if (S().active == scene) {
    // The earliest loaded scene left takes over as active, or null when none remains.
    Scene* next = scenes.empty() ? nullptr : scenes.front().get();
    S().active = next;
    S().activeChanged.Invoke(scene, next);
  }
  S().unloaded.Invoke(scene);
}

static Scene* LoadNow(int buildIndex, LoadSceneMode mode) {
  // A copy, because callbacks run below may change the build list.
  const SceneEntry entry = S().buildList[buildIndex];
  if (mode == LoadSceneMode::Single) {
    while (!S().scenes.empty()) UnloadNow(S().scenes.back().get());
  }
  Scene* scene = S().NewScene(entry.name, buildIndex);
  // An additive load takes over as active only when there is no active scene.
  if (mode == LoadSceneMode::Single || !S().active) {
    Scene* old = S().active;
    S().active = scene;
    S().activeChanged.Invoke(old, scene);
  }
  // Every object of the scene is made before any of them wakes, as a loaded level would be.
  scene->SetLiveInternal(false);
  S().building = scene;
  try {
    if (entry.build) entry.build(*scene);
  } catch (...) {
    // A builder that throws does not cancel the load: the objects made so far still wake and
    // sceneLoaded still fires.
    Log::CurrentException("building scene '" + entry.name + "'");
  }
  S().building = nullptr;
  scene->SetLiveInternal(true);
  GameObject::ActivateTogether(scene->GetRootGameObjects());
  Log::Info("Scene loaded: " + entry.name);
  S().loaded.Invoke(scene, mode);
  return scene;
}

void SceneManager::ProcessPending() {
  auto& pending = S().pending;
  while (!pending.empty()) {
    PendingSceneOp& p = pending.front();
    if (p.op) {
      // Step-wise operations take a few frames, hold at 0.9 until activation is allowed.
      float next = p.op->progress() + 0.3f;
      // Progress reads 0.3, then 0.6, and the third call reaches 0.9. Returning here also holds
      // back the requests queued behind this one.
      if (next < 0.9f) {
        p.op->SetProgress(next);
        return;
      }
      p.op->SetProgress(0.9f);
      // Only loads wait for activation; an unload goes ahead whatever the flag says.
      if (!p.op->allowSceneActivation && p.kind == PendingSceneOp::Load) return;
    }
    // Taken off the queue before it runs, because callbacks may queue more work or reset the
    // queue. A plain load they add can still run in this same call.
    PendingSceneOp op = std::move(p);
    pending.pop_front();
    if (op.kind == PendingSceneOp::Load)
      LoadNow(op.buildIndex, op.mode);
    else
      UnloadNow(op.unloadTarget);
    // Comes last, so `completed` listeners find the load or unload already carried out.
    if (op.op) op.op->Finish();
  }
}

// Queued work is dropped first, and listeners go last so they still hear of the unloads. The
// handle counter is not reset, so later scenes get new handles.
void SceneManager::Reset() {
  S().pending.clear();
  while (!S().scenes.empty()) UnloadNow(S().scenes.back().get());
  if (S().dontDestroy) {
    DestroySceneObjects(S().dontDestroy.get());
    S().dontDestroy.reset();
  }
  if (S().templates) {
    DestroySceneObjects(S().templates.get());
    S().templates.reset();
  }
  S().active = nullptr;
  S().building = nullptr;
  S().buildList.clear();
  S().loaded.RemoveAllListeners();
  S().unloaded.RemoveAllListeners();
  S().activeChanged.RemoveAllListeners();
}

}  // namespace fp
