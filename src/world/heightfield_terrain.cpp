/*
 * Turns the flat height array of a terrain collider into terrain data when the object wakes. The
 * collider is checked first, then its size and samples are copied, one tinted layer is added, and
 * the finished data goes to the object's Terrain.
 */
#include "world/heightfield_terrain.h"

#include <memory>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"

namespace fp {

void HeightfieldTerrain::Awake() {
  GameObject* go = gameObject();
  TerrainCollider* collider = go->GetComponent<TerrainCollider>();
  // The null test comes first because the others read the collider. A grid needs at least 2 x 2
  // samples, and the count must match, or the copy below would index past the array.
  if (!collider || collider->width() < 2 || collider->width() != collider->depth() ||
      collider->heights().size() != static_cast<size_t>(collider->width() * collider->depth())) {
    Log::Error("HeightfieldTerrain on " + go->name() + ": needs a terrain collider with a square grid of heights");
    return;
  }
  const int n = collider->width();
  auto data = std::make_shared<TerrainData>();
  data->SetHeightmapResolution(n);
  data->size = collider->size();
  std::vector<std::vector<float>> rows(static_cast<size_t>(n), std::vector<float>(static_cast<size_t>(n)));
  // Samples lie row by row along x: with n = 3, the one at z = 1, x = 2 has index 1 * 3 + 2 = 5.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      rows[static_cast<size_t>(z)][static_cast<size_t>(x)] = collider->heights()[static_cast<size_t>(z * n + x)];
  data->SetHeights(0, 0, rows);
  auto layer = std::make_shared<TerrainLayer>();
  layer->tint = color;
  data->terrainLayers = {layer};
  Terrain* terrain = go->GetComponent<Terrain>();
  if (!terrain) terrain = go->AddComponent<Terrain>();
  terrain->terrainData = data;
}

}  // namespace fp
