#pragma once
#include <string>

#include "editor/i_allow_in_prefab_renderer.h"
#include "editor/property_provider.h"
#include "engine/object/component.h"

namespace fp {

// An audio source on its object, set from the editable fields.
class MeAudioSource : public MonoBehaviour, public IPropertyChangeNotify, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("audioClip", audioClip);
    v("volume", volume, Range{0, 1});
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
  }
  std::string audioClip;  // the asset table's GUID of the sound
  float volume = 1.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  void Awake() override { Apply(); }
  void OnPropertyChanged() override { Apply(); }
  void Apply();
};

}  // namespace fp
