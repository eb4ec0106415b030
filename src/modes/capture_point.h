#pragma once
// A spawn point that teams take by standing in it: its `control` rises while the stronger team
// that is gaining it holds the area and falls while another team pushes it back. The actor
// registry counts who is inside and calls UpdateOwner for one capture point at a time.
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "modes/spawn_point.h"
#include "modes/trigger_volume.h"

namespace fp {

class Actor;
class MeshRenderer;
class Renderer;

class CapturePoint : public SpawnPoint {
 public:
  static constexpr int LAYER = 20;
  static constexpr float BASE_CAPTURE_RATE = 0.025f;
  static constexpr float CAPTURE_RATE_PER_ACTOR = 0.01f;
  static constexpr float LOSS_FACTOR = 3.0f;
  static constexpr float CONTESTED_SPAWN_CONE = 0.8f;
  static constexpr float MAX_GOTO_RADIUS = 70.0f;
  static constexpr float CONTESTED_TIME = 6.0f;
  static constexpr float HIGH_PRIORITY_MARK_TIME = 10.0f;
  static constexpr float NEUTRALISED_CONTROL = 0.01f;
  static constexpr int NO_TEAM = -1;

  void Awake() override;
  void Start() override;
  void Update() override;

  Vector3 GetSpawnPosition() override;
  Vector3 RandomPatrolPosition() override;
  // Safe when never contested or CONTESTED_TIME after the last contested update.
  bool IsSafe() const override { return contestedAction.TrueDone(); }
  float GotoRadius() const override;
  void SetOwner(int team, bool initial) override;
  bool IsInsideCaptureRange(const Vector3& p) const override;
  float GetCaptureRange() const override { return captureRange; }
  bool IsInsideTransportDropRange(const Vector3& p) const override;

  // Control and ownership from the actors the registry counted inside: `attackers` are indexes
  // into the registry's actor list, the counts the actors of teams 0 and 1 inside.
  virtual void UpdateOwner(const std::vector<int>& attackers, int team0Count, int team1Count);
  void SetPendingOwner(int team);
  Vector3 RandomContestedSpawnPointPosition();

  std::string pointName;
  Ref<Transform> contestedSpawnpointContainer;
  std::vector<Vector3> contestedSpawnDirections;
  Ref<Transform> EnemiesSpawnpointContainer;
  std::vector<Vector3> EnemiesSpawnpoints;
  Ref<Renderer> rangeCylinder;
  std::vector<bool> contestedSpawnOpen;
  float captureRange = 25.0f;
  float captureFloor = 5.0f;
  float captureCeiling = 20.0f;
  float captureRate = 1.0f;
  bool canCapture = true;
  Ref<TriggerVolume> captureVolume;
  Ref<Transform> flagParent;
  Ref<Renderer> flagRenderer;
  float control = 1.0f;
  int pendingOwner = NO_TEAM;
  bool isContested = false;
  TimedAction contestedAction{CONTESTED_TIME};
  bool isUnderAttackByVehicles = false;
  // Attackers marked as high-priority targets; each actor is listed once.
  std::vector<Ref<Actor>> highPriorityTargets;
  float lastOwnerUpdateTime = 0.0f;

  template <class V>
  void Reflect(V& v) {
    SpawnPoint::Reflect(v);
    v("pointName", pointName);
    v("contestedSpawnpointContainer", contestedSpawnpointContainer);
    v("EnemiesSpawnpointContainer", EnemiesSpawnpointContainer);
    v("rangeCylinder", rangeCylinder);
    v("captureRange", captureRange);
    v("captureFloor", captureFloor);
    v("captureCeiling", captureCeiling);
    v("captureRate", captureRate);
    v("canCapture", canCapture);
    v("captureVolume", captureVolume);
    v("flagParent", flagParent);
    v("control", control);
  }

 private:
  Vector3 ContestedSpawnPosition();
};

}  // namespace fp
