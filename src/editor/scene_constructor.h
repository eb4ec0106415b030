#pragma once
// Builds a scene from a map file over several frames. This holds what the game manager, the
// command line and the loading screen rely on so far: the completion callback, the map entry of a
// map file and the loading screen's step-wise job.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "frontend/instant_action_maps.h"

namespace fp {

class AsyncOperation;

class SceneConstructor : public SingletonComponent<SceneConstructor, SingletonRule::FirstKept> {
 public:
  enum class Mode { Edit = 0, Play = 1, PlayTest = 2 };


  // Runs the callback at once when the scene is already constructed, else when construction
  // completes. A callback that throws is logged; the others still run.
  void OnSceneConstructed(std::function<void()> callback);
  bool isConstructed() const { return constructed_; }
  // Marks construction complete and runs the waiting callbacks, in the order they were given.
  void MarkConstructed();

  // A custom-map entry for a map file: the file name without its extension (with
  // " in MAP EDITOR" appended in the edit mode) and the path as the scene name.
  static InstantActionMaps::MapEntry InstantActionMapsEntry(const std::string& path, Mode mode);

  // The scenes the constructor lives in: the editor's for Edit, the game scene otherwise.
  static constexpr const char* EDITOR_SCENE = "MapEditor";
  static constexpr const char* GAME_SCENE = "MapEditor-GameScene";

  // What the loading screen shows while a map file is built.
  struct LoadingProgress {
    std::string status;
    float progress = 0.0f;  // 0..1
  };
  // The loading screen's work for a map file, stepped once per frame: checks the file, loads the
  // constructor's scene additively ("Loading scene", 0 to 0.1), then reports the constructor's
  // own progress scaled into 0.1..1 and ends when the scene is built. A step that cannot go on
  // throws with the reason.
  class LoadingScreenJob {
   public:
    explicit LoadingScreenJob(InstantActionMaps::MapEntry entry) : entry_(std::move(entry)) {}
    // One step; false once the scene is built (the last record stays current).
    bool MoveNext();
    const LoadingProgress& Current() const { return current_; }

   private:
    InstantActionMaps::MapEntry entry_;
    int state_ = 0;
    std::shared_ptr<AsyncOperation> load_;
    LoadingProgress current_;
  };
  static std::unique_ptr<LoadingScreenJob> LoadingScreenWork(const InstantActionMaps::MapEntry& entry);

  // How far the construction has come, 0..1, as the builder reports it.
  float constructionProgress = 0.0f;

 private:
  bool constructed_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace fp
