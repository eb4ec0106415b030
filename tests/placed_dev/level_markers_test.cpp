// The level markers in the program's own documents: the test mode's gravity marker gives its
// match the marker's gravity and the menu normal gravity again; the UFO cinematic fades its
// overlay over its GotoMenu duration with the cursor hidden.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/level_gravity.h"
#include "core/splash.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/image.h"
#include "frontend/instant_action_maps.h"
#include "support/menu_boot_fixture.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class LevelMarkersTest : public MenuBootTest {};

TEST_F(LevelMarkersTest, TheTestModeMatchPlaysUnderItsMarkersGravity) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameObject* mode = GameManager::GetGameModePrefab(GameModeType::Test);
  ASSERT_NE(mode, nullptr);
  LevelGravity* marker = mode->GetComponent<LevelGravity>();
  ASSERT_NE(marker, nullptr) << "the test mode's template carries the gravity marker";
  EXPECT_EQ(marker->gravity, Vector3(0, -9.81f, 0)) << "the template plays under normal gravity";
  // The marker's number is what the match takes: a developer's low gravity.
  marker->gravity = Vector3(0, -3, 0);

  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = mode;
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  marker->gravity = Vector3(0, -9.81f, 0);
  ASSERT_TRUE(InScene("island"));
  ASSERT_TRUE(gm->ingame);
  EXPECT_EQ(Physics::gravity(), Vector3(0, -3, 0));

  GameManager::ReturnToMenu();
  for (int i = 0; i < 900 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("MainMenu"));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0)) << "the next scene has normal gravity again";
}

// With the cinematic's 12 s: black for the first second, half at 1.5 s, clear from 2 s until 10 s,
// half at 10.5 s and black from 11 s until the menu comes back.
TEST_F(LevelMarkersTest, TheCinematicFadesItsOverlayAndHidesTheCursor) {
  ASSERT_TRUE(InScene("MainMenu"));
  ASSERT_TRUE(SceneManager::LoadScene("Coastline UFO Cinematic"));
  Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("Coastline UFO Cinematic"));
  Splash* splash = FindObjectOfType<Splash>();
  ASSERT_NE(splash, nullptr);
  Image* overlay = splash->overlay.get();
  ASSERT_NE(overlay, nullptr);
  Engine::RunFrames(1, STEP);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());

  const double start = Time::time();
  struct Check {
    float at;
    float alpha;
  };
  for (const Check c : {Check{0.5f, 1.0f}, Check{1.5f, 0.5f}, Check{3.0f, 0.0f}, Check{9.5f, 0.0f}, Check{10.5f, 0.5f},
                        Check{11.5f, 1.0f}}) {
    while (Time::time() - start < c.at) Engine::RunFrames(1, STEP);
    EXPECT_NEAR(overlay->color().a, c.alpha, 0.03f) << c.at << " s";
  }
  for (int i = 0; i < 120 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, STEP);
  EXPECT_TRUE(InScene("MainMenu")) << "the cinematic returns to the menu";
}

}  // namespace
}  // namespace fp::test
