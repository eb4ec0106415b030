/*
 * Keeps the volume's shape and matrix in data and publishes it to the registry when the transform
 * or the query switch changes. Awake and UpdateAllData rebuild the bounds from the corners first
 * and the transform data second. Questions about actors are not worked out here: they go through
 * registryIndex to the registry's state.
 */
#include "modes/trigger_volume.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {

void TriggerVolume::Awake() {
  try {
    // GenerateBounds throws out_of_range for a volume without corners; it is caught here so that
    // the transform data below is still set.
    data.GenerateBounds();
  } catch (const std::out_of_range&) {
    Log::Error("Trigger volume " + gameObject()->name() + " has no corners and holds nothing");
  }
  UpdateVolumeTransformData();
}

void TriggerVolume::OnEnable() {
  if (IsRegisteredActorTrigger()) EnableActorQuery();
}

void TriggerVolume::OnDisable() {
  if (IsRegisteredActorTrigger()) DisableActorQuery();
}

void TriggerVolume::Update() { UpdateTransformDataIfNeeded(); }

void TriggerVolume::OnValidate() {
  data.ceiling = std::max(0.0f, data.ceiling);
  data.floor = std::max(0.0f, data.floor);
  data.GenerateBounds();
}

void TriggerVolume::RegisterActorTrigger() {
  if (IsRegisteredActorTrigger()) return;
  registryIndex = ActorManager::RegisterTrigger(this);
  // Without a registry the index stays negative, so the query is switched on only after a
  // registration that worked.
  if (IsRegisteredActorTrigger()) EnableActorQuery();
}

const TriggerVolumeActorState& TriggerVolume::RegisteredState() const {
  // An index for which the registry has no state throws just as an unregistered volume does.
  const TriggerVolumeActorState* state = IsRegisteredActorTrigger() ? ActorManager::TriggerState(registryIndex) : nullptr;
  if (!state) throw std::logic_error(NOT_REGISTERED_MESSAGE);
  return *state;
}

TriggerVolumeActorState TriggerVolume::GetActorState() const { return RegisteredState(); }

int TriggerVolume::GetTeamCount(int team) const {
  const TriggerVolumeActorState& state = RegisteredState();
  return team == 0 ? state.team0Actors : state.team1Actors;
}

bool TriggerVolume::ActorIsInside(const Actor* actor) const {
  const TriggerVolumeActorState& state = RegisteredState();
  return actor && state.IsInside(actor->actorIndex);
}

void TriggerVolume::SetVertexPosition(int i, const Vector3& world) {
  data.SetVertexPosition(i, world);
  data.GenerateBounds();
}

Vector3 TriggerVolume::GetLocalVertexPosition(int i) const {
  // A bad index makes at() throw out_of_range; a negative one becomes a huge size_t and throws
  // too.
  const Vector3& v = data.vertices.at(static_cast<size_t>(i));
  return Vector3(v.x, 0.0f, v.z);
}

Matrix4x4 TriggerVolume::LocalToWorldMatrix() const { return transform()->localToWorldMatrix(); }

void TriggerVolume::UpdateAllData() {
  data.GenerateBounds();
  UpdateVolumeTransformData();
}

void TriggerVolume::UpdateVolumeTransformData() {
  data.UpdateTransform(transform()->worldToLocalMatrix());
  // EnableActorQuery also publishes, which is how a new matrix reaches the registry.
  if (IsRegisteredActorTrigger()) EnableActorQuery();
}

void TriggerVolume::UpdateTransformDataIfNeeded() {
  Transform* t = transform();
  if (!t->hasChanged) return;
  UpdateVolumeTransformData();
  // Without this reset every later frame would count as a move and publish again.
  t->hasChanged = false;
}

void TriggerVolume::EnableActorQuery() {
  data.actorQueryActive = true;
  PublishData();
}

void TriggerVolume::DisableActorQuery() {
  data.actorQueryActive = false;
  PublishData();
}

void TriggerVolume::PublishData() {
  if (IsRegisteredActorTrigger()) ActorManager::UpdateTrigger(registryIndex, data);
}

}  // namespace fp
