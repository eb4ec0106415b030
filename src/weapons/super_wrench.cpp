/*
 * Replaces the wrench's hit when a sphere cast finds a movable physics body: the body is flung,
 * and its whole object tree turns gold one physics step later. Anything else, including a miss or
 * a kinematic body, falls through to the plain wrench.
 */
#include "weapons/super_wrench.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/routine.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

constexpr float LIFT = 0.1f;

constexpr float FLING_SCALE = 0.02f;

constexpr float FLING_UP = 0.05f;

constexpr float PROP_DRAG = 0.2f;

}  // namespace

void SuperWrench::SwingHit() {
  Transform* muzzle = !configuration.muzzles.empty() && configuration.muzzles[0] ? configuration.muzzles[0].get()
                                                                                 : transform();
  RaycastHit hit;
  if (Physics::SphereCast(Ray(muzzle->position(), muzzle->forward()), radius, hit, range)) {
    Rigidbody* body = hit.rigidbody ? hit.rigidbody : (hit.collider ? hit.collider->attachedRigidbody() : nullptr);
    if (body && !body->isKinematic()) {
      Transform* bt = body->transform();
      bt->SetPosition(bt->position() + Vector3::up() * LIFT);
      // VelocityChange ignores mass, so light and heavy props fly off equally fast. A force of 500
      // gives 500 * 0.02 = 10 m/s forward plus 0.5 m/s up, and pushing at the hit point also adds
      // spin.
      body->AddForceAtPosition((transform()->forward() + Vector3::up() * FLING_UP) * (force * FLING_SCALE), hit.point,
                               ForceMode::VelocityChange);
      body->SetDrag(PROP_DRAG);
      body->SetAngularDrag(PROP_DRAG);
      PlayOnce(hitSound);
      if (cashParticles) cashParticles->Play(true);
      Transform* root = hit.collider->transform()->root();
      // The gold goes on after the next physics step, on the whole prop, from a routine of the
      // prop itself so it outlives a holstered wrench.
      root->StartRoutine([](Transform* r, std::shared_ptr<Material> gold) -> Routine {
        // The root and material come in as parameters because the coroutine keeps its own copies
        // of those, while the lambda object is gone after this statement.
        co_await Wait::FixedUpdate();
        for (Renderer* renderer : r->gameObject()->GetComponentsInChildren<Renderer>(true))
          renderer->SetSharedMaterials(std::vector<std::shared_ptr<Material>>(renderer->sharedMaterials().size(), gold));
      }(root, goldMaterial));
      return;
    }
  }
  Wrench::SwingHit();
}

}  // namespace fp
