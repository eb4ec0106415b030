/*
 * Loads the map named by the game manager's last entry and shows how far it has got. Start copies
 * the entry and starts one of three coroutines, which poll their work once a frame and update the
 * bar and status. The built-in and archive routes both end in LoadMapScene, which tries scene
 * names in turn through TryLoad. A null operation from LoadMapScene means GiveUp has already run,
 * so its callers just stop.
 */
#include "frontend/loading_screen.h"

#include <exception>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "editor/scene_constructor.h"
#include "engine/runtime/log.h"
#include "engine/scene/asset_archive.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

void LoadingScreen::Start() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::Error("Loading screen: there is no game manager, so no map to load");
    return;
  }
  entry = gm->session.lastMapEntry;
  SetProgress(0.0f);
  SetStatus("Finding Map");
  const std::string& name = entry.sceneName;
  // The length test comes first because size() - 4 would wrap round for a name shorter than four
  // characters. The comparison is case-sensitive.
  const bool bundle = name.size() >= 4 && name.compare(name.size() - 4, 4, BUNDLE_EXTENSION) == 0;
  if (!entry.isCustomMap)
    StartRoutine(LoadBuiltInScene());
  else if (bundle)
    StartRoutine(LoadLevelBundle());
  else
    StartRoutine(LoadConstructedScene());
}

void LoadingScreen::SetProgress(float progress) {
  if (RawImage* bar = loadingBar.get())
    if (RectTransform* rt = bar->rectTransform()) rt->SetAnchorMax(Vector2(progress, 1.0f));
}

void LoadingScreen::SetStatus(const std::string& text) {
  if (Text* t = status.get()) t->SetText(text);
}

// Returns null without starting a load when the name is not in the build, belongs to a start-up
// scene or has a map document that does not read. The caller can then try another name.
std::shared_ptr<AsyncOperation> LoadingScreen::TryLoad(const std::string& sceneName) {
  if (SceneManager::GetBuildIndexByName(sceneName) < 0) return nullptr;
  // The start-up scenes (the menu, this screen) are not maps.
  if (GameContent::HasSceneDocument("scenes", sceneName)) {
    Log::Warning("Loading screen: '" + sceneName + "' is not a map scene");
    return nullptr;
  }
  // A built-in map whose document is broken does not load (its file and fault are in the log).
  if (GameContent::HasSceneDocument("maps", sceneName) && !GameContent::SceneDocument("maps", sceneName))
    return nullptr;
  return SceneManager::LoadSceneAsync(sceneName);
}

// For "x" with the night version asked for, the attempts are "x night", "x" and then the fallback
// scene. The first one that starts is returned.
std::shared_ptr<AsyncOperation> LoadingScreen::LoadMapScene(const std::string& sceneName) {
  Log::Info("Loading scene " + sceneName);
  if (entry.nightVersion) {
    if (auto op = TryLoad(sceneName + NIGHT_SUFFIX)) return op;
    Log::Info("Could not load night version scene, reverting to normal version.");
  }
  if (auto op = TryLoad(sceneName)) return op;
  if (SceneManager::GetBuildIndexByName(sceneName) < 0)
    Log::Warning("Loading screen: map scene '" + sceneName + "' does not exist; loading " + FALLBACK_SCENE);
  Log::Warning("Could not load normal version of scene, falling back to island.");
  if (auto op = TryLoad(FALLBACK_SCENE)) return op;
  GiveUp(std::string("Loading screen: the fallback map ") + FALLBACK_SCENE + " cannot be loaded either; back to the menu");
  return nullptr;
}

void LoadingScreen::GiveUp(const std::string& message) {
  Log::Error(message);
  GameManager::ReturnToMenu();
}

Routine LoadingScreen::LoadBuiltInScene() {
  std::shared_ptr<AsyncOperation> op = LoadMapScene(entry.sceneName);
  SetStatus("Starting Map");
  if (!op) co_return;  // not even the fallback loads (logged, and back to the menu)
  for (;;) {
    // The bar is written before the test for completion, so the final progress value is shown as
    // well.
    SetProgress(op->progress());
    if (op->isDone()) co_return;
    co_await Wait::NextFrame();
  }
}

Routine LoadingScreen::LoadLevelBundle() {
  std::shared_ptr<AssetArchive::Request> request = AssetArchive::LoadFromFileAsync(entry.sceneName);
  SetStatus("Unpacking Data");
  for (;;) {
    // Opening the archive fills the first half of the bar and loading the scene the second: 0.4 of
    // the archive shows as 0.2, 0.4 of the scene as 0.7.
    SetProgress(request->progress() * 0.5f);
    if (request->isDone()) break;
    co_await Wait::NextFrame();
  }
  std::shared_ptr<AssetArchive> archive = request->archive();
  if (!archive) {
    GiveUp("Could not open the level archive " + entry.sceneName + ": " + request->error());
    co_return;
  }
  const std::vector<std::string>& scenes = archive->GetAllScenePaths();
  if (scenes.empty()) {
    GiveUp("The level archive " + entry.sceneName + " holds no scene");
    co_return;
  }
  if (GameManager* gm = GameManager::instance.get()) gm->levelBundle = archive;
  // On equal lengths the earlier path wins, since the comparison is strict.
  const std::string* shortest = &scenes[0];
  for (const std::string& path : scenes)
    if (path.size() < shortest->size()) shortest = &path;
  std::shared_ptr<AsyncOperation> op = LoadMapScene(*shortest);
  SetStatus("Starting Map");
  if (!op) co_return;
  for (;;) {
    SetProgress(0.5f + op->progress() * 0.5f);
    if (op->isDone()) co_return;
    co_await Wait::NextFrame();
  }
}

// The job advances one step per frame. Its last step still updates the status and bar, because the
// test of more comes after them.
Routine LoadingScreen::LoadConstructedScene() {
  std::unique_ptr<SceneConstructor::LoadingScreenJob> job = SceneConstructor::LoadingScreenWork(entry);
  for (;;) {
    bool more = false;
    try {
      more = job->MoveNext();
    } catch (const std::exception& e) {
      // The half-finished job is destroyed before the return to the menu begins.
      job.reset();
      GiveUp("Could not build the map " + entry.sceneName + ": " + e.what());
      co_return;
    }
    SetStatus(job->Current().status);
    SetProgress(job->Current().progress);
    if (!more) break;
    co_await Wait::NextFrame();
  }
  // The map was built beside this scene rather than replacing it, so this scene has to be removed
  // explicitly.
  Scene* own = gameObject()->scene();
  if (own && own->isLoaded()) {
    Log::Info("Unloading loading screen (from itself)");
    SceneManager::UnloadSceneAsync(own);
  }
}

}  // namespace fp
