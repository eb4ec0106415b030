#pragma once
// Builds a scene from a map file over several frames. This holds what the game manager and the
// command line rely on so far: the completion callback and the map entry of a map file.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "frontend/instant_action_maps.h"

namespace fp {

class SceneConstructor : public MonoBehaviour {
 public:
  enum class Mode { Edit = 0, Play = 1, PlayTest = 2 };

  static inline Ref<SceneConstructor> instance;
  void Awake() override {
    if (!instance) instance = this;
  }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  // Runs the callback at once when the scene is already constructed, else when construction
  // completes. A callback that throws is logged; the others still run.
  void OnSceneConstructed(std::function<void()> callback);
  bool isConstructed() const { return constructed_; }
  // Marks construction complete and runs the waiting callbacks, in the order they were given.
  void MarkConstructed();

  // A custom-map entry for a map file: the file name without its extension (with
  // " in MAP EDITOR" appended in the edit mode) and the path as the scene name.
  static InstantActionMaps::MapEntry InstantActionMapsEntry(const std::string& path, Mode mode);

 private:
  bool constructed_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace fp
