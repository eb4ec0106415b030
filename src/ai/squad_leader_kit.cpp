/*
 * A shared look-at query casts a ray from the main camera and compares the hit with the water
 * surface. Update turns its distance into the range reading at timed intervals while aiming, and
 * Fire uses its point to place the context menu. The strategy screen's open state drives the
 * animation, and holstering closes the screen.
 */
#include "ai/squad_leader_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/strategy_ui.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "world/water_level.h"

namespace fp {

int SquadLeaderKit::RangeReading(bool hit, float distance) {
  if (!hit) return MAX_RANGE;
  // 12.6 reads 13, and 1500 reads 999.
  return std::min(MAX_RANGE, static_cast<int>(std::lround(distance)));
}

bool SquadLeaderKit::LookedAtPoint(Vector3& point, float& distance) {
  // The camera the player sees through (a seat's, the spectator's), not the scene's tagged one,
  // which a match does not have.
  Camera* cam = GameManager::GetMainCamera();
  if (!cam) return false;
  const Transform* t = cam->transform();
  RaycastHit hit;
  // A negative distance stands for no ground hit, which lets the water alone supply the point
  // below.
  distance = Physics::Raycast(t->position(), t->forward(), hit, RAY_LENGTH, 1) ? hit.distance : -1.0f;
  const float water = WaterLevel::GetHeight();
  if (t->forward().y < 0.0f && water > WaterLevel::NO_SEA_HEIGHT) {
    // Distance along the ray, not height: 10 above the water with a forward y of -0.5 gives 20.
    // The downward check above also rules out dividing by zero.
    const float toWater = (water - t->position().y) / t->forward().y;
    if (toWater >= 0.0f && (distance < 0.0f || toWater < distance)) distance = toWater;
  }
  if (distance < 0.0f) return false;
  point = t->position() + t->forward() * distance;
  return true;
}

void SquadLeaderKit::Update() {
  Weapon::Update();
  if (aiming && rangeRefreshAction.TrueDone()) {
    // Restarted before the ray is cast, so the reading changes at the timer's pace and not each
    // frame.
    rangeRefreshAction.Start();
    Vector3 point;
    float distance = 0.0f;
    const bool hit = LookedAtPoint(point, distance);
    range = RangeReading(hit, distance);
    if (Text* t = rangeText.get()) t->SetText(std::to_string(range));
  }
  if (Canvas* c = rangeCanvas.get()) c->SetEnabled(aiming && unholstered);
  if (Animator* a = animator.get()) a->SetBool("using", StrategyUi::IsOpen());
}

void SquadLeaderKit::Fire(const Vector3&, bool) {
  if (!StrategyUi::IsOpen()) StrategyUi::Show();
  Vector3 point;
  float distance = 0.0f;
  // Without aim, or with nothing in view, the screen opens without a menu.
  if (aiming && LookedAtPoint(point, distance))
    if (StrategyUi* ui = StrategyUi::instance.get()) ui->OpenContextMenuAtWorldPoint(point);
}

void SquadLeaderKit::Unholster() {
  Weapon::Unholster();
  if (Animator* a = animator.get()) a->SetBool("using", false);
}

void SquadLeaderKit::Holster() {
  if (StrategyUi::IsOpen()) StrategyUi::Hide();
  Weapon::Holster();
}

}  // namespace fp
