#pragma once
// A map tile's picture on the play page: when it wakes it shows the preview of its map,
// content/textures/maps/<sceneName>.png (the minimap camera's picture of the map, written by
// tools/make_map_previews.sh), on the Image beside it. Without the file the tile keeps its colour.
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class MapPreview : public MonoBehaviour {
 public:
  static constexpr const char* FOLDER = "textures/maps";

  template <class V>
  void Reflect(V& v) {
    v("sceneName", sceneName);
  }

  void Awake() override;

  std::string sceneName;
};

}  // namespace fp
