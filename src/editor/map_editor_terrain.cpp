/*
 * Answers questions about the height, water and rays of the editor's terrain, and hands out its
 * heightmap and alphamap, which are built on first request and then reused. Ground queries are
 * physics rays limited to the terrain layer, so they depend on Awake having moved the terrain and
 * the biome container there. Where a ray misses the ground, horizontal planes stand in for it, so
 * pointing past the terrain's edge can still give a position.
 */
#include "editor/map_editor_terrain.h"

#include <algorithm>
#include <cmath>

#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "world/water_level.h"

namespace fp {

void MapEditorTerrain::Awake() {
  Utils::MoveToLayer(*gameObject(), Layers::GetTerrainLayer());
  if (BiomeContainer* c = biomeContainer.get()) Utils::MoveToLayer(*c->gameObject(), Layers::GetTerrainLayer());
}

TerrainHeightmap& MapEditorTerrain::GetHeightmap() {
  if (!heightmap_) {
    Terrain* t = GetTerrain();
    // The wrapper is built from a live terrain, so a missing one throws here and leaves heightmap_
    // empty for a later call to try again.
    if (!t) throw std::logic_error("The editor terrain has no terrain");
    heightmap_ = std::make_unique<TerrainHeightmap>(*t);
    Log::Warning("Heightmap created");
  }
  return *heightmap_;
}

TerrainAlphamap& MapEditorTerrain::GetAlphamap() {
  if (!alphamap_) {
    Terrain* t = GetTerrain();
    if (!t) throw std::logic_error("The editor terrain has no terrain");
    alphamap_ = std::make_unique<TerrainAlphamap>(*t);
    Log::Warning("Alphamap created");
  }
  return *alphamap_;
}

float MapEditorTerrain::GetWaterLevel() const {
  WaterLevel* w = biomeContainer ? biomeContainer->GetWaterLevel() : nullptr;
  // The level is relative to this object's height: water at 12 with the object at 2 gives 10.
  // Without a water object, world height 0 takes its place.
  return (w ? w->transform()->position().y : 0.0f) - transform()->position().y;
}

// The inverse of GetWaterLevel: 10 with this object at 2 puts the water at 12. Without a water
// object the call has no effect.
void MapEditorTerrain::SetWaterLevel(float h) {
  if (WaterLevel* w = biomeContainer ? biomeContainer->GetWaterLevel() : nullptr)
    w->transform()->SetPosition(Vector3(0, transform()->position().y + h, 0));
}

int MapEditorTerrain::GetTerrainSize() const {
  Terrain* t = GetTerrain();
  return t && t->terrainData ? static_cast<int>(t->terrainData->size.x) : 0;
}

float MapEditorTerrain::HighestMountain() {
  Terrain* t = GetTerrain();
  if (!t || !t->terrainData) return 0.0f;
  // The heightmap's maximum is scaled by the terrain's height: with everything based at 0, a size
  // of 600 and a maximum of 0.5 give a top of 300, and water at 20 leaves 280. Land wholly under
  // water gives 0.
  const float top = t->transform()->position().y + t->terrainData->size.y * static_cast<float>(GetHeightmap().FindMaximumValue());
  return std::max(0.0f, top - GetWaterLevel());
}

std::optional<Vector3> MapEditorTerrain::RayCast(const Ray& ray, float maxDistance) {
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, maxDistance, Layers::GetTerrainLayerMask())) return std::nullopt;
  return hit.point;
}

bool MapEditorTerrain::RayCast(const Ray& ray, RaycastHit& hit) {
  return Physics::Raycast(ray, hit, RAYCAST_MAX_DISTANCE, Layers::GetTerrainLayerMask());
}

namespace {
// Where a ray meets the horizontal plane at height y, in front of its origin.
std::optional<Vector3> HorizontalPlaneHit(const Ray& ray, float y) {
  const float dy = ray.direction().y;
  // A nearly level ray would divide by almost zero and meet the plane absurdly far away or not at
  // all.
  if (std::fabs(dy) < 1e-6f) return std::nullopt;
  // From height 10 with a direction of -0.5 down to a plane at 0, t is -10 / -0.5 = 20. A negative
  // t lies behind the origin.
  const float t = (y - ray.origin.y) / dy;
  if (t < 0.0f) return std::nullopt;
  return ray.GetPoint(t);
}
}  // namespace

std::optional<Vector3> MapEditorTerrain::RayCast(const Ray& ray, bool& onTerrain) const {
  onTerrain = false;
  if (auto hit = RayCast(ray, RAYCAST_MAX_DISTANCE)) {
    onTerrain = true;
    return hit;
  }
  // The fallback plane lies at this object's own height, and onTerrain stays false to tell it from
  // real ground.
  return HorizontalPlaneHit(ray, transform()->position().y);
}

std::optional<Vector3> MapEditorTerrain::RayCast(const Ray& ray, bool& onTerrain, bool& onWater) const {
  onWater = false;
  const std::optional<Vector3> first = RayCast(ray, onTerrain);
  const float water = GetWaterLevel();
  if (first && onTerrain && first->y >= water) return first;
  // Reached when the ray misses the terrain or meets it below the water. In the second case
  // onTerrain stays true, so both flags can be set together.
  if (auto w = HorizontalPlaneHit(ray, water)) {
    onWater = true;
    return w;
  }
  return first;
}

std::optional<float> MapEditorTerrain::TerrainElevation(const Vector3& p) const {
  // Starting far above the water puts the origin over the ground, and the straight drop keeps x
  // and z, so the hit's y is the elevation. Off the terrain there is no hit and no value.
  const Ray down(Vector3(p.x, GetWaterLevel() + 50000.0f, p.z), Vector3(0, -1, 0));
  if (auto hit = RayCast(down, RAYCAST_MAX_DISTANCE)) return hit->y;
  return std::nullopt;
}

std::optional<float> MapEditorTerrain::HeightAboveGround(const Vector3& p) const {
  if (auto e = TerrainElevation(p)) return p.y - *e;
  return std::nullopt;
}

std::optional<float> MapEditorTerrain::HeightAboveGroundOrWater(const Vector3& p) const {
  if (auto e = TerrainElevation(p)) return p.y - std::max(*e, GetWaterLevel());
  return std::nullopt;
}

Vector3 MapEditorTerrain::WorldPositionToHeightmapCoords(const Vector3& p) {
  const double r = GetHeightmap().resolution();
  const Vector3 d = p - GetTerrain()->transform()->position();
  return Vector3(static_cast<float>(d.x * r), static_cast<float>(d.z * r), 0);
}

Vector3 MapEditorTerrain::WorldPositionToAlphamapCoords(const Vector3& p) {
  const double r = GetAlphamap().resolution();
  const Vector3 d = p - GetTerrain()->transform()->position();
  return Vector3(static_cast<float>(d.x * r), static_cast<float>(d.z * r), 0);
}

}  // namespace fp
