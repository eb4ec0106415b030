#pragma once
// Small developer components that scenes and templates carry: the one that brings up the
// persistent managers when a level is opened on its own, a screenshot key, timed test triggers,
// a geometry probe, and placeholders that only keep tunable values so the documents that carry
// them load.
#include <string>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

class Routine;

// A map scene opened directly (without the menu) gets the manager object, exactly once.
class LevelTester : public MonoBehaviour {
 public:
  void Awake() override;
};

// Every frame: the L key saves the screen to "screenshot.png" (the same file each time).
class TakeScreenshot : public MonoBehaviour {
 public:
  static constexpr const char* FILE_NAME = "screenshot.png";
  void Update() override;
};

// After 0.5 s logs "Override" and hands its object to the scene's loadout screen (if there is one)
// as the loadout override.
class TestOverrideSpawnUI : public MonoBehaviour {
 public:
  void Start() override;

 private:
  Routine OverrideAfterDelay();
};

// Once a second, for as long as it lives: the animator trigger "moving" and the error line
// "1111111111".
class TestAnimation : public MonoBehaviour {
 public:
  void Start() override;

 private:
  Routine Loop();
};

// Every frame: the segment from this object to `end`, and from `probe` to the point of that
// segment closest to it (kept in `closest`, for the debug lines).
class TestSMath : public MonoBehaviour {
 public:
  Ref<Transform> end;
  Ref<Transform> probe;
  Vector3 closest;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("end", end);
    v("probe", probe);
  }
};

class BaseDummyObj : public MonoBehaviour {
 public:
  // Renames its scene object.
  void SetName(const std::string& name);
};

// Tunables only.
class Rocky : public MonoBehaviour {
 public:
  Ref<GameObject> rockPrefab;
  float depth = 0.0f;
  int depthOctaves = 0;
  float noiseAmplitude = 0.5f;
  float decimateDistance = 1.0f;
  int iterations = 0;

  template <class V>
  void Reflect(V& v) {
    v("rockPrefab", rockPrefab);
    v("depth", depth);
    v("depthOctaves", depthOctaves);
    v("noiseAmplitude", noiseAmplitude);
    v("decimateDistance", decimateDistance);
    v("iterations", iterations);
  }
};

class TestPostProcessing : public MonoBehaviour {
 public:
  Ref<Camera> fpModelCamera;
  Ref<Camera> worldCamera;

  template <class V>
  void Reflect(V& v) {
    v("fpModelCamera", fpModelCamera);
    v("worldCamera", worldCamera);
  }
};

// Build constants; nothing reads them.
class DevConfig : public MonoBehaviour {
 public:
  static inline int DownloadSources = 0;
  static inline int Version = 70;
  static inline std::string ClientVersion = "1.12.0";
  static constexpr int TimeTickForRPC = 30;
  static constexpr int RpcTcpSocketCompressBufferLen = 1024;
};

// Components with no fields and no effect, kept so the documents that carry them load.
class TestShouldEject : public MonoBehaviour {};
class aa : public MonoBehaviour {};
class DialogManager : public MonoBehaviour {};
class MenuActor : public MonoBehaviour {};
class minimapCam : public MonoBehaviour {};
class StaticFrictionTest : public MonoBehaviour {};
class LoadLightMap : public MonoBehaviour {};
class TestCinematicActor : public MonoBehaviour {};
class PositionLight : public MonoBehaviour {};
class EnvMapAnimator : public MonoBehaviour {};

}  // namespace fp
