#pragma once
// A volume of the level given by a horizontal polygon between a floor and a ceiling; the actor
// registry tracks which actors stand in it. Level content registers a volume with the registry
// (RegisterActorTrigger) once the registry exists; from then on the registry refreshes its
// per-actor inside flags and team counts every frame, and the volume answers from them. A capture
// point may use a volume as its area without registering it.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"


namespace fp {

class Actor;
class TriggerVolumeActorState;

class TriggerVolume : public MonoBehaviour {
 public:
  struct RuntimeData {
    // Polygon corners in the volume's local space as (x, _, z) (their y is not used).
    std::vector<Vector3> vertices;
    float ceiling = 0.0f;
    float floor = 0.0f;
    Bounds worldBounds;
    Bounds localBounds;
    Matrix4x4 worldToLocal = Matrix4x4::identity();
    bool actorQueryActive = false;

    // World bounds first, then the local bounds (the polygon's x and z extent, from -floor to
    // +ceiling), then the polygon in the horizontal plane. A polygon of fewer than three corners
    // holds nothing.
    bool PointIsInVolume(const Vector3& point) const;
    // The local box around the corners from -floor to +ceiling, then the world box. Throws
    // std::out_of_range when there is no corner.
    void GenerateBounds();
    // The local box carried into world space by the inverse of worldToLocal.
    void UpdateWorldBounds();
    void UpdateTransform(const Matrix4x4& newWorldToLocal);
    // Corner i = (x, z) of the world point in local space; throws std::out_of_range for a bad i.
    void SetVertexPosition(int i, const Vector3& world);
  };

  // Creation: the bounds, then the transform data (a volume without corners logs an error and
  // keeps empty bounds, holding nothing).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // A moved volume republishes its matrix and world bounds.
  void Update() override;
  // After an edit in the authoring tools: floor and ceiling raised to 0, then the bounds.
  void OnValidate();

  bool PointIsInVolume(const Vector3& world) const { return data.PointIsInVolume(world); }
  // Registers with the actor registry once (a second call, or no registry, does nothing) and
  // switches the actor query on.
  void RegisterActorTrigger();
  bool IsRegisteredActorTrigger() const { return registryIndex >= 0; }
  // The registry's state of this volume; these three throw std::logic_error with
  // NOT_REGISTERED_MESSAGE when the volume is not registered.
  TriggerVolumeActorState GetActorState() const;
  // Living actors inside of team 0 (for 0) or of any other team, counted at the last refresh.
  int GetTeamCount(int team) const;
  bool ActorIsInside(const Actor* actor) const;

  void SetVertexPosition(int i, const Vector3& world);
  Vector3 GetLocalVertexPosition(int i) const;
  Matrix4x4 LocalToWorldMatrix() const;
  void UpdateAllData();
  void UpdateVolumeTransformData();
  void UpdateTransformDataIfNeeded();
  void EnableActorQuery();
  void DisableActorQuery();

  static constexpr const char* NOT_REGISTERED_MESSAGE = "Trigger Volume is not a registered actor trigger";

  RuntimeData data;
  // The registry's index of this volume, -1 until registered.
  int registryIndex = -1;

  template <class V>
  void Reflect(V& v) {
    v("vertices", data.vertices);
    v("ceiling", data.ceiling);
    v("floor", data.floor);
  }

 private:
  void PublishData();
  const TriggerVolumeActorState& RegisteredState() const;
};

// Which actors were inside a volume on the last pass, and how many of each team. Actors are
// addressed by their registry index; the record grows with the number of actors.
class TriggerVolumeActorState {
 public:
  void ClearTeamCounters() {
    team0Actors = 0;
    team1Actors = 0;
  }
  // Sets the actor's bit and counts it for its team when inside; returns whether the bit changed.
  // A negative index changes nothing.
  bool UpdateActorFlag(int index, bool inside, bool isTeam0);
  bool IsInside(int index) const;

  int team0Actors = 0;
  int team1Actors = 0;

 private:
  std::vector<uint64_t> bits_;
};

}  // namespace fp
