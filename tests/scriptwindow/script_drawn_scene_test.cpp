// What a script builds in a match shows in the window (drawn offscreen): a quad made of a mesh and
// a material the script makes is on the screen in front of the camera, and a button the script
// puts on a canvas is drawn and, clicked through the event system, calls the script's listener
// once.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/main_menu.h"
#include "mods/mod_manager.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

constexpr int BUNDLE = 17;

// A magenta quad 4 m in front of the camera the screen shows, facing it (both windings, so either side
// shows), and a blue button on a canvas of its own, off the screen's centre.
constexpr const char* PAINTER = R"(
  behaviour("Painter")
  clicks = 0
  function Painter:start()
    -- The camera that draws last is the one the screen shows (the match has no main camera
    -- while the player watches).
    local view = Camera.main
    for _, c in ipairs(Camera.allCameras) do
      if view == nil or c.depth > view.depth then view = c end
    end
    local cam = view.transform
    local mesh = Mesh()
    mesh.vertices = { Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0) }
    mesh.triangles = { 0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2 }
    mesh:RecalculateBounds()
    mesh:RecalculateNormals()
    local material = Material(nil)
    material.color = Color(1, 0, 1, 1)
    local quad = GameObject("Script Quad", { SkinnedMeshRenderer })
    local renderer = quad:GetComponent(SkinnedMeshRenderer)
    renderer.sharedMesh = mesh
    renderer.material = material
    quad.transform.position = cam.position + cam.forward * 4
    quad.transform.rotation = cam.rotation

    local canvas = Canvas()
    canvas.sortingOrder = 500
    local go = GameObject("Script Button", { Image, Button })
    go.transform:SetParent(canvas.transform, false)
    local rect = go:GetComponent(RectTransform)
    rect.anchorMin = Vector2(0.5, 0.5)
    rect.anchorMax = Vector2(0.5, 0.5)
    rect.sizeDelta = Vector2(160, 60)
    rect.anchoredPosition = Vector2(400, -220)
    go:GetComponent(Image).color = Color(0, 0, 1, 1)
    go:GetComponent(Button).onClick:AddListener(self, "clicked")
  end
  function Painter:clicked() clicks = clicks + 1 end
)";

class ScriptDrawnScene : public test::OffscreenWindowTest {
 protected:
  struct Counts {
    int magenta = 0, blue = 0;
    bool centreMagenta = false;
  };
  // Pure blue (the button's unlit image) and dark magenta (the lit quad) pixels on the screen.
  static Counts Screen(const char* file) {
    int w = 0, h = 0;
    const std::vector<Color32> px = ScreenCapture::ReadScreen(w, h);
    if (const char* keep = std::getenv("FP_KEEP_SHOTS")) {
      Texture2D shot(w, h);
      shot.SetPixels32(px);
      const std::vector<uint8_t> png = shot.EncodeToPNG();
      if (FILE* f = std::fopen((std::string(keep) + "/" + file).c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
      }
    }
    auto magenta = [](const Color32& p) { return p.r > 50 && p.b > 40 && p.g < 15; };
    Counts c;
    for (const Color32& p : px) {
      if (p.r < 10 && p.g < 10 && p.b > 245) ++c.blue;
      if (magenta(p)) ++c.magenta;
    }
    if (!px.empty()) c.centreMagenta = magenta(px[static_cast<std::size_t>(h / 2 * w + w / 2)]);
    return c;
  }
  static int Clicks() { return ScriptEngine::current()->GetOrCreateEnvironment(BUNDLE).RawGet("clicks").As<int>(); }
};

TEST_F(ScriptDrawnScene, AScriptsQuadAndButtonShowAndTheButtonCallsItsListenerOnce) {
  SceneManager::LoadScene(0);
  MainMenu* menu = nullptr;
  for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
    Frames(1);
    menu = MainMenu::instance.get();
  }
  ASSERT_NE(menu, nullptr);
  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 4;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(3);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(SceneManager::GetActiveScene() && SceneManager::GetActiveScene()->name() == "island" && gm->ingame); ++i)
    Frames(1);
  ASSERT_TRUE(gm->ingame);
  Frames(30);
  const Counts before = Screen("script_scene_before.png");

  ModManager::bundleTextAssets.push_back({"Painter.txt", PAINTER, BUNDLE});
  GameObject* host = GameObject::Create("Painter");
  host->SetActive(false);
  host->AddComponent<ScriptedBehaviour>()->source = "Painter";
  host->SetActive(true);
  ASSERT_TRUE(host->GetComponent<ScriptedBehaviour>()->isInitialized());
  Frames(3);
  const Counts after = Screen("script_scene_after.png");
  // Neither colour is on the island's screen before; after, the button's 160 x 60 pixels are all
  // there (the script's canvas keeps pixel size) and the quad covers a good part of the view.
  EXPECT_EQ(before.blue, 0);
  EXPECT_EQ(before.magenta, 0);
  EXPECT_EQ(after.blue, 160 * 60);
  EXPECT_GT(after.magenta, 50000);
  EXPECT_EQ(after.centreMagenta, true) << "the quad is in front of the camera";

  Button* button = nullptr;
  for (Button* b : FindObjectsOfType<Button>())
    if (b->gameObject()->name() == "Script Button") button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(Clicks(), 0);
  Click(button);
  EXPECT_EQ(Clicks(), 1) << "one click, one call";
  // A click beside the button calls nothing.
  EventSystem::current()->queue().Click(Centre(button) + Vector2(0, 100));
  Frames(2);
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace fp
