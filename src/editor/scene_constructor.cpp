#include "editor/scene_constructor.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace fp {

namespace {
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

void SceneConstructor::OnSceneConstructed(std::function<void()> callback) {
  if (constructed_)
    RunGuarded(callback);
  else
    waiting_.push_back(std::move(callback));
}

void SceneConstructor::MarkConstructed() {
  constructed_ = true;
  auto callbacks = std::move(waiting_);
  waiting_.clear();
  for (auto& fn : callbacks) RunGuarded(fn);
}

InstantActionMaps::MapEntry SceneConstructor::InstantActionMapsEntry(const std::string& path, Mode mode) {
  InstantActionMaps::MapEntry entry;
  entry.name = std::filesystem::path(path).stem().string();
  if (mode == Mode::Edit) entry.name += " in MAP EDITOR";
  entry.sceneName = path;
  entry.isCustomMap = true;
  entry.mapEditorMode = static_cast<int>(mode);
  return entry;
}

std::unique_ptr<SceneConstructor::LoadingScreenJob> SceneConstructor::LoadingScreenWork(
    const InstantActionMaps::MapEntry& entry) {
  return std::make_unique<LoadingScreenJob>(entry);
}

bool SceneConstructor::LoadingScreenJob::MoveNext() {
  switch (state_) {
    case 0: {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(entry_.sceneName, ec))
        throw std::runtime_error("Map file not found: " + entry_.sceneName);
      const char* scene = entry_.mapEditorMode == static_cast<int>(Mode::Edit) ? EDITOR_SCENE : GAME_SCENE;
      load_ = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
      if (!load_) throw std::runtime_error(std::string("The scene \"") + scene + "\" that builds map files is not in this build");
      current_ = {"Loading scene", 0.0f};
      state_ = 1;
      return true;
    }
    case 1:
      if (!load_->isDone()) {
        current_ = {"Loading scene", load_->progress() * 0.1f};
        return true;
      }
      if (!instance) throw std::runtime_error("The loaded scene has no scene constructor");
      state_ = 2;
      [[fallthrough]];
    default: {
      SceneConstructor* constructor = instance.get();
      if (!constructor) throw std::runtime_error("The scene constructor went away while building the map");
      if (constructor->isConstructed()) {
        current_ = {"Done", 1.0f};
        return false;
      }
      const float p = constructor->constructionProgress < 0.0f ? 0.0f
                      : constructor->constructionProgress > 1.0f ? 1.0f
                                                                 : constructor->constructionProgress;
      current_ = {"Building map", 0.1f + 0.9f * p};
      return true;
    }
  }
}

}  // namespace fp
