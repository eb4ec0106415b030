#pragma once
// A built-in map's scene document (content/maps/<name>.json): the sea height, static box
// geometry, spawn points, navigation volumes and relevant points, and the navigation and cover
// caches packaged with the map. Build() makes the scene objects of one document in the active
// scene: the level's geometry, its path-finding object (manager, cover placer, the packaged
// caches) and its cover manager.
//
//   { "sea": { "height": 0 },
//     "boxes": [ { "name": "house", "position": [0, 2, 0], "size": [6, 4, 6], "rotation": [0, 30, 0], "layer": 0 } ],
//     "spawnPoints": [ { "name": "Blue base", "position": [-60, 1, 0], "owner": 0 } ],
//     "pathfindingBoxes": [ { "name": "Island", "type": "Infantry", "position": [0, 5, 0], "size": [170, 20, 170],
//                             "cellSize": 0.5, "characterRadius": 0.5, "climbHeight": 0.5, "maxSlope": 35 } ],
//     "relevantPoints": [ { "position": [0, 2, 0], "type": "Ground" } ],
//     "navigationCache": "island_navcache.bytes" }
//
// File names are relative to the document's folder; the cover cache sits beside the navigation
// cache ("x.bytes" -> "x_coverpoints.bytes").
#include <string>

namespace fp {

class LevelDocument {
 public:
  // False, with the fault logged naming the file, when the document cannot be read or holds a
  // malformed entry; what was built before the fault stays.
  static bool Build(const std::string& path);
};

}  // namespace fp
