#pragma once
// A volume of the level given by a horizontal polygon between a floor and a ceiling; the actor
// registry tracks which actors stand in it. Level content registers a volume with the registry
// (RegisterActorTrigger) once the registry exists; from then on the registry refreshes its
// per-actor inside flags and team counts every frame, and the volume answers from them. A capture
// point may use a volume as its area without registering it.
#include <stdexcept>
#include <vector>

#include "actors/trigger_volume_actor_state.h"
#include "actors/trigger_volume_data.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class Actor;

class TriggerVolume : public MonoBehaviour {
 public:
  using RuntimeData = TriggerVolumeData;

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


}  // namespace fp
