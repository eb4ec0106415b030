#include "app/scene_catalogue.h"

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace fp::app {
namespace {

// Reports once a second of game time that the frame loop is alive.
class BootStatus : public MonoBehaviour {
 public:
  void Start() override { Log::Info("Boot scene started"); }
  void Update() override {
    if (Time::time() >= nextReport_) {
      Log::Info("frame " + std::to_string(Time::frameCount()) + ", time " + std::to_string(Time::time()));
      nextReport_ += 1.0f;
    }
  }

 private:
  float nextReport_ = 1.0f;
};

void BuildBoot(Scene&) {
  GameObject* go = GameObject::Create("Boot");
  go->AddComponent<BootStatus>();
}

}  // namespace

void RegisterScenes() {
  SceneManager::SetBuildList({
      {"Boot", BuildBoot},
  });
}

}  // namespace fp::app
