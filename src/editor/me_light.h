#pragma once
#include "editor/i_allow_in_prefab_renderer.h"
#include "editor/property_provider.h"
#include "engine/object/component.h"

namespace fp {

// A point light on its object, set from the editable fields.
class MeLight : public MonoBehaviour, public IPropertyChangeNotify, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("range", range, Range{0, 100});
    v("intensity", intensity, Range{0, 100});
  }
  Color color = Color::white();
  float range = 10.0f;
  float intensity = 1.0f;
  void Awake() override { Apply(); }
  void OnPropertyChanged() override { Apply(); }
  void Apply();
};

}  // namespace fp
