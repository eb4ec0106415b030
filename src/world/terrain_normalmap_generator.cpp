/*
 * Turns terrain heights into a texture of surface normals. Start runs the bake only when a terrain
 * with data is present. Generate reads the whole height grid, takes height differences around each
 * pixel, and hands the result to the material and to normalMap.
 */
#include "world/terrain_normalmap_generator.h"

#include <algorithm>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"

namespace fp {

void TerrainNormalmapGenerator::Start() {
  if (Terrain* t = GetComponent<Terrain>(); t && t->terrainData) Generate(*t);
}

std::shared_ptr<Texture2D> TerrainNormalmapGenerator::Generate(Terrain& terrain) {
  const TerrainData& data = *terrain.terrainData;
  const int R = data.heightmapResolution();
  // One less than the grid, so the i + 1 and j + 1 reads below stay in range.
  const int W = R - 1;
  if (W <= 0) return nullptr;
  auto map = std::make_shared<Texture2D>(W, W, TextureFormat::RGBA32, false);
  map->wrapMode = TextureWrapMode::Clamp;
  const std::vector<std::vector<float>> H = data.GetHeights(0, 0, R, R);
  const Vector3 S = data.size;
  const float dx = S.x / static_cast<float>(R), dz = S.z / static_cast<float>(R);
  std::vector<Color> pixels(static_cast<size_t>(W) * W);
  for (int i = 0; i < W; ++i)
    for (int j = 0; j < W; ++j) {
      const float ex = (H[j][i + 1] - H[j][std::max(0, i - 1)]) * S.y;
      const float ez = (H[j + 1][i] - H[std::max(0, j - 1)][i]) * S.y;
      // This operand order makes y positive, so normals point up.
      const Vector3 n = Vector3::Cross(Vector3(0.0f, ez, 2.0f * dz), Vector3(2.0f * dx, ex, 0.0f)).normalized();
      // Flat ground has normal (0, 1, 0) and is stored as (0.5, 0.5, 1, 1).
      pixels[static_cast<size_t>(j) * W + i] = Color(n.x * 0.5f + 0.5f, n.z * 0.5f + 0.5f, n.y, 1.0f);
    }
  map->SetPixels(pixels);
  map->Apply();
  if (terrain.materialTemplate) terrain.materialTemplate->SetTexture("_Normalmap", map);
  normalMap = map;
  return map;
}

}  // namespace fp
