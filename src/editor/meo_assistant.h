#pragma once
#include "editor/i_allow_in_prefab_renderer.h"
#include "engine/object/component.h"

namespace fp {

// Editor-only helpers that templates carry: removed (disabled, then destroyed) when they start
// outside the map editor, so they never live in a game scene.
class MeoAssistant : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  static constexpr float REMOVE_DELAY = 0.1f;  // seconds
  void Start() override;
};

}  // namespace fp
