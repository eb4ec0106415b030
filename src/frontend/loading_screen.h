#pragma once
// The loading screen (scene 2): on its first frame it takes the game manager's last map entry and
// loads that map by one of three routes, writing a status line and a progress bar as it goes:
//   - a built-in map: its scene by name, the night version first when the entry asks for one,
//     then the normal version, and "island" when neither loads;
//   - a legacy level archive (a custom entry whose path ends in ".dml"): the archive is opened and
//     its scene with the shortest path loaded the same way;
//   - any other custom entry, a map file: the scene constructor's job builds it beside this scene,
//     which then unloads itself.
// A route that cannot go on (an unreadable archive, one without scenes, a map file that cannot be
// built) logs the file and the fault and returns to the menu rather than leaving the player here.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"
#include "frontend/instant_action_maps.h"

namespace fp {

class AsyncOperation;
class RawImage;
class Text;

class LoadingScreen : public MonoBehaviour {
 public:
  static constexpr const char* NIGHT_SUFFIX = " night";
  static constexpr const char* FALLBACK_SCENE = "island";
  static constexpr const char* BUNDLE_EXTENSION = ".dml";

  // The bar fills from the left: its rectangle's maximum anchor is (progress, 1).
  Ref<RawImage> loadingBar;
  Ref<Text> title;
  Ref<Text> status;
  InstantActionMaps::MapEntry entry;

  template <class V>
  void Reflect(V& v) {
    v("loadingBar", loadingBar);
    v("title", title);
    v("status", status);
  }

  void Start() override;
  void SetProgress(float progress);
  void SetStatus(const std::string& text);
  // Starts the single-mode load of the scene with the night and fallback attempts; returns the
  // load operation.
  std::shared_ptr<AsyncOperation> LoadMapScene(const std::string& sceneName);

 private:
  Routine LoadBuiltInScene();
  Routine LoadLevelBundle();
  Routine LoadConstructedScene();
  // A load of the scene when it is in the build and, for a built-in map, its document reads.
  static std::shared_ptr<AsyncOperation> TryLoad(const std::string& sceneName);
  // The end of a route that cannot go on: the fault in the log, back to the menu.
  static void GiveUp(const std::string& message);
};

}  // namespace fp
