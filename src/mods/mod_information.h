#pragma once
// One installed mod as the rest of the game sees it.
#include <cstdint>
#include <string>

namespace fp {

class VehicleContentMod;
class SkinContentMod;

class ModInformation {
 public:
  std::string title;
  std::string directoryName;
  uint64_t workshopItemId = 0;
  VehicleContentMod* vehicleContentMod = nullptr;
  SkinContentMod* skinContentMod = nullptr;

  bool IsWorkshopItem() const { return workshopItemId != 0; }
  bool HasVehicleContentMod() const { return vehicleContentMod != nullptr; }
  bool HasSkinContentMod() const { return skinContentMod != nullptr; }
};

}  // namespace fp
