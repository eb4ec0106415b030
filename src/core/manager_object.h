#pragma once
// The manager object: the game manager and the mod manager on one object that survives every
// scene load, with the built-in templates it starts matches with (player soldiers, HUD, the
// default game mode, spectator camera) and its pool of echo sources.
namespace fp {

class GameObject;

class ManagerObject {
 public:
  static constexpr int REFLECTION_SOURCE_COUNT = 8;
  // Makes the manager object in the active scene (or the scene being built). The templates are
  // made once and shared by later calls.
  static GameObject* Create();
};

}  // namespace fp
