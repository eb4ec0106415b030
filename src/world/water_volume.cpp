#include "world/water_volume.h"

#include "world/water_level.h"

namespace fp {

void WaterVolume::Start() { WaterLevel::RegisterWaterVolume(this); }

void WaterVolume::LateUpdate() {
  // A moved volume takes its new box for both containment and depth.
  WaterLevel* w = WaterLevel::instance.get();
  if (!w) return;
  auto it = w->volumeLocalToWorld.find(this);
  if (it != w->volumeLocalToWorld.end() && !(it->second == transform()->localToWorldMatrix()))
    WaterLevel::RegisterWaterVolume(this);
}

}  // namespace fp
