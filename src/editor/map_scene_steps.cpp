/*
 * Passes a map's cover points to the path-finding manager and reports a failed load as an invalid
 * map.
 */
#include "editor/map_scene_steps.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/pathfinding_manager.h"
#include "editor/map_descriptor_data_v1.h"
#include "editor/map_descriptor_exception.h"

namespace fp {

void LoadMapCoverPoints(PathfindingManager* pm, const descriptor_v1::CoverPointsDataV1& coverPoints,
                        const char* sceneKind) {
  // Checked outside the try block, so a scene without a manager is not reported as a bad map.
  if (!pm) throw std::runtime_error(std::string("The ") + sceneKind + " scene has no path-finding manager");
  const std::vector<uint8_t> bytes = coverPoints.ToBytes();
  try {
    pm->LoadCustomCoverPoints(bytes);
  } catch (...) {
    // The caught exception goes along as the cause.
    throw MapDescriptorException::InvalidCoverPoints("Unable to decompress or deserialize cover points from descriptor.",
                                                     std::current_exception());
  }
}

}  // namespace fp
