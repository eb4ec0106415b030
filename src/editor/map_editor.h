#pragma once
// The map editor controller. This holds what the game manager relies on so far.
#include <string>

#include "engine/object/component.h"

namespace fp {

class MapEditor : public MonoBehaviour {
 public:
  // True while a level from the editor is test-played; the game manager clears it when any scene
  // other than "MapEditor-GameScene" loads.
  static inline bool isTestingMap = false;
  // The map file the editor has open, or the one being played from it; outlives scene loads.
  static inline std::string descriptorFilePath;
};

}  // namespace fp
