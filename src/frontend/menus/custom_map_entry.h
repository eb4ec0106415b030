#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/instant_action_maps.h"

namespace fp {

class Image;
class ModInformation;
class RectTransform;

class CustomMapEntry : public MonoBehaviour {
 public:
  // The metadata file beside a map file.
  struct MapMetaData {
    int suggestedBots = 50;
    template <class V>
    void Reflect(V& v) {
      v("suggestedBots", suggestedBots);
    }
  };
  static constexpr int PREVIEW_WIDTH = 485;
  static constexpr int PREVIEW_HEIGHT = 300;
  // Side files larger than this are not read (they come from mod folders).
  static constexpr uintmax_t MAX_SIDE_FILE_BYTES = 16u * 1024u * 1024u;

  Ref<Image> image;
  InstantActionMaps::MapEntry entry;
  ModInformation* mod = nullptr;
  Ref<RectTransform> rectTransform;
  bool queued = false;
  bool loaded = false;
  bool hasPreviewImage = false;

  template <class V>
  void Reflect(V& v) {
    v("image", image);
  }

  void Awake() override;
  void Update() override;
  void SetTitle(const std::string& title);
  void LoadImageAndData();
  // The ".png" preview and the ".json" metadata beside the map file; a failure is logged and the
  // tile keeps what it had.
  void LoadMetaData();
  void SetPreviewImageToModIcon();
  void Select();
};

}  // namespace fp
