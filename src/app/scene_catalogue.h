#pragma once
// The scenes the game can load, by build number and name.
namespace fp::app {

// Registers the build list: 0 "GameLogin" (the title scene the program starts in), 1 the main
// menu, 2 the loading screen, 3 "island" (the built-in map and the fallback of the loading
// screen). The scenes are small and built in code for now.
void RegisterScenes();

}  // namespace fp::app
