#pragma once
#include <string>

#include "engine/object/component.h"

namespace fp {

// One of the title's buttons: "OffLineMode" (on to the main menu), "OnLineMode", "NewGame" or
// "PlayerStep2_Back", answered by the open title scene's controller.
class TitleButton : public MonoBehaviour {
 public:
  std::string action;

  template <class V>
  void Reflect(V& v) {
    v("action", action);
  }

  void Awake() override;
  // Runs the named title action; false (logged) for an unknown name or no open title scene.
  static bool Run(const std::string& action);
};

}  // namespace fp
