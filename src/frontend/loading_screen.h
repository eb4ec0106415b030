#pragma once
// The loading screen (scene 2): at its start it reads the game manager's last map entry and loads
// that map's scene, falling back to "island" when the map's scene does not exist.
#include "engine/object/component.h"

namespace fp {

class LoadingScreen : public MonoBehaviour {
 public:
  static constexpr const char* FALLBACK_SCENE = "island";
  void Start() override;
};

}  // namespace fp
