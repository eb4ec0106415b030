#pragma once
// The physics service: global settings and scene queries (Physics), and the world that steps the
// simulation inside the engine's fixed step (PhysicsWorld). Layer masks are 32-bit: bit n selects
// the objects on layer n.
#include <memory>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace fp {

namespace physics_detail {
class WorldImpl;
}

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Whether queries with QueryTriggerInteraction::UseGlobal report triggers (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // When set, moved static colliders are picked up before every query, not only at each step.
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  // Picks up every transform moved since the last step.
  static void SyncTransforms();

  // The layer collision matrix: objects on ignored pairs of layers pass through each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(const Collider* a, const Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);

  // Rays: the nearest hit, every hit (nearest first) or the nearest hits into a buffer.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Fills `results` with the nearest hits, nearest first; returns how many it wrote.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Whether anything lies on the segment from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Shape casts: the shape swept along `direction`. Colliders the shape already overlaps at the
  // start are reported at distance 0.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results,
                                float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation = Quaternion::identity(),
                             float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // point1 and point2 are the centres of the capsule's two end spheres.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Overlaps: the colliders touching or inside the shape (ordered by instance id).
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              int layerMask = AllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion::identity(),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask = AllLayers,
                                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, int layerMask = AllLayers,
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                       const Quaternion& orientation = Quaternion::identity(), int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckCapsule(const Vector3& start, const Vector3& end, float radius,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
};

// The simulation. It joins the frame on first use; each engine fixed step advances it by exactly
// that step, then delivers the contact and trigger callbacks. Engine::Reset empties it and
// restores the default settings.
class PhysicsWorld final : public EngineSystem {
 public:
  static PhysicsWorld& Instance();

  void FixedStep(float dt) override;
  void OnEngineReset() override;
  int SystemOrder() const override { return 100; }

  // Number of collision objects in the world (bodies and static colliders).
  int objectCount() const;
  // Steps taken since the last reset.
  long long stepCount() const;

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  PhysicsWorld();
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace fp
