#include "core/detail_object_quality.h"

#include "engine/render/quality_settings.h"
#include "engine/render/terrain.h"

namespace fp {

void DetailObjectQuality::Awake() {
  instance = this;
  if (Terrain* t = GetComponent<Terrain>()) {
    initialDetailDensity = t->detailObjectDensity;
    initialDetailDistance = t->detailObjectDistance;
  }
  ApplyQuality();
}

void DetailObjectQuality::ApplyQuality() {
  (void)GetComponent<Terrain>();
  (void)QualitySettings::GetQualityLevel();
}

}  // namespace fp
