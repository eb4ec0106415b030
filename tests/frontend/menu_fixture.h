#pragma once
// The menu tests' engine: the built-in content (components and templates) and a build list of
// boot, menu and loading scenes, the menu built from its document when `menuScene` is set.
#include "core/game_content.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp::test {

class MenuContentTest : public EngineTest {
 protected:
  void UseMenuContent(bool menuScene) {
    GameContent::RegisterComponents();
    GameContent::EnsureLoaded();
    SceneManager::SetBuildList({{"Boot", nullptr},
                                {"MainMenu", menuScene ? [](Scene&) { GameContent::BuildScene("scenes", "MainMenu"); }
                                                       : std::function<void(Scene&)>()},
                                {"Loading", nullptr}});
  }
};

}  // namespace fp::test
