#include "editor/scene_constructor.h"

#include <exception>
#include <filesystem>

#include "engine/runtime/log.h"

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

}  // namespace fp
