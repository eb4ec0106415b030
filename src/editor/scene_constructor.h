#pragma once
// Builds a scene from a map file over several frames. Both fixed scenes ("MapEditor" and
// "MapEditor-GameScene") carry one of these: it takes the builder that the scene which asked for
// the load left on the "SceneConstructorSettings" carrier, runs it one step per frame, relays its
// progress and raises completion once, in the frame after the last step. The static operations
// are how the menus, the editor, the pause menu and the command line open a map file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "editor/i_scene_constructor.h"
#include "engine/object/component.h"
#include "engine/runtime/routine.h"
#include "frontend/instant_action_maps.h"

namespace fp {

class AsyncOperation;
class Scene;
enum class LoadSceneMode;
struct GameModeParameters;

class SceneConstructor : public SingletonComponent<SceneConstructor, SingletonRule::FirstKept> {
 public:
  enum class Mode { Edit = 0, Play = 1, PlayTest = 2 };

  // Takes the builder from the carrier, disables itself and starts the construction routine.
  void Awake() override;
  // Completion: once the routine has enabled the component again.
  void Update() override;

  // Called after each builder step with its progress, unless the scene is already constructed
  // (then nothing is subscribed).
  void OnProgress(std::function<void(const SceneConstructionProgress&)> callback);
  // Runs the callback at once when the scene is already constructed, else when construction
  // completes. A callback that throws is logged; the others still run.
  void OnSceneConstructed(std::function<void()> callback);
  bool isConstructed() const { return constructed_; }
  // Raises completion (once): the waiting callbacks run in the order they were given.
  void MarkConstructed();

  // A custom-map entry for a map file: the file name without its extension (with
  // " in MAP EDITOR" appended in the edit mode) and the path as the scene name.
  static InstantActionMaps::MapEntry InstantActionMapsEntry(const std::string& path, Mode mode);
  // The match parameters of a map file started from the editor, the load dialog or the pause menu.
  static GameModeParameters LoadingScreenParameters(bool night);
  // Starts the map file through the game manager and its loading screen.
  static void GotoLoadingScreen(const std::string& path, Mode mode, bool night);
  // Replaces the current scene by a fixed scene built by `builder`, without a loading screen.
  static std::shared_ptr<AsyncOperation> ReplaceSceneAsync(bool editorScene, std::shared_ptr<ISceneConstructor> builder);
  // Loads a fixed scene; with a builder, leaves it on a carrier for the scene's constructor.
  static std::shared_ptr<AsyncOperation> LoadConstructedSceneAsync(bool editorScene, std::shared_ptr<ISceneConstructor> builder,
                                                                   LoadSceneMode mode);

  static constexpr const char* EDITOR_SCENE = "MapEditor";
  static constexpr const char* GAME_SCENE = "MapEditor-GameScene";

  // What the loading screen shows while a map file is built.
  using LoadingProgress = SceneConstructionProgress;
  // The loading screen's work for a map file, stepped once per frame: reads the file, loads the
  // constructor's scene additively ("Loading scene", 0.1 x the load's progress), then reports the
  // builder's progress p as 0.1 + 0.9p and ends when the scene is built. A step that cannot go on
  // throws with the reason.
  class LoadingScreenJob {
   public:
    explicit LoadingScreenJob(InstantActionMaps::MapEntry entry) : entry_(std::move(entry)) {}
    // One step; false once the scene is built (the last record stays current).
    bool MoveNext();
    const LoadingProgress& Current() const { return current_; }

   private:
    struct Shared {
      SceneConstructionProgress latest{"Loading scene", 0.0f};
      bool constructed = false;
    };
    InstantActionMaps::MapEntry entry_;
    int state_ = 0;
    std::shared_ptr<AsyncOperation> load_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    LoadingProgress current_;
  };
  static std::unique_ptr<LoadingScreenJob> LoadingScreenWork(const InstantActionMaps::MapEntry& entry);

 private:
  Routine Construct();

  std::shared_ptr<ISceneConstructor> builder_;
  Scene* sceneToActivate_ = nullptr;
  bool constructed_ = false;
  std::vector<std::function<void()>> waiting_;
  std::vector<std::function<void(const SceneConstructionProgress&)>> progress_;
};

}  // namespace fp
