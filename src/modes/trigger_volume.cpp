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

bool TriggerVolume::RuntimeData::PointIsInVolume(const Vector3& point) const {
  if (!worldBounds.Contains(point)) return false;
  // The local box spans the polygon's x and z and runs from -floor to +ceiling; faces count.
  const Vector3 local = worldToLocal.MultiplyPoint3x4(point);
  if (!localBounds.Contains(local)) return false;
  const size_t n = vertices.size();
  if (n < 3) return false;
  // Even-odd rule on the x-z plane, casting towards -x: an edge counts when its x at the point's
  // height lies below the point's x. Each edge covers the half-open height range [lower z, upper z),
  // so a point level with a shared corner is counted once; edges of (nearly) equal z never count.
  int crossings = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = vertices[i];
    Vector3 b = vertices[(i + 1) % n];
    if (Mathf::Approximately(a.z, b.z)) continue;
    if (a.z > b.z) std::swap(a, b);
    if (local.z < a.z || local.z >= b.z) continue;
    const float x = a.x + (local.z - a.z) * (b.x - a.x) / (b.z - a.z);
    if (x < local.x) ++crossings;
  }
  return crossings % 2 == 1;
}

void TriggerVolume::RuntimeData::GenerateBounds() {
  if (vertices.empty()) throw std::out_of_range("Trigger volume has no corners");
  const Vector3& first = vertices[0];
  localBounds.SetMinMax(Vector3(first.x, -floor, first.z), Vector3(first.x, ceiling, first.z));
  for (size_t i = 1; i < vertices.size(); ++i) localBounds.Encapsulate(Vector3(vertices[i].x, 0.0f, vertices[i].z));
  UpdateWorldBounds();
}

void TriggerVolume::RuntimeData::UpdateWorldBounds() {
  worldBounds = SMath::TransformBounds(localBounds, worldToLocal.inverse());
}

void TriggerVolume::RuntimeData::UpdateTransform(const Matrix4x4& newWorldToLocal) {
  worldToLocal = newWorldToLocal;
  UpdateWorldBounds();
}

void TriggerVolume::RuntimeData::SetVertexPosition(int i, const Vector3& world) {
  if (i < 0 || static_cast<size_t>(i) >= vertices.size()) throw std::out_of_range("Trigger volume corner index out of range");
  const Vector3 local = worldToLocal.MultiplyPoint3x4(world);
  vertices[static_cast<size_t>(i)] = Vector3(local.x, 0.0f, local.z);
}

void TriggerVolume::Awake() {
  try {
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
  if (IsRegisteredActorTrigger()) EnableActorQuery();
}

const TriggerVolumeActorState& TriggerVolume::RegisteredState() const {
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
  if (IsRegisteredActorTrigger()) EnableActorQuery();
}

void TriggerVolume::UpdateTransformDataIfNeeded() {
  Transform* t = transform();
  if (!t->hasChanged) return;
  UpdateVolumeTransformData();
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

bool TriggerVolumeActorState::UpdateActorFlag(int index, bool inside, bool isTeam0) {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  uint64_t mask = uint64_t{1} << (static_cast<size_t>(index) % 64);
  if (word >= bits_.size()) bits_.resize(word + 1, 0);
  bool was = (bits_[word] & mask) != 0;
  if (inside) {
    bits_[word] |= mask;
    if (isTeam0)
      ++team0Actors;
    else
      ++team1Actors;
  } else {
    bits_[word] &= ~mask;
  }
  return was != inside;
}

bool TriggerVolumeActorState::IsInside(int index) const {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  if (word >= bits_.size()) return false;
  return (bits_[word] >> (static_cast<size_t>(index) % 64)) & 1u;
}

}  // namespace fp
