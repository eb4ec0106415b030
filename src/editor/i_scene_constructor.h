#pragma once
// A scene builder: fills a freshly loaded scene from a map file, one step per frame.
#include <optional>
#include <string>

namespace fp {

// What a builder reports after a step: a status text and how far it has come (clamped to 0..1).
struct SceneConstructionProgress {
  std::string status;
  float progress = 0.0f;
  SceneConstructionProgress() = default;
  SceneConstructionProgress(std::string s, float p)
      : status(std::move(s)), progress(p < 0.0f || p != p ? 0.0f : p > 1.0f ? 1.0f : p) {}
};

class ISceneConstructor {
 public:
  virtual ~ISceneConstructor() = default;
  // Once, when the loaded scene's constructor takes the builder, before any step.
  virtual void StartSceneConstruction() = 0;
  // One step of work; the progress after it, or nothing when the work is done.
  virtual std::optional<SceneConstructionProgress> Step() = 0;
  // Once, after the last step.
  virtual void EndSceneConstruction() = 0;
};

}  // namespace fp
