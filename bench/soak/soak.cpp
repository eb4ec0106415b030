// Memory over long runs (a soak, not a speed benchmark: run by hand or by tools/soak.sh).
//   fp_bench_soak matches [SIMULATED_SECONDS]  three default matches on island back to back in one
//       process, each played for that long (default 1200) and then left for the main menu; the
//       heap and the resident size at the start and the end of each and back in the menu. The
//       heap at the end of the third must be within 5% of the heap at the end of the first.
//   fp_bench_soak screenshot [FRAMES]  the offscreen screenshot mode's match (default 8000 frames,
//       the minimap open), the heap and the resident size every 1000 frames. The heap at the end
//       must be within 5% of the heap after the first 1000.
// Prints one line per sample and a verdict; exits 1 when the goal is missed.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "actors/actor.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/render/render_system.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/startup/engine_startup.h"
#include "engine/ui/canvas.h"
#include "frontend/instant_action_maps.h"
#include "frontend/minimap_ui.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"

namespace {

constexpr float STEP = 1.0f / 60.0f;

double HeapMb() {
  struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1e6;
}

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / 1e6;
}

void Sample(const std::string& what) {
  std::printf("%-34s heap %8.1f MB   resident %8.1f MB\n", what.c_str(), HeapMb(), ResidentMb());
  std::fflush(stdout);
}

bool InMatch() { return fp::GameModeBase::instance && fp::GameManager::IsIngame(); }

// Frames until the condition holds (at most `limit` frames); false when it never did.
template <class F>
bool RunUntil(F done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    fp::Engine::Frame(STEP);
    fp::app::DeployPlayerWhenDead();
  }
  return done();
}

bool Verdict(double first, double last) {
  const double growth = (last - first) / first * 100.0;
  const bool ok = growth <= 5.0;
  std::printf("heap %.1f MB -> %.1f MB (%+.1f%%): %s (goal: within 5%%)\n", first, last, growth, ok ? "met" : "NOT met");
  return ok;
}

int Matches(double seconds) {
  fp::Random::InitState(7);
  fp::app::StartMatchOnFirstMenu("island", false, {}, false, {});
  fp::SceneManager::LoadScene(0);
  double afterFirst = 0, afterLast = 0, menuFirst = 0, menuLast = 0;
  for (int match = 1; match <= 3; ++match) {
    if (!RunUntil(InMatch, 60 * 120)) {
      std::printf("match %d did not start\n", match);
      return 1;
    }
    Sample("match " + std::to_string(match) + " start");
    // Until the time is up or the match is won (sampled then, before its end screen leaves it).
    RunUntil([&] { return !InMatch() || fp::GameManager::gameOver || fp::GameModeBase::instance->ElapsedTime() >= seconds; },
             static_cast<int>(seconds * 60.0 * 1.5));
    Sample("match " + std::to_string(match) + " end, " +
           std::to_string(static_cast<int>(InMatch() ? fp::GameModeBase::instance->ElapsedTime() : 0.0f)) + " s");
    (match == 1 ? afterFirst : afterLast) = HeapMb();
    // Back to the menu, and from there the next match with the default parameters.
    fp::GameManager::ReturnToMenu();
    RunUntil([] { return fp::GameManager::IsInMainMenu(); }, 600);
    Sample("match " + std::to_string(match) + " back in the menu");
    (match == 1 ? menuFirst : menuLast) = HeapMb();
    if (match < 3) {
      fp::InstantActionMaps::MapEntry entry;
      entry.name = entry.sceneName = "island";
      fp::GameManager* gm = fp::GameManager::instance.get();
      gm->ResetGameModeParameters();
      fp::GameManager::StartLevel(entry, gm->session.gameModeParameters);
    }
  }
  std::printf("in the menu after the first and the third match: heap %.1f MB -> %.1f MB (%+.1f%%)\n", menuFirst, menuLast,
              (menuLast - menuFirst) / menuFirst * 100.0);
  std::printf("at the end of the first and the third match: ");
  return Verdict(afterFirst, afterLast) ? 0 : 1;
}

int Screenshot(int frames) {
  if (!fp::GraphicsDevice::OpenOffscreen(1280, 720)) {
    std::printf("no offscreen OpenGL context: %s\n", fp::GraphicsDevice::lastError().c_str());
    return 1;
  }
  fp::Canvas::SetScreenSize(fp::Vector2(1280, 720));
  fp::app::StartMatchOnFirstMenu("island", false, {}, false, {});
  fp::SceneManager::LoadScene(0);
  auto playerIn = [] {
    fp::FpsActorController* p = fp::FpsActorController::instance.get();
    return p && p->actor && !p->actor->dead && fp::GameManager::IsIngame();
  };
  if (!RunUntil(playerIn, 60 * 120)) {
    std::printf("the player did not spawn\n");
    return 1;
  }
  if (fp::MinimapUi* map = fp::MinimapUi::instance.get(); map && map->ingameMinimapCollapsed) map->ChangeMiniMap();
  Sample("player in, frame 0");
  double first = 0;
  for (int done = 0; done < frames;) {
    const int n = std::min(1000, frames - done);
    fp::Engine::RunFrames(n, STEP);
    done += n;
    Sample("frame " + std::to_string(done));
    if (done == n) first = HeapMb();
  }
  const double last = HeapMb();
  fp::GraphicsDevice::Close();
  return Verdict(first, last) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "matches";
  fp::Log::SetEcho(false);
  // Preferences and saves go to a folder of their own, removed at the end.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("fp_soak_" + std::to_string(::getpid()));
  fp::Application::SetPersistentDataPath(data.string());
  fp::StartEngineLibraries();
  fp::GameContent::Load();
  fp::app::RegisterScenes();
  int rc = 1;
  if (mode == "matches") rc = Matches(argc > 2 ? std::atof(argv[2]) : 1200.0);
  else if (mode == "screenshot") rc = Screenshot(argc > 2 ? std::atoi(argv[2]) : 8000);
  else std::printf("usage: fp_bench_soak matches [SECONDS] | screenshot [FRAMES]\n");
  fp::Engine::Quit();
  fp::Engine::Reset();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return rc;
}
