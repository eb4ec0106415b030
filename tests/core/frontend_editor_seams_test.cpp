/*
 * Exercises small pieces that the menus, the minimap and the map editor share: map entries, the
 * callbacks run once a scene is built, blip clamping and a cheat switch. Most cases call static
 * functions directly. The callback and cheat cases need a live component, and the cheat case also
 * needs a frame to pass after its object is destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/runtime/log.h"
#include "frontend/instant_action_maps.h"
#include "frontend/minimap_blip.h"
#include "player/super_key.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class SeamsTest : public test::EngineTest {};

TEST_F(SeamsTest, MapEntryDefaultsAndTheEntryOfAMapFile) {
  InstantActionMaps::MapEntry e;
  EXPECT_EQ(e.name, "Map");
  EXPECT_EQ(e.sceneName, "map");
  EXPECT_EQ(e.suggestedBots, 50);
  EXPECT_EQ(e.respawnTime, 10);
  EXPECT_FLOAT_EQ(e.balance, 0.5f);
  EXPECT_TRUE(e.hasLoadedMetaData);
  EXPECT_EQ(e.mapEditorMode, static_cast<int>(SceneConstructor::Mode::Play));

  struct Case {
    const char* path;
    SceneConstructor::Mode mode;
    const char* name;
  };
  // The name is the file name without folder or last extension, so "two.dots.dmld" keeps its inner
  // dot. Edit mode adds a suffix to the name, while sceneName keeps the full path.
  const Case cases[] = {
      {"/maps/Harbour.dmld", SceneConstructor::Mode::Play, "Harbour"},
      {"/maps/Harbour.dmld", SceneConstructor::Mode::Edit, "Harbour in MAP EDITOR"},
      {"relative/two.dots.dmld", SceneConstructor::Mode::PlayTest, "two.dots"},
  };
  for (const Case& c : cases) {
    InstantActionMaps::MapEntry m = SceneConstructor::InstantActionMapsEntry(c.path, c.mode);
    EXPECT_EQ(m.name, c.name);
    EXPECT_EQ(m.sceneName, c.path);
    EXPECT_TRUE(m.isCustomMap);
    EXPECT_EQ(m.mapEditorMode, static_cast<int>(c.mode));
  }
}

TEST_F(SeamsTest, SceneConstructedCallbacksRunOnceInOrder) {
  LogCapture log;
  SceneConstructor* sc = GameObject::Create("constructor")->AddComponent<SceneConstructor>();
  std::vector<int> order;
  sc->OnSceneConstructed([&] { order.push_back(1); });
  // A throwing callback is logged and must not stop those registered after it, so 2 still arrives.
  sc->OnSceneConstructed([] { throw std::runtime_error("bad step"); });
  sc->OnSceneConstructed([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  sc->MarkConstructed();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(log.Contains("bad step"));
  sc->OnSceneConstructed([&] { order.push_back(3); });  // already built: at once
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // Marking a second time must not run the callbacks again: the order stays at three entries.
  sc->MarkConstructed();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_FALSE(MapEditor::isTestingMap);
}

TEST_F(SeamsTest, BlipMapPointIsClampedInsideTheMap) {
  struct Case {
    Vector3 normalised;
    float u, v;
  };
  // Each axis is held between 0.03 and 0.97, so -2 becomes 0.03 and 3 becomes 0.97. The third
  // coordinate has no effect.
  const Case cases[] = {{{0.5f, 0.5f, 3}, 0.5f, 0.5f}, {{-2, 3, 0}, 0.03f, 0.97f}, {{0.75f, 0.375f, -1}, 0.75f, 0.375f}};
  for (const Case& c : cases) {
    Vector2 p = MinimapBlip::ClampToMap(c.normalised);
    EXPECT_FLOAT_EQ(p.x, c.u);
    EXPECT_FLOAT_EQ(p.y, c.v);
  }
}

TEST_F(SeamsTest, NoDamageCheatNeedsThePanel) {
  EXPECT_FALSE(SuperKey::IsTakeDamage());
  SuperKey* panel = GameObject::Create("cheats")->AddComponent<SuperKey>();
  // Having the panel is not enough; the switch on it must be set too.
  EXPECT_FALSE(SuperKey::IsTakeDamage());
  panel->SetIsTakeDamage(true);
  EXPECT_TRUE(SuperKey::IsTakeDamage());
  Object::Destroy(panel->gameObject());
  // Destroy takes effect as frames run, so a step is needed before the query can see that the
  // panel is gone.
  Step();
  EXPECT_FALSE(SuperKey::IsTakeDamage());
}

}  // namespace
}  // namespace fp
