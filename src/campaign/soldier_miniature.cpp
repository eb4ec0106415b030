/*
 * Moves and poses a battalion's figure on the board. The public calls mostly set flags, targets
 * and timers, and UpdatePose turns these into a position, rotation and scale each frame. It starts
 * from the place in rootTransform, adds the running effects, and blends from the recorded start
 * pose last. Membership is kept on two sides, the figure's level and the territory's soldier list,
 * and SetLevel and Die change both together.
 */
#include "campaign/soldier_miniature.h"

#include <cmath>
#include <numbers>

#include "actors/actor_manager.h"
#include "campaign/level_clickable.h"
#include "core/color_scheme.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

void SoldierMiniature::SetTeam(int t) {
  team = t;
  // The registry's soldier material of the team (the campaign has no zombie looks).
  teamMaterial.reset();
  // Without a registry, or with an index outside its list, teamMaterial stays empty and the
  // renderer keeps what it has.
  if (ActorManager* registry = ActorManager::instance.get()) {
    const int index = ColorScheme::ActorMaterialIndex(t, false, false);
    if (index >= 0 && index < static_cast<int>(registry->teamActorMaterial.size()))
      teamMaterial = registry->teamActorMaterial[static_cast<size_t>(index)];
  }
  if (Renderer* r = miniatureRenderer.get(); r && teamMaterial) r->SetSharedMaterial(teamMaterial);
}

bool SoldierMiniature::SetLevel(LevelClickable* target) {
  // Tested before leaving the former territory, so a refusal changes nothing. A full territory
  // also refuses a figure that already stands on it.
  if (!target || !target->HasEmptySoldierSlot()) return false;
  if (LevelClickable* former = level.get()) former->RemoveSoldier(this);
  // Must come before the place is looked up, since the place follows from the figure's index in
  // the list.
  target->AddSoldier(this);
  level = target;
  rootTransform = target->GetSoldierMiniatureRoot(this);
  localOffset = Vector3();
  localRotation = Quaternion::identity();
  return true;
}

// Takes the pose as currently shown, so a move begun during another one continues from where the
// figure is.
void SoldierMiniature::StartTransition() {
  transitionStartPosition = transform()->position();
  transitionStartRotation = transform()->rotation();
  transitionTimer.Start();
}

void SoldierMiniature::TransitionToLevel(LevelClickable* target, bool hop) {
  if (!SetLevel(target)) return;
  StartTransition();
  localOffset = Vector3();
  localRotation = Quaternion::identity();
  transitionHop = hop;
}

void SoldierMiniature::TransitionToRootTransform(Transform*, bool hop) {
  StartTransition();
  localOffset = Vector3();
  localRotation = Quaternion::identity();
  transitionHop = hop;
}

void SoldierMiniature::TransitionToLocalOffset(const Vector3& offset, const Quaternion& rotation) {
  StartTransition();
  localOffset = offset;
  localRotation = rotation;
}

void SoldierMiniature::ResetTransform() {
  if (Transform* root = rootTransform.get()) transform()->SetPositionAndRotation(root->position(), root->rotation());
  transform()->SetLocalScale(Vector3(1, 1, 1));
}

void SoldierMiniature::SetTapped(bool on) {
  isTapped = on;
  try {
    if (Renderer* r = miniatureRenderer.get()) {
      // If the wanted material is missing, the renderer keeps its current one, while isTapped
      // still changes.
      std::shared_ptr<Material> m = on ? tapMaterial : teamMaterial;
      if (m) r->SetSharedMaterial(m);
    }
  } catch (const std::exception& e) {
    Log::Exception(e, "Caught exception when writing soldier miniature material. Was the renderer destroyed unexpectedly?");
  }
}

void SoldierMiniature::PickUp() {
  pickUpTimer.Start();
  isPickedUp = true;
}

void SoldierMiniature::SetDown() {
  pickUpTimer.Start();
  isPickedUp = false;
}

void SoldierMiniature::PlayDropAnimation(float seconds) { dropTimer.StartLifetime(seconds); }

void SoldierMiniature::PlayWakeUpAnimation() { wakeUpTimer.StartLifetime(Random::Range(0.2f, 0.4f)); }

void SoldierMiniature::PlayDeathAnimation(float seconds) { deathTimer.StartLifetime(seconds); }

void SoldierMiniature::Die() {
  // Leaving first frees the slot while the animation still plays. rootTransform is kept, because
  // UpdatePose needs a place to draw the fall on.
  if (LevelClickable* former = level.get()) former->RemoveSoldier(this);
  level.reset();
  const float seconds = Random::Range(0.9f, 1.2f);
  PlayDeathAnimation(seconds);
  // Uses the same duration as the animation, so the object lasts until the figure has shrunk away.
  Object::Destroy(gameObject(), seconds);
}

void SoldierMiniature::UpdatePose() {
  Transform* place = rootTransform.get();
  if (!place) return;
  // 1. The place's pose with the local offset.
  const Quaternion placeRotation = place->rotation();
  // The offset is in the place's own axes and turns with it.
  Vector3 position = place->position() + placeRotation * localOffset;
  Quaternion rotation = placeRotation * localRotation;
  float scale = 1.0f;

  // 2. Lifted while picked up, easing in and out.
  const float hover = HOVER_HEIGHT + HOVER_BOB_AMPLITUDE * std::sin(Time::time() * HOVER_BOB_FREQUENCY);
  if (pickUpTimer.TrueDone()) {
    if (isPickedUp) position.y += hover;
  } else {
    const float r = pickUpTimer.Ratio();
    // The same timer serves both directions: a quarter of the way through, lifting gives 0.25 of
    // the height and setting down 0.75.
    position.y += isPickedUp ? hover * r : hover * (1.0f - r);
  }

  // 3. Dropped in from above, with a small bounce.
  if (!dropTimer.TrueDone()) {
    const float r = dropTimer.Ratio();
    // The first half falls in a straight line, the second is one bounce: height 1 at r = 0, 0.5 at
    // 0.25, 0 at 0.5, 0.12 at 0.75 and 0 again at the end.
    position.y += r <= 0.5f ? DROP_HEIGHT * (1.0f - 2.0f * r) : DROP_BOUNCE_HEIGHT * std::sin((2.0f * r - 1.0f) * PI);
  }

  // 4. Falling over, turning and shrinking away.
  if (!deathTimer.TrueDone()) {
    const float r = deathTimer.Ratio();
    // Three overlapping phases: a tips the figure over and is done at r = 1/3, b turns it from
    // about r = 0.23 to the end, and c shrinks it from r = 0.5.
    const float a = Mathf::Clamp01(3.0f * r), b = Mathf::Clamp01(1.3f * r - 0.3f), c = Mathf::Clamp01(2.0f * r - 1.0f);
    rotation = rotation * Quaternion::Euler(10.0f * a, 0.0f, 90.0f * a);
    rotation = rotation * Quaternion::Euler(0.0f, -60.0f * std::sin(b * PI) - 100.0f * b, 0.0f);
    scale = Mathf::SmoothStep(1.0f, 0.0f, c);
    position = position + place->forward() * (0.1f * r);
    position.y += 0.05f * std::sin(a * PI);
  }

  // 5. A shake on waking up.
  if (!wakeUpTimer.TrueDone()) {
    const float r = wakeUpTimer.Ratio();
    // The swing starts at zero and its reach fades from 10 degrees to none, so the figure does not
    // jump at either end.
    rotation = rotation * Quaternion::Euler(0.0f, 0.0f, (1.0f - r) * 10.0f * std::sin(20.0f * r));
    position.y += 0.05f * std::sin(r * PI);
  }

  // 6. On the way from the start pose to the target.
  if (!transitionTimer.TrueDone()) {
    const float r = transitionTimer.Ratio();
    const float s = Mathf::SmoothStep(0.0f, 1.0f, r);
    // The target is worked out anew each frame, so a place that moves is still reached. The hop
    // follows r and peaks at 0.25 halfway.
    position = transitionStartPosition + (position - transitionStartPosition) * s;
    if (transitionHop) position.y += TRANSITION_HOP_HEIGHT * std::sin(r * PI);
    rotation = Quaternion::Slerp(transitionStartRotation, rotation, s);
  }

  transform()->SetPositionAndRotation(position, rotation);
  transform()->SetLocalScale(Vector3(scale, scale, scale));
}

}  // namespace fp
