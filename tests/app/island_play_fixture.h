#pragma once
// The program's match on "island" as the program starts it, with simulated keys and mouse: the
// fixture of the window tests of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "frontend/loadout_ui.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"
#include "vehicles/seat.h"

namespace fp {

constexpr float STEP = 1.0f / 60.0f;

class IslandPlayTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    app::StartMatchOnFirstMenu("island", false);
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  // Runs the program from its first scene until the player's soldier stands on the island and the
  // bots of both sides are in: the match opens the loadout screen for the dead player, who deploys
  // with its button, and the respawn waves bring the player and then the bots in.
  FpsActorController* PlayerOnIsland() {
    SceneManager::LoadScene(0);
    deployedFromLoadout = false;
    for (int i = 0; i < 1800; ++i) {
      Frames(1);
      FpsActorController* p = FpsActorController::instance.get();
      if (p && p->actor && p->actor->dead && LoadoutUi::IsOpen()) {
        LoadoutUi::instance->deployButton->Press();
        deployedFromLoadout = true;
      }
      if (p && p->actor && !p->actor->dead && p->OnGround() && SceneManager::GetActiveScene()->name() == "island" &&
          !ActorManager::AliveActorsOnTeam(1 - p->actor->team).empty()) {
        Frames(30);  // settle
        return p;
      }
    }
    return nullptr;
  }
  // One frame of a player keeping the view on a point: the mouse moves by part of the yaw and
  // pitch still missing (a pixel turns the view by about 0.4 degrees, so this is about 0.3 of the
  // error), so the view settles on the point and the weapon's climb is pulled back down.
  static void AimWithTheMouseAt(FpsActorController* player, const Vector3& point) {
    const Vector3 view = player->FacingDirection();
    const Vector3 wanted = (point - player->fpCamera->transform()->position()).normalized();
    const float yaw =
        Mathf::DeltaAngle(Mathf::Atan2(view.x, view.z) * Mathf::Rad2Deg, Mathf::Atan2(wanted.x, wanted.z) * Mathf::Rad2Deg);
    const float pitch = (Mathf::Asin(wanted.y) - Mathf::Asin(view.y)) * Mathf::Rad2Deg;
    InputSimulator::MoveMouse(Vector2(Mathf::Clamp(0.75f * yaw, -20.0f, 20.0f), Mathf::Clamp(0.75f * pitch, -20.0f, 20.0f)));
  }
  // Every bot but one enemy of the player on foot leaves the match silently; that enemy, or null.
  static Actor* LoneEnemyOf(const Actor* me) {
    Actor* enemy = nullptr;
    for (Actor* a : ActorManager::AliveActors()) {
      if (a == me) continue;
      if (!enemy && a->team != me->team && !a->seat) enemy = a;
      else a->KillSilently();
    }
    return enemy;
  }
  // Whether the last PlayerOnIsland found the loadout screen open for the dead player and deployed.
  bool deployedFromLoadout = false;
  static float GroundBelow(const Vector3& p) {
    RaycastHit hit;
    return Physics::Raycast(p + Vector3(0, 50, 0), Vector3::down(), hit, 100.0f, 1) ? hit.point.y : -1000.0f;
  }
};


// Differing pixels inside a widget's screen rect between two captures of the same size.
inline int ChangedPixelsIn(const RectTransform* rt, const std::vector<Color32>& a, const std::vector<Color32>& b, int width,
                    int height) {
  const auto corners = rt->GetWorldCorners();
  const int x0 = std::max(0, static_cast<int>(corners[0].x)), y0 = std::max(0, static_cast<int>(corners[0].y));
  const int x1 = std::min(width, static_cast<int>(corners[2].x) + 1), y1 = std::min(height, static_cast<int>(corners[2].y) + 1);
  int changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Color32& p = a[static_cast<size_t>(y * width + x)];
      const Color32& q = b[static_cast<size_t>(y * width + x)];
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
    }
  return changed;
}

}  // namespace fp
