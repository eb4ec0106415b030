#pragma once
// The scenes the game can load, by build number and name.
namespace fp::app {

// Registers the build list. Scene 0 is the boot scene the program starts in.
void RegisterScenes();

}  // namespace fp::app
