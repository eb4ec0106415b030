/*
 * Answers point and ray questions about the sea and the registered volumes through static calls on
 * the current instance. Register stores a volume's two matrices and its top plane, so a query only
 * looks them up while walking the list. The list and the three maps use the same volumes and must
 * be filled and cleared together. Point tests apply the moving wave, whereas ray tests meet the
 * still surfaces.
 */
#include "world/water_level.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/perlin.h"
#include "engine/math/geometric_plane.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {
WaterLevel::SurfacePlane Surface(const Vector3& normal, const Vector3& point) {
  const GeometricPlane p(normal, point);
  return {p.normal, p.distance};
}
bool RaycastSurface(const WaterLevel::SurfacePlane& s, const Ray& ray, float& enter) {
  GeometricPlane p;
  p.normal = s.normal;
  p.distance = s.distance;
  return p.Raycast(ray, enter);
}
bool StrictlyInUnitBox(const Vector3& p) { return std::abs(p.z) < 0.5f && std::abs(p.x) < 0.5f && std::abs(p.y) < 0.5f; }
}  // namespace

void WaterLevel::Awake() {
  SingletonComponent::Awake();
  ClearVolumes();
  height = transform()->position().y;
  seaPlane = Surface(Vector3::up(), transform()->position());
}

void WaterLevel::ClearVolumes() {
  waterVolumes.clear();
  volumeWorldToLocal.clear();
  volumeLocalToWorld.clear();
  volumeSurfaces.clear();
}

float WaterLevel::GetHeight() {
  WaterLevel* w = instance.get();
  return w ? w->height : NO_SEA_HEIGHT;
}

float WaterLevel::WaveOffset(const Vector3& point) {
  WaterLevel* w = instance.get();
  if (!w) return 0.0f;
  // The wrap keeps the noise coordinate small enough for float precision in long sessions; at 0.5
  // per second it comes after 20000 s.
  const float drift = std::fmod(Time::time() * WAVE_SPEED, 10000.0f);
  // Subtracting 0.5 centres the noise on zero: a noise of 0.8 with amplitude 0.3 gives +0.09. A
  // positive offset raises the tested point and so makes it shallower.
  return (Perlin::Noise2D(point.x * WAVE_SCALE + drift, point.z * WAVE_SCALE) - 0.5f) * w->waveAmplitude;
}

bool WaterLevel::IsInWater(const Vector3& point) {
  float depth = 0.0f;
  return IsInWater(point, depth);
}

bool WaterLevel::IsInWater(const Vector3& point, float& depth) {
  WaterLevel* w = instance.get();
  if (!w) return false;
  const float y = point.y + WaveOffset(point);
  // Set before the sea test, so a point found in no volume still reports its negative sea depth:
  // height 0 and y 2 give -2.
  depth = w->height - y;
  if (y <= w->height) return true;
  const Vector3 shifted(point.x, y, point.z);
  for (const Ref<WaterVolume>& ref : w->waterVolumes) {
    const WaterVolume* v = ref.get();
    if (!v) continue;
    if (!StrictlyInUnitBox(w->volumeWorldToLocal[v].MultiplyPoint3x4(shifted))) continue;
    // The surface is taken at the centre of the top face, one height for the whole volume: a face
    // centre at 3 and a shifted point at 1.5 give a depth of 1.5.
    depth = w->volumeLocalToWorld[v].MultiplyPoint3x4(Vector3(0.0f, 0.5f, 0.0f)).y - y;
    return true;
  }
  return false;
}

bool WaterLevel::Raycast(const Ray& ray, RaycastHit& hit) {
  hit = RaycastHit{};
  WaterLevel* w = instance.get();
  if (!w) return false;
  const Vector3 o = ray.origin, d = ray.direction();
  if (o.y < w->height || d.y > 0.0f) return false;
  float enter = 0.0f;
  const bool sea = RaycastSurface(w->seaPlane, ray, enter);
  if (sea) {
    hit.distance = enter;
    hit.point = o + d * enter;
    hit.normal = Vector3::up();
  }
  const float none = std::numeric_limits<float>::max();
  float best = none;
  Vector3 bestPoint;
  for (const Ref<WaterVolume>& ref : w->waterVolumes) {
    const WaterVolume* v = ref.get();
    if (!v) continue;
    float at = 0.0f;
    if (!RaycastSurface(w->volumeSurfaces[v], ray, at)) continue;
    const Vector3 p = o + d * at;
    const Vector3 q = w->volumeWorldToLocal[v].MultiplyPoint3x4(p);
    // Only x and z are checked, because p already lies on the top face, where local y is 0.5 up to
    // rounding and a strict test on it would fail.
    if (std::abs(q.z) < 0.5f && std::abs(q.x) < 0.5f && at < best) {
      best = at;
      bestPoint = p;
    }
  }
  // A volume counts only when nearer than the sea: a pool at 9 beats the sea at 12, while a pool
  // at 12 loses to the sea at 9.
  if (best < none && best < hit.distance) {
    hit.distance = best;
    hit.point = bestPoint;
    hit.normal = Vector3::up();
    return true;
  }
  return sea;
}

bool WaterLevel::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  // The cast must stand first, since it fills the distance that the second test reads.
  return Raycast(ray, hit) && maxDistance >= hit.distance;
}

void WaterLevel::Register(WaterVolume* volume) {
  // Only the list needs the duplicate check; the map entries below are simply overwritten, which
  // is how a moved volume is refreshed.
  if (std::none_of(waterVolumes.begin(), waterVolumes.end(), [&](const Ref<WaterVolume>& r) { return r.get() == volume; }))
    waterVolumes.emplace_back(volume);
  const Matrix4x4& localToWorld = volume->transform()->localToWorldMatrix();
  volumeWorldToLocal[volume] = localToWorld.inverse();
  volumeLocalToWorld[volume] = localToWorld;
  // The normal is transformed as a direction, without the translation, and the face centre as a
  // point.
  volumeSurfaces[volume] = Surface(localToWorld.MultiplyVector(Vector3::up()),
                                 localToWorld.MultiplyPoint3x4(Vector3(0.0f, 0.5f, 0.0f)));
}

void WaterLevel::RegisterWaterVolume(WaterVolume* volume) {
  if (WaterLevel* w = instance.get(); w && volume) w->Register(volume);
}

void WaterLevel::ForceFindWaterVolumesForPathfinding() {
  WaterLevel* w = FindObjectOfType<WaterLevel>();
  if (!w) return;
  instance = Ref<WaterLevel>(w);
  // Emptying first drops volumes that are no longer in the scene before the current ones are
  // added.
  w->ClearVolumes();
  for (WaterVolume* v : FindObjectsOfType<WaterVolume>()) w->Register(v);
}

}  // namespace fp
