#pragma once
// One installed mod as the rest of the game sees it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class Texture2D;
class VehicleContentMod;
class SkinContentMod;

class ModInformation {
 public:
  std::string title;
  std::string directoryName;
  uint64_t workshopItemId = 0;
  VehicleContentMod* vehicleContentMod = nullptr;
  SkinContentMod* skinContentMod = nullptr;
  // The folder content, once it has been scanned: its map files (full paths) and whether it
  // has an icon picture, which is then in iconTexture.
  bool hasLoadedContent = false;
  std::vector<std::string> maps;
  bool hasIconImage = false;
  std::shared_ptr<Texture2D> iconTexture;

  bool IsWorkshopItem() const { return workshopItemId != 0; }
  bool HasVehicleContentMod() const { return vehicleContentMod != nullptr; }
  bool HasSkinContentMod() const { return skinContentMod != nullptr; }
  bool HasLoadedContent() const { return hasLoadedContent; }
};

}  // namespace fp
