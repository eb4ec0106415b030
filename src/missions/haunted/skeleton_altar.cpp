/*
 * Lets the first living team-0 actor inside the trigger use the altar once, for a health or
 * ammunition object or an ambush. Update finds the actor and passes the mode to Activate, which
 * rolls the outcome and carries it out.
 */
#include "missions/haunted/skeleton_altar.h"

#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "modes/game_mode_base.h"
#include "missions/haunted/spook_ops_mode.h"

namespace fp {

// A pending favour is spent on every roll, even one that would not have been an ambush: favors 2
// becomes 1 and the result is Health or Ammo.
SkeletonAltar::Outcome SkeletonAltar::RollOutcome(int& favors) {
  if (favors > 0) {
    --favors;
    return static_cast<Outcome>(Random::Range(0, 2));
  }
  return static_cast<Outcome>(Random::Range(0, 3));
}

void SkeletonAltar::Update() {
  if (activated) return;
  // The altar belongs to the haunted mode; in any other mode it stays inert.
  auto* mode = dynamic_cast<SpookOpsMode*>(GameModeBase::instance.get());
  if (!mode) return;
  Transform* t = trigger ? trigger.get() : transform();
  const Vector3 at = t->position();
  const std::vector<Ref<Actor>> alive = ActorManager::AliveActorsOnTeam(0);
  for (const Ref<Actor>& ref : alive) {
    Actor* a = ref.get();
    if (!a || a->dead) continue;
    const Vector3 p = a->Position();
    const float dx = p.x - at.x, dz = p.z - at.z;
    // The trigger is an upright cylinder: less than 2 m up or down and less than 1.5 m sideways.
    if (std::fabs(p.y - at.y) < TRIGGER_HEIGHT && std::sqrt(dx * dx + dz * dz) < TRIGGER_RADIUS) {
      Activate(mode);
      return;
    }
  }
}

SkeletonAltar::Outcome SkeletonAltar::Activate(SpookOpsMode* mode) {
  activated = true;
  SetEnabled(false);
  // The altar's own object must stay active when it serves as the trigger.
  if (trigger && trigger->gameObject() && trigger.get() != transform()) trigger->gameObject()->SetActive(false);
  ++used;
  // Without a mode the roll has no favours, and an ambush then spawns nothing.
  int none = 0;
  const Outcome outcome = RollOutcome(mode ? mode->favors : none);
  Transform* at = spawnTransform ? spawnTransform.get() : transform();
  switch (outcome) {
    case Outcome::Health:
      if (healthTemplate) Instantiate(healthTemplate.get(), at->position(), at->rotation());
      break;
    case Outcome::Ammo:
      if (ammoTemplate) Instantiate(ammoTemplate.get(), at->position(), at->rotation());
      break;
    case Outcome::Ambush:
      if (mode) mode->SpawnAmbush(transform()->position());
      break;
  }
  return outcome;
}

namespace {
// The run's reset makes every altar unused.
const bool kSkeletonAltarReset = RunReset::Add("SkeletonAltar", [] {
  SkeletonAltar::used = 0;
});
}  // namespace

}  // namespace fp
