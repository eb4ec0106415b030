/*
 * Builds a scene step by step over several frames, reports progress and then tells listeners that
 * it is ready. LoadConstructedSceneAsync leaves the builder on a carrier object; Awake takes it,
 * destroys the carrier and starts Construct. That routine ends by enabling the component, and the
 * next Update raises completion and destroys the object. LoadingScreenJob starts the same path
 * from a map entry and follows it through state shared with its callbacks.
 */
#include "editor/scene_constructor.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "core/game_manager.h"
#include "editor/map_descriptor.h"
#include "editor/map_descriptor_exception.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor_settings.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/loading_screen.h"
#include "core/game_mode_parameters.h"

namespace fp {

namespace {
// Logs what a callback throws and goes on, so one failure does not keep the remaining callbacks
// from running. An empty function is skipped.
void RunGuarded(const std::function<void()>& fn) {
  try {
    if (fn) fn();
  } catch (const std::exception& e) {
    Log::Exception(e, "Scene constructed callback");
  } catch (...) {
    Log::Exception("Scene constructed callback");
  }
}
}  // namespace

void SceneConstructor::Awake() {
  SingletonComponent::Awake();
  if (SceneConstructorSettings* settings = FindObjectOfType<SceneConstructorSettings>()) {
    builder_ = settings->sceneConstructor;
    if (!builder_) Log::Error("No ISceneConstructor set!");
    if (!settings->sceneToActivate.empty()) sceneToActivate_ = SceneManager::GetSceneByName(settings->sceneToActivate);
    // The builder and scene have been taken over by now, so the carrier can go at once; a
    // constructor that awakes later will not find it.
    settings->OnDestroy();
    Object::DestroyImmediate(settings->gameObject());
  } else {
    Log::Error("No SceneConstructorSettings found!");
  }
  // Must stay disabled until Construct ends, because Update takes its first call as the end of
  // construction.
  SetEnabled(false);
  if (builder_) {
    Log::Info("Scene construction starting");
    builder_->StartSceneConstruction();
  }
  // Runs without a builder too, so the loading screen is still unloaded and completion still
  // raised.
  StartRoutine(Construct());
}

Routine SceneConstructor::Construct() {
  co_await Wait::NextFrame();
  // A scene that is not loaded by this frame is not activated, and there is no second try.
  if (sceneToActivate_ && sceneToActivate_->isLoaded()) SceneManager::SetActiveScene(sceneToActivate_);
  if (builder_) {
    for (;;) {
      std::optional<SceneConstructionProgress> step;
      try {
        step = builder_->Step();
      } catch (const std::exception& e) {
        // The construction is abandoned: completion is never raised. The half-built scene is
        // left for the menu, with the reason in the log.
        std::string what = e.what();
        if (const auto* m = dynamic_cast<const MapDescriptorException*>(&e); m && m->cause())
          what += " (" + m->causeMessage() + ")";
        Log::Error("The map could not be built: " + what + "; back to the menu");
        GameManager::ReturnToMenu();
        co_return;
      }
      // An empty step means the builder is done. Until then one step runs per frame.
      if (!step) break;
      // Walks a copy, because a callback may call OnProgress, and growing progress_ would
      // invalidate the loop's iterators.
      auto callbacks = progress_;
      for (auto& fn : callbacks) {
        try {
          fn(*step);
        } catch (const std::exception& e) {
          Log::Exception(e, "Scene construction progress");
        }
      }
      co_await Wait::NextFrame();
    }
  }
  if (LoadingScreen* screen = FindObjectOfType<LoadingScreen>()) {
    Scene* scene = screen->gameObject()->scene();
    if (scene && scene->isLoaded()) {
      Log::Info("Unloading loading screen (from SceneConstructor)");
      SceneManager::UnloadSceneAsync(scene);
    }
  }
  if (builder_) {
    Log::Info("Scene construction ending");
    builder_->EndSceneConstruction();
  }
  // Lets Update run, which raises completion.
  SetEnabled(true);
}

void SceneConstructor::Update() {
  if (constructed_ || IsPendingDestroy()) return;
  Log::Info("Scene is constructed");
  // Listeners run before the object is deactivated and destroyed, so the constructor is still
  // there for them.
  MarkConstructed();
  GameObject* own = gameObject();
  own->SetActive(false);
  Object::Destroy(own);
}

void SceneConstructor::OnProgress(std::function<void(const SceneConstructionProgress&)> callback) {
  // A progress callback that comes after completion is dropped, while OnSceneConstructed runs a
  // late one at once.
  if (!constructed_ && callback) progress_.push_back(std::move(callback));
}

void SceneConstructor::OnSceneConstructed(std::function<void()> callback) {
  if (constructed_)
    RunGuarded(callback);
  else
    waiting_.push_back(std::move(callback));
}

void SceneConstructor::MarkConstructed() {
  if (constructed_) return;
  // Set before the callbacks run, so one that calls OnSceneConstructed has its new callback run at
  // once instead of joining a list that is not walked again.
  constructed_ = true;
  progress_.clear();
  auto callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& fn : callbacks) RunGuarded(fn);
}

InstantActionMaps::MapEntry SceneConstructor::InstantActionMapsEntry(const std::string& path, Mode mode) {
  InstantActionMaps::MapEntry entry;
  // The stem drops folder and extension: "maps/island.dat" shows as "island", or "island in MAP
  // EDITOR" in edit mode.
  entry.name = std::filesystem::path(path).stem().string();
  if (mode == Mode::Edit) entry.name += " in MAP EDITOR";
  entry.sceneName = path;
  entry.isCustomMap = true;
  // The mode travels as an int; LoadingScreenJob compares it with the cast Mode values.
  entry.mapEditorMode = static_cast<int>(mode);
  return entry;
}

GameModeParameters SceneConstructor::LoadingScreenParameters(bool night) {
  GameModeParameters p;
  p.balance = 0.5f;
  p.noVehicles = p.noTurrets = p.configFlags = p.bloodExplosions = false;
  p.nightMode = night;
  p.playerHasAllWeapons = true;
  p.reverseMode = false;
  p.playerTeam = 0;
  p.respawnTime = 5;
  p.actorCount = 50;
  p.gameLength = 1;
  p.loadedLevelEntry = 10;
  // The editor's default game mode joins here once the editor controller exists.
  return p;
}

void SceneConstructor::GotoLoadingScreen(const std::string& path, Mode mode, bool night) {
  GameManager::StartLevel(InstantActionMapsEntry(path, mode), LoadingScreenParameters(night));
}

std::shared_ptr<AsyncOperation> SceneConstructor::ReplaceSceneAsync(bool editorScene, std::shared_ptr<ISceneConstructor> builder) {
  return LoadConstructedSceneAsync(editorScene, std::move(builder), LoadSceneMode::Single);
}

std::shared_ptr<AsyncOperation> SceneConstructor::LoadConstructedSceneAsync(bool editorScene, std::shared_ptr<ISceneConstructor> builder,
                                                                             LoadSceneMode mode) {
  const char* scene = editorScene ? EDITOR_SCENE : GAME_SCENE;
  Log::Info(std::string("Loading scene: ") + scene);
  // The carrier is made before the load starts, because the new scene's Awake looks for it.
  // Without a builder there is no carrier from this call.
  if (builder) {
    GameObject* carrier = GameObject::Create(SceneConstructorSettings::OBJECT_NAME);
    SceneConstructorSettings* settings = carrier->AddComponent<SceneConstructorSettings>();
    settings->sceneConstructor = std::move(builder);
    settings->sceneToActivate = scene;
    settings->PersistToNextScene();
  }
  return SceneManager::LoadSceneAsync(scene, mode);
}

std::unique_ptr<SceneConstructor::LoadingScreenJob> SceneConstructor::LoadingScreenWork(
    const InstantActionMaps::MapEntry& entry) {
  return std::make_unique<LoadingScreenJob>(entry);
}

// Returns true while work remains and false once the scene is constructed. State 0 checks and
// parses the file and starts the load, state 1 waits for the load, and the last state reports
// construction progress. Failures found here are thrown to the caller.
bool SceneConstructor::LoadingScreenJob::MoveNext() {
  switch (state_) {
    case 0: {
      std::string path = entry_.sceneName;
      // Only the stem of a relative path is used: "sub/town.dat" is looked up as "town".
      if (!std::filesystem::path(path).is_absolute())
        path = MapDescriptor::GetFilePathToLoad(std::filesystem::path(path).stem().string());
      std::error_code ec;
      // With an error_code the check does not throw; a file system error counts as false and ends
      // in the same exception.
      if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("Map file not found: " + path);
      MapDescriptor::ParseResult parsed = MapDescriptor::LoadFile(path);
      const bool edit = entry_.mapEditorMode == static_cast<int>(Mode::Edit);
      // Set before the load starts, so the new scene's code can read both statics. Modes other
      // than PlayTest set the flag back to false.
      MapEditor::isTestingMap = entry_.mapEditorMode == static_cast<int>(Mode::PlayTest);
      MapEditor::descriptorFilePath = path;
      std::shared_ptr<ISceneConstructor> builder = edit ? parsed.editorConstructor : parsed.gameConstructor;
      if (!builder)
        throw std::runtime_error(std::string("This build cannot yet build map files ") +
                                 (edit ? "for the editor" : "into a match") + " (" + path + " reads)");
      const char* scene = edit ? EDITOR_SCENE : GAME_SCENE;
      load_ = LoadConstructedSceneAsync(edit, std::move(builder), LoadSceneMode::Additive);
      if (!load_) {
        // The load did not start, so no Awake will take the carrier. Left in place, it could hand
        // its builder to a later scene.
        if (SceneConstructorSettings* carrier = FindObjectOfType<SceneConstructorSettings>()) {
          carrier->OnDestroy();
          Object::DestroyImmediate(carrier->gameObject());
        }
        throw std::runtime_error(std::string("The scene \"") + scene + "\" that builds map files is not in this build");
      }
      current_ = {"Loading scene", 0.0f};
      state_ = 1;
      return true;
    }
    case 1: {
      if (!load_->isDone()) {
        const float p = load_->progress();
        // Loading fills the first tenth of the bar: progress 0.5 shows as 0.05. Values outside
        // 0..1 are clamped.
        current_ = {"Loading scene", 0.1f * (p < 0.0f ? 0.0f : p > 1.0f ? 1.0f : p)};
        return true;
      }
      Log::Info("Scene is loaded");
      SceneConstructor* constructor = instance.get();
      if (!constructor) throw std::runtime_error("The loaded scene has no scene constructor");
      // The callbacks own a share of this state, so they can still write to it if the job is
      // destroyed before the constructor finishes.
      std::shared_ptr<Shared> shared = shared_;
      constructor->OnProgress([shared](const SceneConstructionProgress& p) { shared->latest = p; });
      constructor->OnSceneConstructed([shared] { shared->constructed = true; });
      state_ = 2;
      // Goes on to report construction progress in the same call.
      [[fallthrough]];
    }
    default:
      if (shared_->constructed) return false;
      // Construction fills the other nine tenths: progress 0.5 gives 0.1 + 0.9 * 0.5 = 0.55.
      current_ = {shared_->latest.status, 0.1f + 0.9f * shared_->latest.progress};
      return true;
  }
}

}  // namespace fp
