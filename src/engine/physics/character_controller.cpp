// The character controller: collide-and-slide of a capsule in three passes (up by the step
// offset, sideways, down), each a capsule sweep that stops a skin width short of what it hits.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

namespace physics_detail {
// Moves a capsule through the physics world and reports what it met. Move works on the capsule's
// centre: Depenetrate first pushes it out of overlaps, Sweep then tests each leg of the motion,
// and NoteHit queues the surfaces that were touched. The queued hits go to the components only
// after the transform and the Bullet object have their new pose. collisionFlags_ carries the
// grounded state from one Move to the next, where it decides whether a step may be taken and, in
// SimpleMove, whether the fall starts over.
bool SweepCapsuleAll(const btCollisionObject* self, int layerMask, const Vector3& p1, const Vector3& p2, float radius,
                     const Vector3& direction, float distance, std::vector<RaycastHit>& hits);
Vector3 CapsulePenetration(const btCollisionObject* self, int layerMask, const Vector3& p1, const Vector3& p2,
                           float radius);
}  // namespace physics_detail

using namespace physics_detail;

namespace {
int CollisionMaskOf(int layer) {
  WorldImpl& w = World();
  int mask = 0;
  for (int l = 0; l < 32; ++l)
    if (w.LayersCollide(layer, l)) mask |= 1 << l;
  return mask;
}
}  // namespace

void CharacterController::SetHeight(float h) {
  height_ = h;
  MarkShapeDirty();
}
void CharacterController::SetRadius(float r) {
  radius_ = r;
  MarkShapeDirty();
}
void CharacterController::SetCenter(const Vector3& c) {
  center_ = c;
  MarkShapeDirty();
}

// height_ includes the round caps while Bullet's capsule height covers just the cylinder, so both
// caps come off: height 2 and radius 0.5 give a cylinder of 1. A height below the diameter gives
// 0, which is a sphere. out.scale is not applied; Sweep and Depenetrate use the same unscaled
// sizes.
void CharacterController::BuildShape(ShapeBuilder& out) const {
  float r = std::max(radius_, 0.01f);
  float h = std::max(height_ - 2.0f * r, 0.0f);
  out.shape = std::make_unique<btCapsuleShape>(r, h);
  out.local = btTransform(btQuaternion::getIdentity(), ToBt(center_));
}

bool CharacterController::Sweep(const Vector3& position, const Vector3& motion, RaycastHit& hit) const {
  float len = motion.magnitude();
  if (len < 1e-7f) return false;
  Vector3 dir = motion / len;
  float r = std::max(radius_, 0.01f);
  float half = std::max(height_ * 0.5f - r, 0.0f);
  Vector3 p1 = position - Vector3::up() * half, p2 = position + Vector3::up() * half;
  std::vector<RaycastHit> hits;
  const btCollisionObject* self = state().object.get();
  // The sweep runs a skin width further than the motion, since Move stops that far from a hit.
  // With a motion of 0.1, a skin of 0.08 and a wall 0.15 away, the sweep of 0.18 finds the wall
  // and Move advances 0.07; a sweep of 0.1 would miss it and let the gap shrink to 0.05.
  if (!SweepCapsuleAll(self, CollisionMaskOf(gameObject()->layer()), p1, p2, r, dir, len + skinWidth, hits))
    return false;
  // The nearest surface the capsule moves into (surfaces it moves away from do not block).
  for (const RaycastHit& h : hits) {
    // For a wall the capsule slides along, the dot product is about 0, and the small negative
    // limit keeps it from blocking. The loop takes the first match, so it relies on the hits being
    // ordered by distance.
    if (Vector3::Dot(h.normal, dir) < -1e-4f) {
      hit = h;
      return true;
    }
  }
  return false;
}

Vector3 CharacterController::Depenetrate(Vector3 position) const {
  float r = std::max(radius_, 0.01f);
  float half = std::max(height_ * 0.5f - r, 0.0f);
  int mask = CollisionMaskOf(gameObject()->layer());
  // A push out of one collider can lead into another, so the overlap is measured again after each
  // push, at most four times. A push shorter than 1e-5 (1e-10 squared) ends the loop.
  for (int i = 0; i < 4; ++i) {
    Vector3 push = CapsulePenetration(state().object.get(), mask, position - Vector3::up() * half,
                                      position + Vector3::up() * half, r);
    if (push.sqrMagnitude() < 1e-10f) break;
    position += push;
  }
  return position;
}

void CharacterController::NoteHit(const RaycastHit& hit, const Vector3& motion) {
  float len = motion.magnitude();
  hits_.push_back({hit.collider, hit.point, hit.normal, len > 0 ? motion / len : Vector3(), len});
}

uint32_t CharacterController::Move(const Vector3& motion) {
  // Must be read before the flags are cleared, as isGrounded() looks at the flags of the previous
  // Move.
  bool wasGrounded = isGrounded();
  collisionFlags_ = CollisionFlagsNone;
  hits_.clear();
  if (!state().active || !gameObject()) return collisionFlags_;
  World().Flush();
  Transform* t = transform();
  Vector3 start = t->position() + center_;
  Vector3 pos = Depenetrate(start);
  const Vector3 up = Vector3::up();
  float vertical = motion.y;
  Vector3 horizontal(motion.x, 0.0f, motion.z);
  bool moveSideways = horizontal.magnitude() >= minMoveDistance;
  RaycastHit hit;

  // Up: the rise of the motion plus the step offset when walking on the ground.
  float stepUp = (wasGrounded && moveSideways) ? std::max(stepOffset, 0.0f) : 0.0f;
  float upDist = std::max(vertical, 0.0f) + stepUp;
  float risen = 0.0f;
  if (upDist > 0) {
    if (Sweep(pos, up * upDist, hit)) {
      risen = std::clamp(hit.distance - skinWidth, 0.0f, upDist);
      if (vertical > 0) {
        collisionFlags_ |= CollisionFlagsAbove;
        NoteHit(hit, up * upDist);
      }
    } else {
      risen = upDist;
    }
    pos += up * risen;
  }
  // The down pass gives back the step part of the rise and no more. With a rise of 0.2 and a step
  // of 0.3, a free capsule goes up 0.5 and comes down 0.3.
  float stepped = std::min(risen, stepUp);

  // Sideways: slide along what is hit; walkable slopes are climbed, steeper ones are walls.
  Vector3 remaining = horizontal;
  for (int i = 0; i < 4 && remaining.magnitude() > 1e-6f; ++i) {
    float len = remaining.magnitude();
    Vector3 dir = remaining / len;
    if (!Sweep(pos, remaining, hit)) {
      pos += remaining;
      break;
    }
    float moved = std::clamp(hit.distance - skinWidth, 0.0f, len);
    pos += dir * moved;
    NoteHit(hit, remaining);
    Vector3 left = dir * (len - moved);
    float slope = Vector3::Angle(hit.normal, up);
    if (slope <= slopeLimit && hit.normal.y > 0) {
      // The rest of the motion turns up the slope and gets shorter: 1 unit left against a 45
      // degree slope becomes 0.5 forward and 0.5 up.
      remaining = Vector3::ProjectOnPlane(left, hit.normal);
    } else {
      collisionFlags_ |= CollisionFlagsSides;
      // The normal is flattened so that a steep slope acts as an upright wall and cannot lift the
      // capsule. A normal with almost no horizontal part cannot be normalized once flattened, so
      // it is used as it is.
      Vector3 wall(hit.normal.x, 0.0f, hit.normal.z);
      wall = wall.sqrMagnitude() > 1e-8f ? wall.normalized() : hit.normal;
      remaining = Vector3::ProjectOnPlane(left, wall);
      remaining.y = 0.0f;
    }
  }

  // Down: the fall of the motion plus the step taken; steep ground makes the capsule slide.
  float downDist = std::max(-vertical, 0.0f) + stepped;
  // With neither a fall nor a step this distance is 0, the loop does not run and
  // CollisionFlagsBelow stays clear. A standing character therefore needs some downward motion in
  // each Move to stay grounded.
  remaining = -up * downDist;
  for (int i = 0; i < 4 && remaining.magnitude() > 1e-6f; ++i) {
    float len = remaining.magnitude();
    Vector3 dir = remaining / len;
    if (!Sweep(pos, remaining, hit)) {
      pos += remaining;
      break;
    }
    float moved = std::clamp(hit.distance - skinWidth, 0.0f, len);
    pos += dir * moved;
    NoteHit(hit, remaining);
    float slope = Vector3::Angle(hit.normal, up);
    if (slope <= slopeLimit + 0.5f) {
      collisionFlags_ |= CollisionFlagsBelow;
      break;
    }
    collisionFlags_ |= CollisionFlagsSides;
    remaining = Vector3::ProjectOnPlane(dir * (len - moved), hit.normal);
    if (remaining.y > 0) remaining.y = 0;
  }

  // Measured from the point before Depenetrate, so the push out of an overlap counts in the move
  // and in velocity_ too.
  Vector3 displacement = pos - start;
  t->SetPosition(t->position() + displacement);
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? displacement / dt : Vector3();
  auto& s = state();
  if (s.object && s.inWorld) {
    btTransform pose = ColliderWorldPose(this);
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    s.lastPose = pose;
    s.syncedVersionValid = false;
    PushAabb(World().world.get(), s.object.get());
  }

  // Tell the object what it touched.
  auto hits = std::move(hits_);
  hits_.clear();
  Ref<CharacterController> self(this);
  for (const PendingHit& p : hits) {
    Collider* c = p.collider.get();
    if (!c || !self) continue;
    ControllerColliderHit h;
    h.controller = this;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.gameObject = c->gameObject();
    h.transform = c->transform();
    h.point = p.point;
    h.normal = p.normal;
    h.moveDirection = p.direction;
    h.moveLength = p.length;
    // A callback may add, remove or destroy components, so the loop walks its own list of
    // references and checks each one before the call.
    std::vector<Ref<Component>> list;
    for (auto& comp : gameObject()->components()) list.emplace_back(comp.get());
    for (auto& r : list) {
      Component* comp = r.get();
      if (!comp || !comp->IsLive()) continue;
      try {
        comp->OnControllerColliderHit(h);
      } catch (...) {
        Log::CurrentException("OnControllerColliderHit of '" + comp->gameObject()->name() + "'");
      }
    }
  }
  return collisionFlags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = Time::deltaTime();
  if (isGrounded()) simpleMoveFall_ = 0.0f;
  // The fall speed builds up over airborne frames. With gravity -10 and a frame of 0.02, the first
  // frame has speed -0.2 and moves -0.004, the second -0.4 and -0.008.
  simpleMoveFall_ += Physics::gravity().y * dt;
  Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3::up() * (simpleMoveFall_ * dt));
  return isGrounded();
}

}  // namespace fp
