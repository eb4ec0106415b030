#pragma once
// The manager object: the game manager and the mod manager on one object that survives every
// scene load, copied from the built-in template "_Managers" (content/templates/managers.json),
// which names the templates matches start with and holds the echo sources.
namespace fp {

class GameObject;

class ManagerObject {
 public:
  static constexpr const char* TEMPLATE = "_Managers";
  static constexpr const char* NAME = "_Managers";
  // Makes the manager object in the active scene (or the scene being built). Without its template
  // (missing or broken content) it logs the fault and makes a bare manager object, so the game
  // still runs.
  static GameObject* Create();
};

}  // namespace fp
