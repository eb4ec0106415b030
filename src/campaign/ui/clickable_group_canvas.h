#pragma once
// A screen canvas of the command room shown while one of its clickable groups is active (or,
// inverted, while none is), and hidden while the battle start panel is open when so set.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Canvas;

class ClickableGroupCanvas : public MonoBehaviour {
 public:
  std::vector<int> activeClickableGroups;
  bool invertActiveGroups = false;
  bool autoHideOnStartBattleUIOpen = true;
  Ref<Canvas> groupCanvas;

  template <class V>
  void Reflect(V& v) {
    v("activeClickableGroups", activeClickableGroups);
    v("invertActiveGroups", invertActiveGroups);
    v("autoHideOnStartBattleUIOpen", autoHideOnStartBattleUIOpen);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace fp
