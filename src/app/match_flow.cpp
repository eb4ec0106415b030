#include "app/match_flow.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas.h"
#include "actors/actor.h"
#include "frontend/minimap_ui.h"
#include "frontend/minimap_camera.h"
#include "engine/io/file.h"
#include "engine/render/texture.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "frontend/loadout_ui.h"
#include "player/fps_actor_controller.h"

namespace fp::app {
namespace {

// Starts the match as the play page would: the map's entry in the default pack (1), night mode
// through the set-up page's toggle, then the page's start. False when the menu has no set-up
// page or the map is not in its list.
bool StartFromSetUpPage(const std::string& map, bool night) {
  InstantActionMaps* page = InstantActionMaps::instance.get();
  if (!page) return false;
  const std::vector<InstantActionMaps::MapEntry>& list = page->xiangSuEntries;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].sceneName != map) continue;
    if (Toggle* t = page->nightToggle.get()) t->SetIsOn(night);
    page->SelectMap(static_cast<int>(i), 1);
    return page->StartGame();
  }
  return false;
}

}  // namespace

namespace {

// The program's changes to the parameters of the match about to start.
void ApplySettings(GameModeParameters& p, const MatchSettings& settings) {
  if (settings.gameModePrefab) p.gameModePrefab = settings.gameModePrefab;
  if (settings.actorCount >= 0) p.actorCount = settings.actorCount;
}

}  // namespace

void StartMatchOnFirstMenu(const std::string& map, bool night, std::function<void()> backInMenu,
                           bool mapFromCommandLine, MatchSettings settings) {
  auto started = std::make_shared<bool>(false);
  SceneManager::sceneLoaded().AddListener([started, map, night, backInMenu, mapFromCommandLine, settings](
                                              Scene* scene, LoadSceneMode) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !scene) return;
    // A map switch's match starts from the manager's own parameters: the settings go in as the
    // loading screen comes up.
    if (mapFromCommandLine && !*started && scene->buildIndex() == GameManager::LOADING_SCREEN_LEVEL_INDEX) {
      *started = true;
      ApplySettings(gm->session.gameModeParameters, settings);
      return;
    }
    if (scene->buildIndex() != GameManager::MENU_LEVEL_INDEX) return;
    if (*started) {
      if (backInMenu) backInMenu();
      return;
    }
    if (mapFromCommandLine) return;
    *started = true;
    std::printf("starting a match on %s\n", map.c_str());
    std::fflush(stdout);
    if (StartFromSetUpPage(map, night)) {
      ApplySettings(gm->session.gameModeParameters, settings);
      return;
    }
    // A map the menu does not list (the loading screen then falls back as it does for any
    // unknown scene).
    Log::Warning("The set-up page does not list the map '" + map + "'; starting it with the default parameters");
    InstantActionMaps::MapEntry entry;
    entry.name = map;
    entry.sceneName = map;
    GameModeParameters parameters = gm->session.gameModeParameters;
    parameters.nightMode = night;
    ApplySettings(parameters, settings);
    GameManager::StartLevel(entry, parameters);
  });
}

void DeployPlayerWhenDead() {
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  if (!actor || !actor->dead || GameManager::IsSpectating() || GameManager::gameOver) return;
  if (LoadoutUi::IsOpen()) {
    if (LoadoutUi* ui = LoadoutUi::instance.get()) ui->OnDeployClick();
  } else if (LoadoutUi::HasBeenOpen()) {
    player->readyToSpawn = true;
  }
}

namespace {
// The player's view the pointer was last locked to; forgotten by the run's reset.
Ref<Camera> lockedFor;
const bool kLockedViewReset = RunReset::Add("Locked player view", [] { lockedFor.reset(); });
}  // namespace

void LockCursorToPlayerView() {
  FpsActorController* player = FpsActorController::instance.get();
  Camera* view = player ? player->fpCamera.get() : nullptr;
  if (!view || !view->isActiveAndEnabled()) return;
  // The pointer is free while the cursor must be (the pause menu is open); locked again after.
  if (player->IsCursorFree()) {
    if (lockedFor) Cursor::SetLockState(CursorLockMode::None);
    lockedFor.reset();
    return;
  }
  if (lockedFor.get() == view) return;
  lockedFor = view;
  Cursor::SetLockState(CursorLockMode::Locked);
}

int RunMatchScreenshot(const std::string& file, int frames, int waitFrames) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) {
    Log::Error("No offscreen OpenGL context for the screenshot: " + GraphicsDevice::lastError());
    return 1;
  }
  Canvas::SetScreenSize(Vector2(1280, 720));
  constexpr float STEP = 1.0f / 60.0f;
  auto playerIn = [] {
    FpsActorController* p = FpsActorController::instance.get();
    return p && p->actor && !p->actor->dead && GameManager::IsIngame();
  };
  int waited = 0;
  // The player deploys from the loadout screen the match opens, and the first wave brings it in.
  for (; waited < waitFrames && !playerIn() && !Engine::quitRequested(); ++waited) {
    Engine::RunFrames(1, STEP);
    DeployPlayerWhenDead();
  }
  if (!playerIn()) {
    Log::Error("The screenshot's match did not start within " + std::to_string(waitFrames) + " frames");
    GraphicsDevice::Close();
    return 1;
  }
  Engine::RunFrames(frames < 1 ? 1 : frames, STEP);
  // Opened once the match's interface has started (which collapses the map), drawn in two frames.
  if (MinimapUi* map = MinimapUi::instance.get(); map && map->ingameMinimapCollapsed) map->ChangeMiniMap();
  Engine::RunFrames(2, STEP);
  const bool ok = ScreenCapture::WriteScreenshot(file);
  GraphicsDevice::Close();
  if (ok) Log::Info("Screenshot of the match written to " + file);
  return ok ? 0 : 1;
}

int RunMapPreview(const std::string& file, int waitFrames) {
  if (!GraphicsDevice::OpenOffscreen(640, 360)) {
    Log::Error("No offscreen OpenGL context for the map preview: " + GraphicsDevice::lastError());
    return 1;
  }
  constexpr float STEP = 1.0f / 60.0f;
  int waited = 0;
  for (; waited < waitFrames && !(GameManager::IsIngame() && MinimapCamera::instance) && !Engine::quitRequested(); ++waited)
    Engine::RunFrames(1, STEP);
  MinimapCamera* map = MinimapCamera::instance.get();
  if (!map || !map->GetTexture()) {
    Log::Error("The map's match did not start within " + std::to_string(waitFrames) + " frames; no preview written");
    GraphicsDevice::Close();
    return 1;
  }
  // The minimap camera's picture of the whole map, as the minimap shows it.
  Engine::RunFrames(2, STEP);
  map->Render();
  const std::shared_ptr<RenderTexture>& picture = map->GetTexture();
  RenderTexture* previous = RenderTexture::active();
  RenderTexture::SetActive(picture.get());
  Texture2D image(picture->width(), picture->height());
  image.ReadPixels(Rect(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())), 0, 0);
  RenderTexture::SetActive(previous);
  const std::vector<uint8_t> png = image.EncodeToPNG();
  GraphicsDevice::Close();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  try {
    File::WriteAllBytes(file, png);
  } catch (const std::exception& e) {
    Log::Error("Map preview " + file + " not written: " + e.what());
    return 1;
  }
  Log::Info("Map preview written to " + file);
  return 0;
}

}  // namespace fp::app
