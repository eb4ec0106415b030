#pragma once
// A built-in map scene built from its document, with the soldier templates loaded, for the tests of
// what the maps, soldiers and vehicles carry.
#include <gtest/gtest.h>

#include <string>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "support/soldier_fixture.h"

namespace fp::test {

class PlacedWorldTest : public SoldierTest {
 protected:
  bool Map(const std::string& name) { return GameContent::BuildScene("maps", name); }
  // The map's top-level object of that name (active or not), or null.
  static GameObject* Top(const std::string& name) {
    for (Transform* t : FindObjectsOfType<Transform>(true))
      if (!t->parent() || !t->parent()->parent())
        if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  // A descendant of a top-level object by its path ("Field Radio/Playing/Lamp").
  static GameObject* At(const std::string& top, const std::string& path) {
    GameObject* root = Top(top);
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  // Runs frames of dt until the game clock reaches t.
  void Until(float t, float dt = 0.02f) {
    while (Time::time() < t) Step(1, dt);
  }
};

}  // namespace fp::test
