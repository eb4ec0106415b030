// Joints: Bullet constraints for the locked and limited axes, and our own implicit springs and
// drives applied as impulses each step (stable at the game's stiff ragdoll settings).
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"

namespace fp {

using namespace physics_detail;

namespace physics_detail {
void DropJointsOf(btRigidBody* body) {
  WorldImpl& w = World();
  for (Joint* j : w.joints) {
    JointState& s = j->state();
    if (s.a != body && s.b != body) continue;
    if (s.constraint) w.world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.built = false;
    s.dirty = true;
  }
}
}  // namespace physics_detail

namespace {
const btScalar RAD = SIMD_PI / 180.0f;

btRigidBody* SimBody(Rigidbody* rb) {
  if (!rb || !rb->state().active) return nullptr;
  World().Flush();
  return rb->state().body.get();
}

// Basis with x along `primary` and y along `secondary` (made orthogonal).
btQuaternion FrameRotation(const Vector3& primary, const Vector3& secondary) {
  btVector3 x = ToBt(primary);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 y = ToBt(secondary);
  btVector3 z = x.cross(y);
  if (z.length2() < 1e-12f) z = x.cross(std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
  z.normalize();
  y = z.cross(x);
  btMatrix3x3 m(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  btQuaternion q;
  m.getRotation(q);
  return q;
}

void ApplyAngularImpulse(btRigidBody* b, const btVector3& j) {
  if (b && b->getInvMass() > 0) {
    b->applyTorqueImpulse(j);
    b->activate(true);
  }
}

// A side of a joint that does not move: a sleeping body or the static world. A drive between two
// such sides stays off, so bodies put to sleep are not woken again by a drive whose target has not
// changed.
bool AtRest(const btRigidBody* b) {
  return b->getActivationState() == ISLAND_SLEEPING || (b->isStaticObject() && !b->isKinematicObject());
}
bool BothAtRest(const JointState& s) { return AtRest(s.a) && AtRest(s.b); }

btScalar InvInertiaAlong(btRigidBody* b, const btVector3& n) {
  if (!b || b->getInvMass() == 0) return 0;
  return n.dot(b->getInvInertiaTensorWorld() * n);
}

// One step of a damped angular spring solved implicitly: drives the relative rotation error
// `error` (axis times radians, world) to zero and returns the torque impulse on body a.
btVector3 ImplicitAngularDrive(btRigidBody* a, btRigidBody* b, const btVector3& error, float spring, float damper,
                               float maxForce, float dt) {
  btVector3 relW = a->getAngularVelocity() - (b ? b->getAngularVelocity() : btVector3(0, 0, 0));
  btVector3 impulse(0, 0, 0);
  btScalar theta = error.length();
  btVector3 n = theta > 1e-6f ? error / theta : (relW.length2() > 1e-12f ? relW.normalized() : btVector3(0, 0, 0));
  if (n.length2() == 0) return impulse;
  btScalar invI = InvInertiaAlong(a, n) + InvInertiaAlong(b, n);
  if (invI <= 0) return impulse;
  btScalar w = relW.dot(n);
  btScalar wNew = (w + dt * spring * invI * theta) / (1.0f + dt * damper * invI + dt * dt * spring * invI);
  btScalar j = (wNew - w) / invI;
  btScalar cap = maxForce * dt;
  j = std::clamp<btScalar>(j, -cap, cap);
  impulse = n * j;
  // Damp the relative spin across the drive direction too.
  btVector3 across = relW - n * w;
  btScalar l = across.length();
  if (l > 1e-6f && damper > 0) {
    btVector3 m = across / l;
    btScalar invIm = InvInertiaAlong(a, m) + InvInertiaAlong(b, m);
    if (invIm > 0) {
      btScalar jm = (l / (1.0f + dt * damper * invIm) - l) / invIm;
      impulse += m * std::clamp<btScalar>(jm, -cap, cap);
    }
  }
  return impulse;
}
}  // namespace

Joint::Joint() : state_(std::make_unique<JointState>()) {}
Joint::Joint(const Joint& o)
    : Component(o),
      autoConfigureConnectedAnchor(o.autoConfigureConnectedAnchor),
      breakForce(o.breakForce),
      breakTorque(o.breakTorque),
      enableCollision(o.enableCollision),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      axis_(o.axis_),
      state_(std::make_unique<JointState>()) {}
Joint::~Joint() {
  if (state_->active || state_->constraint) OnDisable();
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  MarkDirty();
}
void Joint::SetAnchor(const Vector3& a) {
  anchor_ = a;
  MarkDirty();
}
void Joint::SetAxis(const Vector3& a) {
  axis_ = a;
  MarkDirty();
}
void Joint::MarkDirty() {
  state_->dirty = true;
  state_->built = false;
}
bool Joint::isBroken() const { return state_->broken; }
Vector3 Joint::currentForce() const { return state_->constraint ? FromBt(state_->feedback.m_appliedForceBodyA) : Vector3(); }
Vector3 Joint::currentTorque() const {
  return state_->constraint ? FromBt(state_->feedback.m_appliedTorqueBodyA) : Vector3();
}
Vector3 Joint::SecondaryAxisLocal() const {
  Vector3 a = axis_.normalized();
  return std::fabs(a.y) < 0.9f ? Vector3::up() : Vector3::forward();
}

void Joint::OnEnable() {
  state_->active = true;
  MarkDirty();
  World().AddJoint(this);
}

void Joint::OnDisable() {
  state_->active = false;
  if (state_->constraint) World().world->removeConstraint(state_->constraint.get());
  state_->constraint.reset();
  state_->built = false;
  World().RemoveJoint(this);
}

void Joint::OnDestroy() {
  if (state_->active || state_->constraint) OnDisable();
}

Quaternion Joint::OwnFrameRotation() const {
  const JointState& s = *state_;
  if (!s.a) return transform()->rotation();
  return FromBt(s.a->getWorldTransform().getRotation() * s.frameA.getRotation());
}

Quaternion Joint::ConnectedFrameRotation() const {
  const JointState& s = *state_;
  if (!s.b) return Quaternion::identity();
  return FromBt(s.b->getWorldTransform().getRotation() * s.frameB.getRotation());
}

void Joint::PreStepInternal(float dt) {
  JointState& s = *state_;
  if (!s.active || s.broken) return;
  Rigidbody* ra = GetComponent<Rigidbody>();
  btRigidBody* a = SimBody(ra);
  Rigidbody* rbB = connectedBody_.get();
  btRigidBody* b = rbB ? SimBody(rbB) : &btTypedConstraint::getFixedBody();
  if (!a || !b || a == b) {
    if (s.constraint) World().world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.built = false;
    return;
  }
  if (!s.built || s.a != a || s.b != b) {
    if (s.constraint) World().world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.a = a;
    s.b = b;
    s.bodyA = ra;
    s.bodyB = rbB;
    Transform* t = transform();
    btQuaternion frameRot;
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(this); cj && cj->configuredInWorldSpace) {
      frameRot = ToBt(Quaternion::Inverse(t->rotation())) * FrameRotation(axis_, SecondaryAxisLocal());
    } else {
      frameRot = FrameRotation(axis_, SecondaryAxisLocal());
    }
    btTransform objectPose = MakeTransform(t->position(), t->rotation());
    btTransform jointWorld = objectPose * btTransform(frameRot, ToBt(Vector3::Scale(anchor_, t->lossyScale())));
    s.frameA = a->getWorldTransform().inverse() * jointWorld;
    s.frameB = b->getWorldTransform().inverse() * jointWorld;
    Build(s);
    if (s.constraint) {
      s.constraint->setJointFeedback(&s.feedback);
      World().world->addConstraint(s.constraint.get(), !enableCollision);
    }
    s.built = true;
    s.dirty = false;
  }
  ApplyDrives(s, dt);
}

void Joint::PostStepInternal(float) {
  JointState& s = *state_;
  if (!s.constraint || s.broken) return;
  float f = s.feedback.m_appliedForceBodyA.length();
  float t = s.feedback.m_appliedTorqueBodyA.length();
  if (f > breakForce || t > breakTorque || !s.constraint->isEnabled()) {
    s.broken = true;
    World().world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    Object::Destroy(this);
  }
}

void FixedJoint::Build(JointState& s) {
  s.constraint = std::make_unique<btFixedConstraint>(*s.a, *s.b, s.frameA, s.frameB);
}

namespace {
// Bullet's hinge turns about the frame's z axis; our joint frame has the axis along x.
const btTransform X_TO_Z(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI));
}  // namespace

void HingeJoint::Build(JointState& s) {
  auto h = std::make_unique<btHingeConstraint>(*s.a, *s.b, s.frameA * X_TO_Z, s.frameB * X_TO_Z);
  if (useLimits_) h->setLimit(limits_.min * RAD, limits_.max * RAD, 0.9f, 0.3f, limits_.bounciness);
  s.constraint = std::move(h);
}

float HingeJoint::angle() const {
  auto* h = dynamic_cast<btHingeConstraint*>(state().constraint.get());
  return h ? h->getHingeAngle() / RAD : 0.0f;
}

float HingeJoint::velocity() const {
  const JointState& s = state();
  if (!s.a) return 0.0f;
  btVector3 axisWorld = s.a->getWorldTransform().getBasis() * s.frameA.getBasis().getColumn(0);
  btVector3 rel = s.a->getAngularVelocity() - s.b->getAngularVelocity();
  return rel.dot(axisWorld) / RAD;
}

void HingeJoint::ApplyDrives(JointState& s, float dt) {
  auto* h = dynamic_cast<btHingeConstraint*>(s.constraint.get());
  if (!h) return;
  if (useMotor) h->enableAngularMotor(true, motor.targetVelocity * RAD, motor.force * dt);
  else h->enableAngularMotor(false, 0, 0);
  if (BothAtRest(s)) return;
  if (useSpring && (spring.spring > 0 || spring.damper > 0)) {
    btVector3 axisWorld = s.a->getWorldTransform().getBasis() * s.frameA.getBasis().getColumn(0);
    float err = (spring.targetPosition - angle()) * RAD;
    btVector3 j = ImplicitAngularDrive(s.a, s.b, axisWorld * err, spring.spring, spring.damper,
                                       std::numeric_limits<float>::max(), dt);
    // Only the part about the hinge axis matters; the constraint holds the rest.
    j = axisWorld * j.dot(axisWorld);
    ApplyAngularImpulse(s.a, j);
    ApplyAngularImpulse(s.b, -j);
  }
}

void SpringJoint::Build(JointState& s) {
  // No constraint: the spring is a force. The connected anchor starts where the anchor is.
  if (autoConfigureConnectedAnchor) {
    Vector3 p = transform()->TransformPoint(anchor());
    connectedAnchor = s.bodyB ? s.bodyB->transform()->InverseTransformPoint(p) : p;
  }
}

void SpringJoint::ApplyDrives(JointState& s, float) {
  if (BothAtRest(s)) return;
  Vector3 pa = transform()->TransformPoint(anchor());
  Vector3 pb = s.bodyB ? s.bodyB->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
  Vector3 d = pb - pa;
  float len = d.magnitude();
  if (len < 1e-6f) return;
  Vector3 dir = d / len;
  float lo = std::min(minDistance, maxDistance), hi = std::max(minDistance, maxDistance);
  float stretch = len > hi + tolerance ? len - hi : (len < lo - tolerance ? len - lo : 0.0f);
  Vector3 va = s.bodyA->GetPointVelocity(pa);
  Vector3 vb = s.bodyB ? s.bodyB->GetPointVelocity(pb) : Vector3();
  float rel = Vector3::Dot(vb - va, dir);
  float f = spring * stretch + (stretch != 0.0f ? damper * rel : 0.0f);
  if (f == 0.0f) return;
  s.bodyA->AddForceAtPosition(dir * f, pa);
  if (s.bodyB) s.bodyB->AddForceAtPosition(-dir * f, pb);
}

Vector3 ConfigurableJoint::SecondaryAxisLocal() const { return secondaryAxis_; }

void ConfigurableJoint::Build(JointState& s) {
  auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*s.a, *s.b, s.frameA, s.frameB, RO_XYZ);
  auto lin = [&](ConfigurableJointMotion m) -> std::pair<btScalar, btScalar> {
    if (m == ConfigurableJointMotion::Locked) return {0, 0};
    if (m == ConfigurableJointMotion::Limited) return {-linearLimit.limit, linearLimit.limit};
    return {1, -1};  // lower above upper: free
  };
  auto [lx0, lx1] = lin(xMotion);
  auto [ly0, ly1] = lin(yMotion);
  auto [lz0, lz1] = lin(zMotion);
  c->setLinearLowerLimit(btVector3(lx0, ly0, lz0));
  c->setLinearUpperLimit(btVector3(lx1, ly1, lz1));
  auto ang = [&](ConfigurableJointMotion m, float lo, float hi) -> std::pair<btScalar, btScalar> {
    if (m == ConfigurableJointMotion::Locked) return {0, 0};
    if (m == ConfigurableJointMotion::Limited) return {std::min(lo, hi) * RAD, std::max(lo, hi) * RAD};
    return {1, -1};
  };
  auto [ax0, ax1] = ang(angularXMotion, lowAngularXLimit.limit, highAngularXLimit.limit);
  auto [ay0, ay1] = ang(angularYMotion, -angularYLimit.limit, angularYLimit.limit);
  auto [az0, az1] = ang(angularZMotion, -angularZLimit.limit, angularZLimit.limit);
  c->setAngularLowerLimit(btVector3(ax0, ay0, az0));
  c->setAngularUpperLimit(btVector3(ax1, ay1, az1));
  s.constraint = std::move(c);
}

void ConfigurableJoint::ApplyDrives(JointState& s, float dt) {
  const JointDrive& d = rotationDriveMode == RotationDriveMode::Slerp ? slerpDrive : angularXDrive;
  if (d.positionSpring <= 0 && d.positionDamper <= 0) return;
  const Quaternion& t = targetRotation;
  const bool sameTarget = t.x == drivenTarget_.x && t.y == drivenTarget_.y && t.z == drivenTarget_.z && t.w == drivenTarget_.w;
  if (sameTarget && BothAtRest(s)) return;
  drivenTarget_ = t;
  // The joint frame on this body should reach the connected frame turned by the inverse target.
  btQuaternion current = s.a->getWorldTransform().getRotation() * s.frameA.getRotation();
  btQuaternion desired = s.b->getWorldTransform().getRotation() * s.frameB.getRotation() *
                         ToBt(Quaternion::Inverse(targetRotation));
  btQuaternion err = desired * current.inverse();
  if (err.w() < 0) err = -err;
  btScalar angle = 2.0f * std::acos(std::clamp<btScalar>(err.w(), -1, 1));
  btVector3 axis(err.x(), err.y(), err.z());
  btVector3 e = axis.length2() > 1e-12f ? axis.normalized() * angle : btVector3(0, 0, 0);
  btVector3 j = ImplicitAngularDrive(s.a, s.bodyB ? s.b : nullptr, e, d.positionSpring, d.positionDamper,
                                     d.maximumForce, dt);
  ApplyAngularImpulse(s.a, j);
  if (s.bodyB) ApplyAngularImpulse(s.b, -j);
}

}  // namespace fp
