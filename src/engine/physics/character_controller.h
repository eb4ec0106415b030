#pragma once
// A capsule moved by Move(motion): it slides along walls, climbs steps up to stepOffset, walks
// slopes up to slopeLimit and slides down steeper ones. It is swept through the world with the
// physics queries; other bodies see it as a kinematic capsule.
#include <cstdint>

#include "engine/physics/collider.h"

namespace fp {

class CharacterController;

enum CollisionFlags : uint32_t {
  CollisionFlagsNone = 0,
  CollisionFlagsSides = 1,
  CollisionFlagsAbove = 2,
  CollisionFlagsBelow = 4,
};

// Sent to OnControllerColliderHit for each collider the capsule touched during Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 moveDirection;
  float moveLength = 0.0f;
};

class CharacterController : public Collider {
 public:
  CharacterController() = default;
  CharacterController(const CharacterController&) = default;
  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    ReflectProperty(v, "height", height_, [this](float h) { SetHeight(h); });
    ReflectProperty(v, "radius", radius_, [this](float r) { SetRadius(r); });
    ReflectProperty(v, "center", center_, [this](const Vector3& c) { SetCenter(c); });
    v("slopeLimit", slopeLimit);
    v("stepOffset", stepOffset);
    v("skinWidth", skinWidth);
    v("minMoveDistance", minMoveDistance);
    v("detectCollisions", detectCollisions);
  }

  // Moves by `motion` (metres, world space); returns what the capsule touched.
  uint32_t Move(const Vector3& motion);
  // Moves by speed * deltaTime along the ground and applies gravity itself; true when grounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return (collisionFlags_ & CollisionFlagsBelow) != 0; }
  uint32_t collisionFlags() const { return collisionFlags_; }
  // Displacement of the last Move divided by the frame time.
  Vector3 velocity() const { return velocity_; }

  float height() const { return height_; }
  void SetHeight(float h);
  float radius() const { return radius_; }
  void SetRadius(float r);
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  // Degrees; steeper ground is a wall.
  float slopeLimit = 45.0f;
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
  float minMoveDistance = 0.001f;
  bool detectCollisions = true;

  void BuildShape(physics_detail::ShapeBuilder& out) const override;

 private:
  // One collide-and-slide pass; returns the distance moved.
  Vector3 SlidePass(Vector3 position, Vector3 motion, int pass, bool& hitAny);
  bool Sweep(const Vector3& position, const Vector3& motion, RaycastHit& hit) const;
  Vector3 Depenetrate(Vector3 position) const;
  void NoteHit(const RaycastHit& hit, const Vector3& motion);

  float height_ = 2.0f;
  float radius_ = 0.5f;
  Vector3 center_;
  uint32_t collisionFlags_ = CollisionFlagsNone;
  Vector3 velocity_;
  float simpleMoveFall_ = 0.0f;
  struct PendingHit {
    Ref<Collider> collider;
    Vector3 point, normal, direction;
    float length;
  };
  std::vector<PendingHit> hits_;
};

}  // namespace fp
