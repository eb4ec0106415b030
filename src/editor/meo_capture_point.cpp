/*
 * Builds capture point objects, keeps their flag and range circles in step with their properties,
 * and holds the spawn points and neighbour links that belong to them. Start finds the assistant,
 * and from then on a property change redraws through it. Spawn points arrive only through
 * DistributeSpawnPoints, which works over all saved points at once, so GetSpawnPoints reflects the
 * last distribution and not later moves.
 */
#include "editor/meo_capture_point.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "editor/map_editor_assistant.h"
#include "editor/meo_spawn_point.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"

namespace fp {

MeoCapturePoint* MeoCapturePoint::Create(Transform* parent) {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  // Without a scene assistant the object is still made, with no rendering template.
  MeoCapturePoint* p = MapEditorObject::Create<MeoCapturePoint>(a ? a->capturePointRenderingPrefab.get() : nullptr, "", parent, true);
  p->GetSelectableObject()->DisableAction(MapEditorAction::Rotate | MapEditorAction::Scale);
  return p;
}

MapEditorObject* MeoCapturePoint::Clone() {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  (void)a;
  MeoCapturePoint* c = Create(transform()->parent());
  // Create starts from an empty name, so the name is carried over here, before FinishClone
  // completes the copy.
  c->gameObject()->SetName(gameObject()->name());
  FinishClone(*c);
  return c;
}

// Until this has run assistant_ is empty and UpdateLooks returns early, so a property changed
// before the start shows only from here on.
void MeoCapturePoint::Start() {
  assistant_ = gameObject()->GetComponentInChildren<MeoCapturePointAssistant>(true);
  UpdateLooks();
}

void MeoCapturePoint::OnPropertyChanged() { UpdateLooks(); }

Color MeoCapturePoint::FlagColor(SpawnPoint::Team owner, const Color& current) {
  switch (owner) {
    case SpawnPoint::Team::Red: return Color(1, 0, 0, 1);
    case SpawnPoint::Team::Blue: return Color(0, 0, 1, 1);
    case SpawnPoint::Team::Neutral: return Color(0.75f, 0.75f, 0.75f, 1);
    default: return current;
  }
}

// Safe to call repeatedly: sizes and heights are set from the current properties, never added to
// the previous ones.
void MeoCapturePoint::UpdateLooks() {
  MeoCapturePointAssistant* a = assistant_.get();
  if (!a) return;
  if (Renderer* flag = a->GetFlagRenderer())
    if (std::shared_ptr<Material> m = flag->material()) m->SetColor("_Color", FlagColor(owner, m->GetColor("_Color")));
  auto radius = [](Transform* circle, float r) {
    // Only x and z carry the radius; y keeps the circle's own thickness.
    if (circle) circle->SetLocalScale(Vector3(r, circle->localScale().y, r));
  };
  radius(a->protectionCircle.get(), protectRange);
  radius(a->captureCircle.get(), captureRange);
  radius(a->ceilingCircle.get(), captureRange);
  radius(a->floorCircle.get(), captureRange);
  if (Transform* capture = a->captureCircle.get()) {
    // Floor and ceiling are measured from the capture circle in world space: with that circle at
    // height 12, a ceiling of 20 and a floor of 5 put the other two at 32 and 7.
    const Vector3 at = capture->position();
    if (Transform* c = a->ceilingCircle.get()) c->SetPosition(at + Vector3(0, captureCeiling, 0));
    if (Transform* f = a->floorCircle.get()) f->SetPosition(at - Vector3(0, captureFloor, 0));
  }
}

std::vector<MeoSpawnPoint*> MeoCapturePoint::GetSpawnPoints() const {
  std::vector<MeoSpawnPoint*> out;
  // The references are weak to destruction: a spawn point that has gone yields null and is left
  // out.
  for (const Ref<MeoSpawnPoint>& s : spawnPoints_)
    if (MeoSpawnPoint* p = s.get()) out.push_back(p);
  return out;
}

// Only links starting at this point are compared, and by target alone, so a second link to the
// same point is refused even when its land, water or one-way flags differ.
void MeoCapturePoint::AddNeighbour(MeoCapturePoint* other, bool land, bool water, bool oneWay) {
  for (const Neighbour& n : neighbours_)
    if (n.capturePointB == other) {
      Log::Error(DUPLICATE_NEIGHBOUR);
      return;
    }
  neighbours_.push_back(Neighbour{this, other, land, water, oneWay});
}

// Both ends are compared. As links held here have this point as A, passing the point itself drops
// all of its links.
void MeoCapturePoint::RemoveNeighbour(const MeoCapturePoint* other) {
  std::erase_if(neighbours_, [other](const Neighbour& n) { return n.capturePointA == other || n.capturePointB == other; });
}

void MeoCapturePoint::Destroy() {
  // Links are raw pointers held by other points, so they must be dropped before this object goes,
  // or those points would keep dangling ones.
  for (MeoCapturePoint* p : FindObjectsToSave<MeoCapturePoint>()) p->RemoveNeighbour(this);
  MapEditorObject::Destroy();
}

// This is the squared distance, which orders points the same way without a root: 3 across and 4
// along gives 25, not 5. Don't compare it with a range in metres.
float MeoCapturePoint::Distance(const MeoCapturePoint& point, const MeoSpawnPoint& spawn) {
  return (point.transform()->position() - spawn.transform()->position()).sqrMagnitude();
}

void MeoCapturePoint::DistributeSpawnPoints() {
  const std::vector<MeoSpawnPoint*> spawns = FindObjectsToSave<MeoSpawnPoint>();
  const std::vector<MeoCapturePoint*> points = FindObjectsToSave<MeoCapturePoint>();
  // Old lists are emptied first, so running this again does not give a spawn point twice.
  for (MeoCapturePoint* p : points) p->spawnPoints_.clear();
  for (MeoSpawnPoint* s : spawns) {
    try {
      if (points.empty()) throw std::runtime_error("There is no capture point for spawn point " + s->name());
      MeoCapturePoint* best = nullptr;
      float bestDistance = std::numeric_limits<float>::infinity();
      for (MeoCapturePoint* p : points) {
        const float d = Distance(*p, *s);
        // The strict comparison keeps the earlier of two equals: squared distances 25, 9, 9 choose
        // the second point. Testing best first ensures that some point is chosen whatever the
        // first distance is.
        if (!best || d < bestDistance) {
          best = p;
          bestDistance = d;
        }
      }
      best->spawnPoints_.emplace_back(s);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

}  // namespace fp
