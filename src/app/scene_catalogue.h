#pragma once
// The scenes the game can load, by build number and name.
#include <functional>
#include <string>

namespace fp::app {

// Registers the build list: 0 "Start" (the first scene, which loads the title scene), 1 the main
// menu, 2 the loading screen, 3 "island" (the built-in map and the fallback of the loading
// screen), 4 "GameLogin" (the title scene, which goes on to the menu). Each scene's objects come
// from its document (content/scenes/<name>.json, content/maps/<name>.json). A start-up scene
// whose document cannot be built is made in its plain version (the component that moves the start
// on); a main menu that cannot be built stops the program.
void RegisterScenes();

// The main menu could not be built, so the program stopped.
bool StartupSceneFailed();

// On the first visit of the main menu, loads the scene of that name (the "Dialog" scene, say);
// `backInMenu` runs on every later visit of the menu.
void OpenSceneOnFirstMenu(const std::string& name, std::function<void()> backInMenu = {});

}  // namespace fp::app
