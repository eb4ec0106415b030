#pragma once
// Glowing materials and interface graphics dimmed in night matches: each shared material gets one
// night copy (its tint or emission colour times multiplyEmissionColor), shared by every object
// that used the material.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "world/material_target.h"

namespace fp {

class ChangeEmissionAtNight : public MonoBehaviour {
 public:
  // Shared material -> its night copy. Replaced by a new empty map at every match start.
  using MaterialMap = std::map<std::shared_ptr<Material>, std::shared_ptr<Material>>;
  static inline std::shared_ptr<MaterialMap> tweakedMaterials = std::make_shared<MaterialMap>();
  // The ids of "_TintColor" and "_EmissionColor", in this order; made on first use.
  static inline std::array<int, 2> EMISSION_COLOR_PROPERTIES{-1, -1};

  template <class V>
  void Reflect(V& v) {
    v("uiTargets", uiTargets);
    v("targets", targets);
    v("multiplyEmissionColor", multiplyEmissionColor);
  }

  std::vector<Ref<Graphic>> uiTargets;
  std::vector<MaterialTarget> targets;
  Color multiplyEmissionColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Start() override;
  // The dimming itself, run at start in night matches.
  void ApplyNightTweak();
};

}  // namespace fp
