/*
 * Records the terrain's starting detail density and distance at creation, but only while this
 * component is the singleton's current instance.
 */
#include "core/detail_object_quality.h"

#include "engine/render/terrain.h"

namespace fp {

void DetailObjectQuality::Awake() {
  SingletonComponent::Awake();
  if (instance.get() != this) return;
  if (Terrain* t = GetComponent<Terrain>()) {
    initialDetailDensity = t->detailObjectDensity;
    initialDetailDistance = t->detailObjectDistance;
  }
  ApplyQuality();
}

}  // namespace fp
