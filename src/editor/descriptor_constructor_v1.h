#pragma once
// Turns the open editor scene into the records of one map file: the header, capture points with
// their spawn points (each under its nearest capture point), neighbour links, placed objects with
// their edited properties, materials, spawners, avoidance boxes, terrain heights and weights, cover
// points, the minimap and scenery cameras, time of day, atmosphere, water and, when asked, the
// navigation graphs. It changes nothing in the scene but the spawn points' capture points (and the
// navigation graphs when it is asked to rebuild them).
#include "editor/map_descriptor.h"
#include "editor/map_descriptor_data_v1.h"
#include "editor/terrain_heightmap.h"

namespace fp {

class DescriptorConstructorV1 {
 public:
  // Throws MapDescriptorException "Terrain heighmap must be square." for a heightmap that is not,
  // std::invalid_argument "Terrain alphamap must be square. (Parameter 'terrain')" for such an
  // alphamap, and passes on the failure of any other source; nothing is written then.
  static MapDescriptorDataV1 ConstructFromScene(const MapDescriptorSettings& settings);
  // The heightmap record of a width x height block of samples ([x][y]); the block must be square.
  static descriptor_v1::HeightmapDataV1 EncodeHeightmap(const Grid2& samples, int width, int height);
  // Hands the writer to the level-file layer and to the editor's save.
  static void Install();
};

}  // namespace fp
