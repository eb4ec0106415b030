#pragma once
// The loading screen (scene 2): at its start it reads the game manager's last map entry and loads
// that map's scene: its night version first when the entry asks for one, then the normal version,
// and "island" when neither exists or its map document is broken (the document's file and fault
// are in the log).
#include <string>

#include "engine/object/component.h"

namespace fp {

class LoadingScreen : public MonoBehaviour {
 public:
  static constexpr const char* FALLBACK_SCENE = "island";
  static constexpr const char* NIGHT_SUFFIX = " night";
  void Start() override;
  // Starts loading the map scene with the night and fallback attempts.
  static void LoadMapScene(const std::string& sceneName, bool nightVersion);

 private:
  // Loads the scene when it exists and, for a built-in map, its document loads.
  static bool TryLoad(const std::string& sceneName);
};

}  // namespace fp
