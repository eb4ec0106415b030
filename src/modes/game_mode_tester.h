#pragma once
// Lets a scene holding a script-driven mode (marked with VsGameMode) be played without the menus:
// when no game manager exists, it makes the mode object the match's game-mode template and brings
// up the manager object with parameters for it (balance 0.5, 10 actors).
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameManager;

class GameModeTester : public MonoBehaviour {
 public:
  void Awake() override;

  // Kept with the content; not used.
  Ref<GameManager> manager;
  std::string text;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
  }
};

}  // namespace fp
