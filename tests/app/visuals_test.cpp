// What the player sees of the island match, judged from offscreen frames by image statistics
// (shares of pixels, brightness and contrast), never by exact pixels: the weapon in first person,
// the walls of the map's buildings, the flash of a shot and the legibility of the HUD's scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "actors/actor.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "core/multi_lang_const.h"
#include "frontend/overlay_ui.h"
#include "actors/actor_manager.h"
#include "engine/ui/selectable.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/game_mode_base.h"
#include "modes/scoreboard_ui.h"
#include "modes/scoreboard_actor_entry.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "island_play_fixture.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"
#include "vehicles/seat.h"
#include "weapons/weapon.h"
#include "weapons/weapon_icons.h"
#include "core/game_content.h"
#include "engine/io/file.h"
#include "engine/object/template_library.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/ui_types.h"
#include <filesystem>

namespace fp {
namespace {

struct Frame {
  std::vector<Color32> px;
  int width = 0, height = 0;
  const Color32& at(int x, int y) const { return px[static_cast<size_t>(y * width + x)]; }
};

Frame Capture() {
  Frame f;
  f.px = ScreenCapture::ReadScreen(f.width, f.height);
  return f;
}

float Luma(const Color32& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Renders one more frame without advancing the match (no time passes, nothing moves).
Frame StillFrame() {
  Engine::RunFrames(1, 0.0f);
  return Capture();
}

class VisualsTest : public IslandPlayTest {
 protected:
  void SetUp() override {
    IslandPlayTest::SetUp();
    // The context is checked here and opened for good once the match is in view: the run-in
    // frames before it go without drawing.
    if (!GraphicsDevice::OpenOffscreen(640, 360)) {
      noGl = true;
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    }
    GraphicsDevice::Close();
  }
  void TearDown() override {
    if (open) GraphicsDevice::Close();
    IslandPlayTest::TearDown();
  }
  // Opens the offscreen screen (640 x 360) and draws a first frame.
  void OpenScreen() {
    ASSERT_TRUE(GraphicsDevice::OpenOffscreen(640, 360)) << GraphicsDevice::lastError();
    open = true;
    Canvas::SetScreenSize(Vector2(640, 360));
    Frames(2);
  }
  // The player's soldier on the island, as PlayerOnIsland brings it in, then the screen opened.
  FpsActorController* PlayerInView() {
    FpsActorController* player = PlayerOnIsland();
    if (player) OpenScreen();
    return player;
  }
  bool noGl = false, open = false;
};

// The enabled renderers under an object, which the test switches off and back on.
std::vector<Renderer*> EnabledRenderersUnder(GameObject* root) {
  std::vector<Renderer*> out;
  for (Renderer* r : root->GetComponentsInChildren<Renderer>())
    if (r->enabled()) out.push_back(r);
  return out;
}

TEST_F(VisualsTest, TheFirstPersonRifleIsVisibleCoversAtMostFifteenPercentOfTheViewAndIsNotBlack) {
  FpsActorController* player = PlayerInView();
  ASSERT_NE(player, nullptr);
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  Frames(60);  // the weapon is drawn and settled
  const Frame with = StillFrame();
  std::vector<Renderer*> parts = EnabledRenderersUnder(gun->gameObject());
  ASSERT_FALSE(parts.empty());
  for (Renderer* r : parts) r->SetEnabled(false);
  const Frame without = StillFrame();
  for (Renderer* r : parts) r->SetEnabled(true);

  int covered = 0;
  float luma = 0.0f;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x) {
      const Color32 &a = with.at(x, y), &b = without.at(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
      ++covered;
      luma += Luma(a);
    }
  const float share = static_cast<float>(covered) / static_cast<float>(with.width * with.height);
  std::printf("first-person weapon: %.1f%% of the view, mean brightness %.0f\n", share * 100.0f,
              covered ? luma / static_cast<float>(covered) : 0.0f);
  EXPECT_GT(share, 0.005f) << "the rifle shows in the view";
  EXPECT_LE(share, 0.15f) << "the rifle covers at most 15% of the view";
  ASSERT_GT(covered, 0);
  EXPECT_GT(luma / static_cast<float>(covered), 30.0f) << "the rifle is lit, not a black slab";
}

// The luminance at a share (0..1) of the sorted luminances of a screen region (row 0 at the bottom).
float LumaPercentile(const Frame& f, int x0, int y0, int x1, int y1, float share) {
  std::vector<float> l;
  for (int y = std::max(0, y0); y < std::min(f.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(f.width, x1); ++x) l.push_back(Luma(f.at(x, y)));
  if (l.empty()) return 0.0f;
  std::sort(l.begin(), l.end());
  return l[std::min(l.size() - 1, static_cast<size_t>(share * static_cast<float>(l.size())))];
}

// The widest box the map has that something can stand against: a building or wall of the map
// scene (a box collider with a visible box), or null.
MeshRenderer* LargestBuilding() {
  MeshRenderer* best = nullptr;
  float bestArea = 0.0f;
  for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
    MeshRenderer* r = box->GetComponentInChildren<MeshRenderer>();
    if (!r || !r->enabled() || box->GetComponentInParent<Actor>() || box->isTrigger()) continue;
    const Bounds b = box->bounds();
    if (b.size().y < 2.0f || b.size().x < 3.0f || b.size().z < 3.0f) continue;
    const float area = std::max(b.size().x, b.size().z) * b.size().y;
    if (area > bestArea) {
      bestArea = area;
      best = r;
    }
  }
  return best;
}

TEST_F(VisualsTest, ABuildingsWallTurnedFromTheSunIsLitNotBlack) {
  ASSERT_NE(PlayerInView(), nullptr);
  MeshRenderer* building = LargestBuilding();
  ASSERT_NE(building, nullptr) << "the island has a building";
  Light* sun = nullptr;
  for (Light* l : Light::All())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) sun = l;
  ASSERT_NE(sun, nullptr);
  // The wall facing most away from the sun: it has only the sky's light.
  const Bounds b = building->bounds();
  const Vector3 toSun = -sun->transform()->forward();
  Vector3 normal = std::abs(toSun.x) * b.extents.z > std::abs(toSun.z) * b.extents.x
                       ? Vector3(toSun.x > 0 ? -1.0f : 1.0f, 0, 0)
                       : Vector3(0, 0, toSun.z > 0 ? -1.0f : 1.0f);
  const float reach = std::abs(normal.x) > 0 ? b.extents.x : b.extents.z;
  GameObject* eye = GameObject::Create("Wall Camera");
  Camera* camera = eye->AddComponent<Camera>();
  camera->depth = 100;
  camera->nearClipPlane = 0.1f;
  eye->transform()->SetPosition(b.center + normal * (reach + 3.0f));
  eye->transform()->LookAt(b.center);
  const Frame f = StillFrame();
  const int cx = f.width / 2, cy = f.height / 2;
  const float median = LumaPercentile(f, cx - 40, cy - 40, cx + 40, cy + 40, 0.5f);
  std::printf("wall '%s' median brightness %.0f\n", building->gameObject()->name().c_str(), median);
  EXPECT_GT(median, 40.0f) << "the shaded wall keeps its colour";
  Object::Destroy(eye);
}

TEST_F(VisualsTest, AFrameRightAfterAShotShowsAFlashAtTheMuzzleThatTheFrameBeforeHasNot) {
  FpsActorController* player = PlayerInView();
  ASSERT_NE(player, nullptr);
  player->actor->isInvulnerable = true;
  Weapon* gun = player->actor->activeWeapon.get();
  ASSERT_NE(gun, nullptr);
  ASSERT_FALSE(gun->configuration.muzzles.empty());
  Transform* muzzle = gun->configuration.muzzles[0].get();
  ASSERT_NE(muzzle, nullptr);
  Frames(60);
  Frames(1);
  const Frame before = Capture();
  const Vector3 at = player->fpCamera->WorldToScreenPoint(muzzle->position());
  ASSERT_GT(at.z, 0.0f) << "the muzzle is in front of the view";
  const int mx = static_cast<int>(at.x), my = static_cast<int>(at.y);
  InputSimulator::PressMouseButton(0);
  // The shot and its flash within the next two frames: the most flash-coloured of them counts.
  int flashPixels = 0;
  for (int frame = 0; frame < 2; ++frame) {
    Frames(1);
    const Frame after = Capture();
    int n = 0;
    for (int y = my - 40; y < my + 40; ++y)
      for (int x = mx - 40; x < mx + 40; ++x) {
        if (x < 0 || y < 0 || x >= after.width || y >= after.height) continue;
        const Color32 &a = after.at(x, y), &p = before.at(x, y);
        auto flashLike = [](const Color32& c) { return c.r > 200 && c.g > 120 && c.r > c.b + 60; };
        if (flashLike(a) && !flashLike(p)) ++n;
      }
    flashPixels = std::max(flashPixels, n);
  }
  InputSimulator::ReleaseMouseButton(0);
  std::printf("flash pixels around the muzzle: %d\n", flashPixels);
  EXPECT_GT(flashPixels, 15) << "the shot lights up the muzzle";
}

TEST_F(VisualsTest, TheHudsTeamScoresStandOutFromTheSkyBehindThem) {
  FpsActorController* player = PlayerInView();
  ASSERT_NE(player, nullptr);
  Frames(30);
  // Look up at the sky: the brightest background the scores have.
  for (int i = 0; i < 30; ++i) {
    InputSimulator::MoveMouse(Vector2(0, 20));
    Frames(1);
  }
  const Frame f = StillFrame();
  for (const char* name : {"Blue Score", "Red Score"}) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    Text* text = go->GetComponent<Text>();
    ASSERT_NE(text, nullptr) << name;
    ASSERT_TRUE(text->isActiveAndEnabled()) << name;
    const auto corners = go->GetComponent<RectTransform>()->GetWorldCorners();
    const int x0 = static_cast<int>(corners[0].x), y0 = static_cast<int>(corners[0].y);
    const int x1 = static_cast<int>(corners[2].x) + 1, y1 = static_cast<int>(corners[2].y) + 1;
    const float dark = LumaPercentile(f, x0, y0, x1, y1, 0.03f), light = LumaPercentile(f, x0, y0, x1, y1, 0.97f);
    std::printf("%s: %d %d %d %d luma %.0f .. %.0f\n", name, x0, y0, x1, y1, dark, light);
    EXPECT_GT(light - dark, 100.0f) << name << "'s text contrasts with what lies behind it";
  }
}

// The loadout screen's spawn map: every spawn point has its lettered button where the minimap
// camera sees the point on the map picture, not all of them on one spot.
TEST_F(VisualsTest, TheLoadoutsSpawnMapPlacesEachPointsButtonAtThePointsPlaceOnTheMap) {
  SceneManager::LoadScene(0);
  for (int i = 0; i < 1800 && !(LoadoutUi::IsOpen() && SceneManager::GetActiveScene()->name() == "island"); ++i) Frames(1);
  ASSERT_TRUE(LoadoutUi::IsOpen());
  OpenScreen();
  Frames(10);
  MinimapUi* ui = MinimapUi::instance.get();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->minimap.get(), nullptr);
  RectTransform* picture = dynamic_cast<RectTransform*>(ui->minimap->transform());
  ASSERT_NE(picture, nullptr);
  const auto map = picture->GetWorldCorners();
  ASSERT_GT(map[2].x - map[0].x, 50.0f) << "the spawn map is shown";
  ASSERT_GE(ActorManager::instance->spawnPoints.size(), 2u);
  EXPECT_EQ(picture->parent(), ui->loadoutParent.get()) << "the map picture is pinned into the loadout screen";
  std::vector<Vector2> placed;
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints) {
    SpawnPoint* point = sp.get();
    ASSERT_NE(point, nullptr);
    Button* button = ui->SpawnPointButton(point);
    ASSERT_NE(button, nullptr) << point->shortName;
    auto* rt = dynamic_cast<RectTransform*>(button->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->parent(), picture) << point->shortName << "'s button lies on the map picture";
    // Anchored at the point's place in the minimap camera's view, so it sits there whatever the
    // picture's size.
    const Vector3 n = MinimapCamera::WorldToNormalizedPosition(point->transform()->position());
    EXPECT_TRUE(n.x > 0.0f && n.x < 1.0f && n.y > 0.0f && n.y < 1.0f) << point->shortName << " lies on the map";
    EXPECT_NEAR(rt->anchorMin().x, n.x, 1e-4f) << point->shortName;
    EXPECT_NEAR(rt->anchorMin().y, n.y, 1e-4f) << point->shortName;
    EXPECT_EQ(rt->anchorMin(), rt->anchorMax()) << point->shortName;
    EXPECT_EQ(rt->anchoredPosition(), Vector2()) << point->shortName;
    placed.emplace_back(n.x * (map[2].x - map[0].x), n.y * (map[2].y - map[0].y));
  }
  for (size_t i = 0; i < placed.size(); ++i)
    for (size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_GT((placed[i] - placed[j]).magnitude(), 10.0f) << "buttons " << i << " and " << j << " are apart";
}

TEST(WeaponIconsTest, APicturesFileIsItsTemplatesNameInLowerCaseWithOneUnderscorePerGap) {
  const std::pair<const char*, const char*> cases[] = {
      {"Catalogue Ak47", "catalogue_ak47.png"},
      {"Catalogue M1  Garand!", "catalogue_m1_garand.png"},
      {"  Rifle-Bullet ", "rifle_bullet.png"},
      {"", "weapon.png"},
  };
  for (const auto& [name, file] : cases) EXPECT_EQ(WeaponIcons::FileName(name), file) << name;
}

class WeaponIconsContentTest : public test::EngineTest {};

// Every catalogue weapon has its photo in the content, given to its template as it loads; a
// damaged picture is reported with its file and leaves the weapon without one.
TEST_F(WeaponIconsContentTest, EveryCatalogueWeaponGetsItsPictureAndADamagedOneIsReported) {
  GameContent::RegisterComponents();
  ASSERT_TRUE(GameContent::Load().ok());
  int weapons = 0;
  for (GameObject* t : TemplateLibrary::All()) {
    Weapon* w = t->GetComponent<Weapon>();
    if (!w || t->name().rfind("Catalogue ", 0) != 0) continue;
    ++weapons;
    ASSERT_NE(w->uiSprite, nullptr) << t->name() << " has no picture (tools/make_weapon_icons.sh)";
    ASSERT_NE(w->uiSprite->texture, nullptr);
    EXPECT_GT(w->uiSprite->texture->width(), w->uiSprite->texture->height()) << t->name() << ": a side-on picture";
  }
  EXPECT_GT(weapons, 50);

  GameObject* ak = TemplateLibrary::Find("Catalogue Ak47");
  ASSERT_NE(ak, nullptr);
  const std::string content = Application::dataPath();
  test::TempDir other;
  std::filesystem::create_directories(other / WeaponIcons::FOLDER);
  File::WriteAllText(other / (std::string(WeaponIcons::FOLDER) + "/" + WeaponIcons::FileName(ak->name())), "not a picture");
  ak->GetComponent<Weapon>()->uiSprite.reset();
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  });
  Application::SetDataPath(other.path());
  EXPECT_EQ(WeaponIcons::LoadInto({ak}), 0);
  Application::SetDataPath(content);
  Log::RemoveSink(sink);
  EXPECT_EQ(ak->GetComponent<Weapon>()->uiSprite, nullptr);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
    return e.find(WeaponIcons::FileName(ak->name())) != std::string::npos;
  })) << "the report names the file";
}

// The engine fixture keeps preferences in a fresh data folder of the test's own.
class PlayerNameTest : public test::EngineTest {};

TEST_F(PlayerNameTest, ThePlayersNameIsTheStoredNicknameElseUnknownPlayer) {
  PlayerPrefs::DeleteKey(FpsActorController::NICK_NAME_KEY);
  EXPECT_EQ(FpsActorController::PlayerName(), "Unknown Player");
  PlayerPrefs::SetString(FpsActorController::NICK_NAME_KEY, "");
  EXPECT_EQ(FpsActorController::PlayerName(), "Unknown Player") << "an empty nickname is none";
  PlayerPrefs::SetString(FpsActorController::NICK_NAME_KEY, "Kestrel");
  EXPECT_EQ(FpsActorController::PlayerName(), "Kestrel");
  PlayerPrefs::DeleteKey(FpsActorController::NICK_NAME_KEY);
}

// The scoreboard and the capture banner name what they show: the player by the player's name, a
// point by its name on the map, never a template's copy name or a map's short tag.
TEST_F(IslandPlayTest, TheScoreboardShowsThePlayersNicknameAndTheCaptureBannerThePointsName) {
  PlayerPrefs::SetString(FpsActorController::NICK_NAME_KEY, "Kestrel");
  FpsActorController* player = PlayerOnIsland();
  ASSERT_NE(player, nullptr);
  ScoreboardActorEntry* row = ScoreboardUi::GetEntry(player->actor);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->nameText.get(), nullptr);
  EXPECT_EQ(row->nameText->text(), "Kestrel");
  EXPECT_EQ(player->actor->gameObject()->name(), "Kestrel");

  std::vector<CapturePoint*> points = FindObjectsOfType<CapturePoint>();
  ASSERT_FALSE(points.empty());
  CapturePoint* point = points.front();
  const std::string shortName = point->shortName;
  // A short name that is no text of the table (a map's own tag) gives way to the point's name.
  point->shortName = "NO SUCH TAG";
  GameModeBase* mode = GameModeBase::Instance();
  ASSERT_NE(mode, nullptr);
  point->owner = 1;
  mode->CapturePointChangedOwner(point, 0, false);
  OverlayUi* overlay = OverlayUi::Instance();
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(overlay->overlayText.get(), nullptr);
  const std::string banner = overlay->overlayText->text();
  EXPECT_NE(banner.find(" CAPTURED " + point->gameObject()->name()), std::string::npos) << banner;
  EXPECT_EQ(banner.find("NO SUCH TAG"), std::string::npos) << banner;
  // A short name the text table knows is shown in the player's language.
  point->shortName = "\u519c\u573a";  // a point name of the table
  ASSERT_TRUE(multiLangConst::LangMap().count(point->shortName));
  EXPECT_EQ(GameModeBase::CapturedPointName(*point), multiLangConst::GetValue(point->shortName));
  point->shortName = shortName;
  PlayerPrefs::DeleteKey(FpsActorController::NICK_NAME_KEY);
}

}  // namespace
}  // namespace fp
