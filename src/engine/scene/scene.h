#pragma once
// Scenes: the build list by number and name, loading (single or additive, at once or step by
// step), unloading, the active scene, the scene-loaded event, objects that survive a load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/event.h"
#include "engine/runtime/std_function.h"

namespace fp {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  // Position in the build list; -1 for scenes made at run time.
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size() - rootHoles_); }
  // Every object of the scene (roots and descendants), in no particular order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Live scenes run their objects' callbacks; the template store does not.
  bool isLive() const { return live_; }

  // Implementation: ownership of the scene's objects.
  void AdoptObject(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> ReleaseObject(GameObject* go);
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);
  bool HoldsRoot(const GameObject* go) const;
  // The last root object, or null when there is none.
  GameObject* LastRoot();
  void SetLoadedInternal(bool loaded) { loaded_ = loaded; }
  void SetLiveInternal(bool live) { live_ = live; }

 private:
  friend class SceneManager;
  friend struct SceneManagerState;
  std::string name_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = false;
  bool live_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Roots in order; a removed root leaves a null hole (so removal costs no search and no shift)
  // until the holes are many or an insertion needs exact positions.
  std::vector<GameObject*> roots_;
  size_t rootHoles_ = 0;
  void CompactRoots();
};

struct SceneEntry {
  std::string name;
  // Builds the scene's objects; runs with the new scene active.
  std::function<void(Scene&)> build;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // When false, a scene load holds at 0.9 until it is set back to true.
  bool allowSceneActivation = true;
  int priority = 0;
  Event<AsyncOperation&> completed;

  // Implementation.
  void SetProgress(float p) { progress_ = p; }
  void Finish() {
    progress_ = 1.0f;
    done_ = true;
    completed.Invoke(*this);
  }

 private:
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneEntry> entries);
  static void AddToBuildList(SceneEntry entry);
  static int sceneCountInBuildSettings();
  static int GetBuildIndexByName(std::string_view name);
  static std::string GetSceneNameByBuildIndex(int index);

  // Loads at the end of this frame. An unknown scene is logged and nothing happens.
  static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over a few frames with progress; null for an unknown scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  // Makes an empty scene, loaded additively at once.
  static Scene* CreateScene(std::string name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetSceneByBuildIndex(int index);
  // Every live scene: the loaded ones, then the one holding objects kept across loads.
  static std::vector<Scene*> LiveScenes();

  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<Scene*>& sceneUnloaded();
  static Event<Scene*, Scene*>& activeSceneChanged();

  // Keeps a root object (and its hierarchy) alive across single-mode loads.
  static void DontDestroyOnLoad(GameObject* go);
  static void MoveGameObjectToScene(GameObject* go, Scene* scene);
  // Holds object templates: hierarchies outside every scene whose callbacks never run.
  static Scene* TemplateStore();

  // Frame loop: performs the loads and unloads that are due.
  static void ProcessPending();
  // Engine reset: unloads everything and starts again with one empty scene.
  static void Reset();
};

}  // namespace fp
