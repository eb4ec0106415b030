// Rigid bodies: settings, forces and the bridge to the simulation body.
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"

namespace fp {

using namespace physics_detail;

namespace {
// Brings the body into existence (and up to date) before it is read or pushed.
btRigidBody* Live(const Rigidbody* rb) {
  // Returns null for an inactive component, so callers must check the result. Otherwise a missing
  // body or a pending change flushes the world first, which means that even a plain getter can
  // trigger a rebuild.
  auto& s = rb->state();
  if (!s.active) return nullptr;
  if (!s.body || World().dirtyBodies.count(const_cast<Rigidbody*>(rb))) World().Flush();
  return s.body.get();
}
// Turns the diagonal inertia into world axes as R * diag(I) * R^T: scaled() multiplies the columns
// of R, which is R * diag(I).
btMatrix3x3 WorldInertia(btRigidBody* b) {
  btVector3 local = b->getLocalInertia();
  btMatrix3x3 r = b->getWorldTransform().getBasis();
  return r.scaled(local) * r.transpose();
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      solverIterations(o.solverIterations),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      detectCollisions_(o.detectCollisions_),
      constraints_(o.constraints_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      maxDepenetrationVelocity_(o.maxDepenetrationVelocity_),
      sleepThreshold_(o.sleepThreshold_),
      state_(std::make_unique<BodyState>()) {
  // Only the centre of mass and inertia overrides carry over. The copy has its own BodyState, so
  // it shares neither the simulation body nor the velocities of the original.
  state_->comSet = o.state_->comSet;
  state_->com = o.state_->com;
  state_->inertiaSet = o.state_->inertiaSet;
  state_->inertia = o.state_->inertia;
}
Rigidbody::~Rigidbody() {
  // The world keeps raw pointers to components, as in dirtyBodies, so a body it may still know
  // must be taken out before its memory goes.
  if (state_->registered || state_->active) World().RemoveBody(this);
}

void Rigidbody::OnEnable() {
  state_->active = true;
  World().MarkBodyDirty(this);
  // Colliders that were already active before this body came must be looked at again, since they
  // may now belong to it. Inactive ones are skipped.
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) {
    if (c->state().active) World().MarkColliderDirty(c);
  }
}

void Rigidbody::OnDisable() { World().RemoveBody(this); }
void Rigidbody::OnDestroy() {
  if (state_->active || state_->registered) World().RemoveBody(this);
}

void Rigidbody::ApplySettingsInternal() {
  // Setters call this at any time. Without a simulation body the values simply stay in the fields.
  btRigidBody* b = state_->body.get();
  if (!b) return;
  int flags = b->getCollisionFlags();
  // Both flags are cleared first so that a setting turned off since the last call disappears;
  // Bullet's other flags are kept.
  flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // A body without colliders gets no contact response either, whatever detectCollisions_ says.
  if (!detectCollisions_ || state_->children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b->setCollisionFlags(flags);
  if (isKinematic_) {
    b->setActivationState(DISABLE_DEACTIVATION);
  } else if (b->getActivationState() == DISABLE_DEACTIVATION) {
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so a body that is no
    // longer kinematic has to be forced back or it could never sleep.
    b->forceActivationState(ACTIVE_TAG);
  }
  int gflags = b->getFlags();
  if (useGravity_) {
    b->setFlags(gflags & ~BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(ToBt(World().gravity));
  } else {
    // The flag is needed besides the zero gravity: without it Bullet gives the body the world's
    // gravity when it is added or when the world's gravity is set.
    b->setFlags(gflags | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
  }
  // Bullet's own damping stays off because it follows another law than the 1 / (1 + dt * drag)
  // promised for drag_.
  b->setDamping(0, 0);
  auto c = constraints_;
  // A factor of 0 cancels forces and impulses along that world axis: FreezePositionY alone gives
  // (1, 0, 1).
  b->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                               HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                               HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  b->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // The threshold t is a kinetic energy per unit mass. Bullet lets a body sleep once its linear
  // and its angular speed have both stayed below their thresholds for its deactivation time: the
  // linear one is the speed sqrt(2 t) at which linear motion alone has that energy, the angular one
  // the turn at which rotation alone has it about the body's axis of largest inertia.
  const float twice = 2.0f * std::max(sleepThreshold_, 0.0f);
  // With the default threshold 0.005, twice is 0.01 and the linear speed limit is 0.1.
  const float v = std::sqrt(twice);
  float perMass = 0.0f;  // the largest inertia per unit mass
  const btVector3& inverse = b->getInvInertiaDiagLocal();
  for (int k = 0; k < 3; ++k)
    if (inverse[k] > 0 && b->getInvMass() > 0) perMass = std::max(perMass, b->getInvMass() / inverse[k]);
  // Inertia per unit mass is invMass / inverse[k]. For mass 2 and largest inertia 0.5 that is 0.5
  // / 2 = 0.25, so with twice = 0.01 the angular limit is sqrt(0.04) = 0.2 rad/s. A body with no
  // usable inertia falls back to v.
  b->setSleepingThresholds(v, perMass > 0 ? std::sqrt(twice / perMass) : v);
  UpdatePairKind(b);
}

// A sleeping body whose mass, centre of mass or inertia changes wakes, as after a change of its
// pose: what holds it at rest (contacts, joints) no longer balances.
void Rigidbody::SetMass(float m) {
  // Zero and negative masses are raised to a tiny positive one, since Bullet takes a mass of zero
  // to mean a static body.
  const float mass = std::max(m, 1e-7f);
  if (mass == mass_) return;
  WakeIfSleeping();
  mass_ = mass;
  if (state_->active) World().MarkBodyDirty(this);
}
void Rigidbody::SetUseGravity(bool g) {
  const bool changed = g != useGravity_;
  useGravity_ = g;
  ApplySettingsInternal();
  // A sleeping body that gravity now pulls (or no longer holds down) must move.
  if (changed && !isKinematic_) WakeIfSleeping();
}
void Rigidbody::SetIsKinematic(bool k) {
  if (k == isKinematic_) return;
  isKinematic_ = k;
  // Goes through the dirty mark rather than ApplySettingsInternal, which sets the kinematic flag
  // but leaves mass and inertia alone.
  if (state_->active) World().MarkBodyDirty(this);
}
void Rigidbody::SetDetectCollisions(bool d) {
  detectCollisions_ = d;
  ApplySettingsInternal();
}
void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  ApplySettingsInternal();
}
void Rigidbody::SetSleepThreshold(float t) {
  sleepThreshold_ = t;
  ApplySettingsInternal();
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* b = Live(this);
  return b ? FromBt(b->getLinearVelocity()) : state_->velocity;
}
void Rigidbody::SetVelocity(const Vector3& v) {
  // Stored before Live is asked, so an inactive body still reports the value through velocity().
  state_->velocity = v;
  if (btRigidBody* b = Live(this)) {
    b->setLinearVelocity(ToBt(v));
    // Setting zero does not wake a sleeping body; any other velocity must, or the body would not
    // move.
    if (v.sqrMagnitude() > 0) b->activate(true);
  }
}
Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* b = Live(this);
  return b ? FromBt(b->getAngularVelocity()) : state_->angularVelocity;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  state_->angularVelocity = w;
  if (btRigidBody* b = Live(this)) {
    b->setAngularVelocity(ToBt(w));
    if (w.sqrMagnitude() > 0) b->activate(true);
  }
}

Vector3 Rigidbody::centerOfMass() const {
  // Called for its effect alone: pending changes are flushed before com is read.
  Live(this);
  return state_->com;
}
void Rigidbody::SetCenterOfMass(const Vector3& c) {
  // A vehicle sets its handling's centre of mass in every step; the same value again changes
  // nothing, while a rebuild would take the body out of the world and drop its contacts and joints.
  if (state_->comSet && state_->com.x == c.x && state_->com.y == c.y && state_->com.z == c.z) return;
  WakeIfSleeping();
  state_->comSet = true;
  state_->com = c;
  if (state_->active) World().MarkBodyDirty(this);
}
void Rigidbody::ResetCenterOfMass() {
  // Only dropping an actual override wakes the body, but the rebuild is requested either way.
  if (state_->comSet) WakeIfSleeping();
  state_->comSet = false;
  if (state_->active) World().MarkBodyDirty(this);
}
Vector3 Rigidbody::worldCenterOfMass() const {
  if (btRigidBody* b = Live(this)) return FromBt(b->getCenterOfMassPosition());
  // An inactive body has no simulation pose, so the stored local centre goes through the
  // transform.
  return transform()->TransformPoint(state_->com);
}
Vector3 Rigidbody::inertiaTensor() const {
  Live(this);
  return state_->inertia;
}
void Rigidbody::SetInertiaTensor(const Vector3& t) {
  state_->inertiaSet = true;
  state_->inertia = t;
  if (btRigidBody* b = Live(this)) {
    // The tensor goes straight into the existing body, without the rebuild a new centre of mass
    // needs. A kinematic body only stores it.
    if (!isKinematic_) b->setMassProps(mass_, ToBt(t));
  }
  WakeIfSleeping();
}
void Rigidbody::ResetInertiaTensor() {
  if (state_->inertiaSet) WakeIfSleeping();
  state_->inertiaSet = false;
  if (state_->active) World().MarkBodyDirty(this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform()->SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform()->SetRotation(q); }

void Rigidbody::MovePosition(const Vector3& p) {
  if (!isKinematic_) {
    transform()->SetPosition(p);
    return;
  }
  // Only a target is recorded here, and a later call before the step replaces it. Position and
  // rotation have separate flags, so either can be moved alone.
  state_->hasMovePos = true;
  state_->movePos = p;
}
void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic_) {
    transform()->SetRotation(q);
    return;
  }
  state_->hasMoveRot = true;
  state_->moveRot = q;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  btRigidBody* b = Live(this);
  if (!b || isKinematic_) return;
  btVector3 f = ToBt(force);
  // For mass 2 and a force of 3, Force accelerates by 1.5 and Acceleration by 3; Impulse changes
  // the speed by 1.5 and VelocityChange by 3.
  switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    // Setting a velocity bypasses Bullet's linear factor, so it is multiplied in here to keep
    // frozen axes still.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* b = Live(this);
  if (!b || isKinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    // An angular acceleration becomes a torque through the inertia in world axes, because
    // applyTorque expects a world-space torque.
    case ForceMode::Acceleration: b->applyTorque(WorldInertia(b) * t); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
  }
  b->activate(true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->TransformDirection(torque), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* b = Live(this);
  if (!b || isKinematic_) return;
  // Bullet wants the point as an offset from the centre of mass, in world axes.
  btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: b->applyForce(f, rel); break;
    case ForceMode::Acceleration: b->applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: b->applyImpulse(f, rel); break;
    // Unlike in AddForce this stays an impulse, scaled by mass, so that the off-centre push also
    // turns the body.
    case ForceMode::VelocityChange: b->applyImpulse(f * mass_, rel); break;
  }
  b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* b = Live(this);
  if (!b || isKinematic_) return;
  Vector3 com = FromBt(b->getCenterOfMassPosition());
  // The nearest point of the body's colliders to the explosion.
  Vector3 nearest = com;
  // Any collider beats infinity; with no colliders the centre of mass remains the nearest point.
  float best = Mathf::Infinity;
  for (Collider* c : state_->children) {
    Vector3 p = c->ClosestPoint(position);
    float d = Vector3::SqrDistance(p, position);
    if (d < best) {
      best = d;
      nearest = p;
    }
  }
  // The modifier lowers the origin for the direction only; range and falloff use the real
  // position.
  Vector3 origin = position - Vector3::up() * upwardsModifier;
  Vector3 dir = nearest - origin;
  float dist = Vector3::Distance(nearest, position);
  if (radius > 0 && dist > radius) return;
  // With radius 10, distance 4 and force 100 the scale is 0.6 and the push 60. A radius of zero or
  // less means no cutoff and no falloff.
  float scale = radius > 0 ? 1.0f - dist / radius : 1.0f;
  // When the nearest point coincides with the origin there is no direction to normalise, so the
  // push goes straight up.
  if (dir.sqrMagnitude() < 1e-12f) dir = Vector3::up();
  AddForceAtPosition(dir.normalized() * (force * scale), nearest, mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  btRigidBody* b = Live(this);
  if (!b) return Vector3();
  // This is v + w x r, with r the offset from the centre of mass.
  return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}
Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
  return GetPointVelocity(transform()->TransformPoint(localPoint));
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Live(this);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::Sleep() {
  if (btRigidBody* b = Live(this)) {
    if (isKinematic_) return;
    // Velocities are cleared so that the body does not resume its old motion when it wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
  }
}
void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live(this)) b->activate(true);
}
void Rigidbody::WakeIfSleeping() {
  // Reads the body directly instead of through Live, so setters can call it before marking the
  // body dirty without causing a flush.
  btRigidBody* b = state_->body.get();
  if (state_->active && b && b->getActivationState() == ISLAND_SLEEPING) b->activate(true);
}

}  // namespace fp
