// Joints: Bullet constraints for the locked and limited axes, and our own implicit springs and
// drives: applied as impulses before each step (stable at the game's stiff ragdoll settings), or,
// for a configurable joint's drive when asked, solved as a soft constraint inside the solver.
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"

namespace fp {

using namespace physics_detail;

namespace physics_detail {
namespace {
// The pair filter keeps the parts a joint holds apart from ever becoming a broadphase pair, but
// the broadphase asks it only when two boxes first overlap: once a joint that keeps two bodies
// from colliding comes, their pair goes, and once it goes, the pair comes back while their boxes
// in the broadphase's tree overlap (as the broadphase itself keeps pairs).
void RefilterPair(btRigidBody& a, btRigidBody& b) {
  WorldImpl& w = World();
  auto* p0 = static_cast<btDbvtProxy*>(a.getBroadphaseHandle());
  auto* p1 = static_cast<btDbvtProxy*>(b.getBroadphaseHandle());
  if (!p0 || !p1 || p0 == p1) return;
  btOverlappingPairCache* cache = w.world->getPairCache();
  if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) {
    cache->removeOverlappingPair(p0, p1, w.dispatcher.get());
  } else if (p0->leaf && p1->leaf && Intersect(p0->leaf->volume, p1->leaf->volume)) {
    cache->addOverlappingPair(p0, p1);  // which asks the pair filter again
  }
}

// Takes the joint's constraints (the joint itself and its drive) out of the world.
void RemoveConstraints(JointState& s) {
  WorldImpl& w = World();
  if (s.constraint) {
    w.world->removeConstraint(s.constraint.get());
    RefilterPair(s.constraint->getRigidBodyA(), s.constraint->getRigidBodyB());
  }
  if (s.drive) w.world->removeConstraint(s.drive.get());
  s.constraint.reset();
  s.drive.reset();
}
// A joint that goes away (switched off, destroyed or broken) lets its bodies move: sleeping ones
// wake, or they would hang where the joint held them. So does a joint that comes or changes: it
// pulls them to where it holds them now.
void WakeJointBodies(const JointState& s) {
  if (!s.constraint) return;  // without it the bodies may be gone
  for (btRigidBody* b : {s.a, s.b})
    if (b && b->getInvMass() > 0 && b->getActivationState() == ISLAND_SLEEPING) b->activate(true);
}
}  // namespace

namespace {
void ListJoint(WorldImpl& w, Joint* j) {
  const JointState& s = j->state();
  for (const btRigidBody* b : {s.a, s.b})
    if (b) w.jointsOfBody[b].push_back(j);
}
void UnlistJoint(WorldImpl& w, Joint* j) {
  const JointState& s = j->state();
  for (const btRigidBody* b : {s.a, s.b}) {
    auto it = b ? w.jointsOfBody.find(b) : w.jointsOfBody.end();
    if (it == w.jointsOfBody.end()) continue;
    std::vector<Joint*>& list = it->second;
    if (auto at = std::find(list.begin(), list.end(), j); at != list.end()) list.erase(at);
    if (list.empty()) w.jointsOfBody.erase(it);
  }
}
}  // namespace

void WorldImpl::AddJoint(Joint* j) {
  if (!joints.insert(j).second) return;
  jointOrderStale = true;
  ListJoint(*this, j);
}

void WorldImpl::RemoveJoint(Joint* j) {
  if (!joints.erase(j)) return;
  jointOrderStale = true;
  UnlistJoint(*this, j);
}

void WorldImpl::SetJointBodies(Joint* j, btRigidBody* a, btRigidBody* b) {
  const bool listed = joints.count(j) != 0;
  if (listed) UnlistJoint(*this, j);
  j->state().a = a;
  j->state().b = b;
  if (listed) ListJoint(*this, j);
}

// The body's joints in the order of the joint set (which a walk over it would meet them in).
void DropJointsOf(btRigidBody* body) {
  WorldImpl& w = World();
  auto it = w.jointsOfBody.find(body);
  if (it == w.jointsOfBody.end()) return;
  std::vector<Joint*> found = it->second;
  std::sort(found.begin(), found.end(), std::less<Joint*>());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (Joint* j : found) {
    JointState& s = j->state();
    RemoveConstraints(s);
    s.built = false;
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

// Wakes a sleeping body; an awake one keeps its sleep clock (waking it again would restart it).
void ApplyAngularImpulse(btRigidBody* b, const btVector3& j) {
  if (b && b->getInvMass() > 0) {
    b->applyTorqueImpulse(j);
    if (!b->isActive()) b->activate(true);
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

// The turn (axis times radians, world) that takes the joint frame on body a to the frame on body
// b turned by the inverse target.
btVector3 DriveError(const btRigidBody& a, const btQuaternion& frameA, const btRigidBody& b, const btQuaternion& frameB,
                     const btQuaternion& inverseTarget) {
  btQuaternion current = a.getWorldTransform().getRotation() * frameA;
  btQuaternion desired = b.getWorldTransform().getRotation() * frameB * inverseTarget;
  btQuaternion err = desired * current.inverse();
  if (err.w() < 0) err = -err;
  const btScalar angle = 2.0f * std::acos(std::clamp<btScalar>(err.w(), -1, 1));
  const btVector3 axis(err.x(), err.y(), err.z());
  return axis.length2() > 1e-12f ? axis.normalized() * angle : btVector3(0, 0, 0);
}

// A damped angular spring solved by the constraint solver in its iterations, together with the
// contacts and the joint's limits, as a soft constraint: with ERP = dt k / (dt k + c) and
// CFM = 1 / (dt (dt k + c)) it gives the implicit-Euler step of the spring k and damper c, but
// balanced against whatever else holds the bodies, so a driven body resting on the ground settles
// with zero velocity instead of being pushed again before every step. The joint frame on body a is
// pulled towards the frame on body b turned by the inverse target. Each solver iteration makes one
// exact block update of the three angular impulses (Bullet's row solver would diverge with the
// large CFM of a soft drive on heavy bodies, so the drive adds no rows of its own).
// A joint without rows: what it does, it does in its own solve, which Bullet's sequential impulse
// solver calls for every joint in each of its iterations.
class RowlessJoint : public btTypedConstraint {
 public:
  using btTypedConstraint::btTypedConstraint;
  void getInfo1(btConstraintInfo1* info) override {
    info->m_numConstraintRows = 0;
    info->nub = 0;
  }
  void getInfo2(btConstraintInfo2*) override {}
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }
};

class AngularDriveConstraint : public RowlessJoint {
 public:
  AngularDriveConstraint(btRigidBody& a, btRigidBody& b, const btQuaternion& frameA, const btQuaternion& frameB)
      : RowlessJoint(D6_SPRING_2_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB) {}

  // The drive and its target for the coming step. The error and the effective inertia are worked
  // out when the solver first reaches the drive in that step (the poses have not moved yet), so a
  // drive between bodies asleep costs nothing.
  void Set(const JointDrive& d, const btQuaternion& inverseTarget, btScalar dt) {
    drive_ = d;
    inverseTarget_ = inverseTarget;
    dt_ = dt;
    pending_ = true;
  }

  void solveConstraintObsolete(btSolverBody& a, btSolverBody& b, btScalar) override {
    if (pending_) Prepare();
    if (!on_) return;
    btVector3 wa(0, 0, 0), wb(0, 0, 0);
    a.getAngularVelocity(wa);
    b.getAngularVelocity(wb);
    btVector3 delta = inverseK_ * (bias_ - (wa - wb) - accumulated_ * cfm_);
    btVector3 total = accumulated_ + delta;
    const btScalar l2 = total.length2();
    if (l2 > cap_ * cap_) total *= cap_ / std::sqrt(l2);
    delta = total - accumulated_;
    accumulated_ = total;
    // The solver bodies scale by their own angular factor: give them the plain inertia response.
    a.internalApplyImpulse(btVector3(0, 0, 0), m_rbA.getInvInertiaTensorWorld() * delta, 1);
    b.internalApplyImpulse(btVector3(0, 0, 0), m_rbB.getInvInertiaTensorWorld() * -delta, 1);
  }

 private:
  void Prepare() {
    pending_ = false;
    accumulated_.setZero();
    const btScalar dt = dt_;
    const btScalar spring = std::max(drive_.positionSpring, 0.0f), damper = std::max(drive_.positionDamper, 0.0f);
    const btScalar soft = dt * spring + damper;
    on_ = soft > 0 && dt > 0;
    if (!on_) return;
    bias_ = DriveError(m_rbA, frameA_, m_rbB, frameB_, inverseTarget_) * (spring / soft);
    cfm_ = 1.0f / (dt * soft);
    cap_ = drive_.maximumForce * dt;
    btMatrix3x3 k = AngularResponse(m_rbA) + AngularResponse(m_rbB);
    for (int i = 0; i < 3; ++i) k[i][i] += cfm_;
    on_ = std::fabs(k.determinant()) > 1e-12f;
    if (on_) inverseK_ = k.inverse();
  }

  // The change of angular velocity per unit angular impulse, with the body's angular factor.
  static btMatrix3x3 AngularResponse(const btRigidBody& body) {
    const btVector3& f = body.getAngularFactor();
    const btMatrix3x3& inv = body.getInvInertiaTensorWorld();
    return btMatrix3x3(inv[0] * f.x(), inv[1] * f.y(), inv[2] * f.z());
  }

  btQuaternion frameA_, frameB_;
  JointDrive drive_;
  btQuaternion inverseTarget_ = btQuaternion::getIdentity();
  btScalar dt_ = 0;
  bool pending_ = false;
  bool on_ = false;
  btVector3 bias_{0, 0, 0}, accumulated_{0, 0, 0};
  btScalar cfm_ = 0, cap_ = 0;
  btMatrix3x3 inverseK_;
};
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
  if (state_->active || state_->constraint || state_->drive) OnDisable();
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
  WakeJointBodies(*state_);
  RemoveConstraints(*state_);
  state_->built = false;
  World().RemoveJoint(this);
}

void Joint::OnDestroy() {
  if (state_->active || state_->constraint || state_->drive) OnDisable();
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
    RemoveConstraints(s);
    s.built = false;
    return;
  }
  if (!s.built || s.a != a || s.b != b) {
    RemoveConstraints(s);
    World().SetJointBodies(this, a, b);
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
      if (!enableCollision) RefilterPair(*a, *b);
    }
    s.built = true;
    if (s.dirty) WakeJointBodies(s);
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
    WakeJointBodies(s);
    RemoveConstraints(s);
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
  const bool on = d.positionSpring > 0 || d.positionDamper > 0;
  if (s.drive && (!on || !driveInSolver)) {
    World().world->removeConstraint(s.drive.get());
    s.drive.reset();
  }
  if (!on) return;
  const Quaternion& t = targetRotation;
  const bool sameTarget = t.x == drivenTarget_.x && t.y == drivenTarget_.y && t.z == drivenTarget_.z && t.w == drivenTarget_.w;
  // An unchanged target between two bodies at rest has nothing to drive.
  if (!driveInSolver && sameTarget && BothAtRest(s)) return;
  const btQuaternion inverseTarget = ToBt(Quaternion::Inverse(targetRotation));
  if (driveInSolver) {
    if (!s.drive) {
      s.drive = std::make_unique<AngularDriveConstraint>(*s.a, *s.b, s.frameA.getRotation(), s.frameB.getRotation());
      // The joint itself already keeps its two bodies from colliding when it should.
      World().world->addConstraint(s.drive.get(), false);
    }
    static_cast<AngularDriveConstraint*>(s.drive.get())->Set(d, inverseTarget, dt);
    // The solver leaves bodies at rest alone; a new target wakes them.
    if (sameTarget) return;
    drivenTarget_ = t;
    for (btRigidBody* b : {s.a, s.b})
      if (b->getInvMass() > 0) b->activate(true);
    return;
  }
  drivenTarget_ = t;
  btVector3 e = DriveError(*s.a, s.frameA.getRotation(), *s.b, s.frameB.getRotation(), inverseTarget);
  btVector3 j = ImplicitAngularDrive(s.a, s.bodyB ? s.b : nullptr, e, d.positionSpring, d.positionDamper,
                                     d.maximumForce, dt);
  ApplyAngularImpulse(s.a, j);
  if (s.bodyB) ApplyAngularImpulse(s.b, -j);
}

}  // namespace fp
