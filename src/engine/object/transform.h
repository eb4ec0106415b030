#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;

  // The local pose (a template document also gives it under "transform", in Euler angles).
  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "localPosition", localPosition_, [this](const Vector3& p) { SetLocalPosition(p); });
    ReflectProperty(v, "localRotation", localRotation_, [this](const Quaternion& q) { SetLocalRotation(q); });
    ReflectProperty(v, "localScale", localScale_, [this](const Vector3& s) { SetLocalScale(s); });
  }

  Vector3 position() const { return localToWorldMatrix().GetPosition(); }
  void SetPosition(const Vector3& p);
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  // A stale pose is brought up to date as a whole: the world rotation comes with the matrix, which
  // a reader of the rotation (the physics sync, a turn of a bone) nearly always asks for next.
  Quaternion rotation() const {
    if (dirty_) UpdateMatrix();
    return rotation_;
  }
  void SetRotation(const Quaternion& q);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }
  void SetUp(const Vector3& u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }
  void SetRight(const Vector3& r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }

  const Matrix4x4& localToWorldMatrix() const {
    if (dirty_) UpdateMatrix();
    return localToWorld_;
  }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& t, Space space = Space::Self);
  void Rotate(const Vector3& eulers, Space space = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Sets the parent; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or a path of names "a/b/c" below this transform.
  Transform* Find(std::string_view path) const;
  // The first descendant with this name, depth first.
  Transform* FindDeep(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  // Set whenever the pose changes; the game clears it when it has reacted, after reading the pose.
  // (A transform whose pose is stale always has it set: a change below an already stale one does
  // not visit it again.)
  bool hasChanged = true;

  // Changes whenever the world pose may have changed since it was last read, so that a reader that
  // keeps what it made of the pose (the physics sync) can tell that nothing moved without reading.
  uint32_t poseVersion() const { return poseVersion_; }
  // The address of the line a mark touches (where a walk down a moved hierarchy waits on memory),
  // for a caller that keeps it to ask for the line ahead: asking is harmless even once the
  // transform is gone, as nothing is read through the address.
  const void* markLine() const { return &hasChanged; }
  // Asks the memory for the lines a read of the world pose touches (for a pass over many
  // transforms that reads their poses soon): from hasChanged to the end of the local matrix.
  void PrefetchPose() const { detail::PrefetchRange(&hasChanged, &local_ + 1); }
  // Changes whenever a transform joins or leaves the hierarchy below this one, at any depth, or
  // NoteSubtreeChanged is called on this one or one below: a reader that keeps what it found in
  // the subtree (an animator's renderers) can tell whether it must look again.
  uint16_t subtreeVersion() const { return subtreeVersion_; }
  // Changes the subtree version of this transform and of every one above it.
  void NoteSubtreeChanged();

 protected:
  // Called when this transform or a parent moved (subclasses keep derived state).
  virtual void OnPoseChanged() {}
  // Called by SetParent once the new parent is set, before the subtree is marked moved.
  virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }

 private:
  friend class GameObject;
  // Marks this transform's world pose stale and, unless it already was, everything below it.
  // (Inline: most marks find the pose stale already, a bone set channel after channel.)
  void MarkDirty() {
    hasChanged = true;
    if (poseHook_ != HOOK_NONE && HasPoseHook()) OnPoseChanged();
    if (!dirty_) MarkFreshDirty();
  }
  // The part of a mark that finds the pose fresh: it goes stale, and so does everything below.
  void MarkFreshDirty();
  void UpdateMatrix() const;
  // The world rotation from the parent's (brought up to date when stale) and the local one.
  Quaternion ChainRotation() const;
  // After the parent was unhooked without a pose change (a subtree being destroyed), the world
  // rotations below are read from here up, as they are from the local ones.
  void RebaseRotations();
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);
  // Called on every transform of a subtree being destroyed once its links are cut.
  void ForgetChildren();
  // Whether a subclass hears of pose changes (OnPoseChanged), found from the type on first use.
  bool HasPoseHook();
  // The children whose world pose was brought up to date since this transform was last marked:
  // only they can still be fresh, so a mark visits them and skips the rest (already stale).
  void NoteFreshChild(const Transform* child) const;
  void DropFreshChild(Transform* child);

  // The fields are laid out by what touches them, hot first: the flags, counters and links a mark
  // and a pose read touch, with the world rotation, share the line after the component's own
  // fields (hasChanged, declared above, opens it); the world matrix fills the next line; the local
  // pose and its matrix the two after; the child list, which only hooked marks and searches walk,
  // comes last. (Objects of this size start on a cache line; transform.cpp checks the layout.)
  // Invariants: when a transform's world pose is stale (dirty_), so is everything below it; every
  // child whose pose is fresh is in its parent's fresh list.
  mutable bool dirty_ = true;
  // Whether OnPoseChanged is overridden, found from the type on the first change, so that a plain
  // transform is not called for it.
  enum PoseHook : uint8_t { HOOK_UNKNOWN, HOOK_NONE, HOOK_CALLED };
  PoseHook poseHook_ = HOOK_UNKNOWN;
  // Listed among the parent's fresh children (firstFresh_ / nextFresh_).
  mutable bool inFreshList_ = false;
  // local_ no longer holds the local pose's matrix (a child's, kept for when only a parent moves).
  mutable bool localStale_ = true;
  // In the line's padding; it wraps, so a reader compares for equality and looks again at least
  // once in every 65536 changes (an animator does at every update).
  uint16_t subtreeVersion_ = 0;
  uint32_t poseVersion_ = 0;
  // Children whose class hears of pose changes: then a mark visits every child, fresh or stale.
  uint32_t hookedChildren_ = 0;
  Transform* parent_ = nullptr;
  mutable const Transform* firstFresh_ = nullptr;
  mutable const Transform* nextFresh_ = nullptr;
  mutable Quaternion rotation_;  // world rotation while !dirty_, made with the matrix
  mutable Matrix4x4 localToWorld_;
  Quaternion localRotation_;
  Vector3 localPosition_;
  Vector3 localScale_ = Vector3::one();
  mutable Matrix4x4 local_;
  std::vector<Transform*> children_;
  friend struct TransformLayout;
};

// The local setters are inline, with the mark: an animated skeleton is set channel after channel,
// bone after bone, every frame.
inline void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  localStale_ = true;
  MarkDirty();
}

inline void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Quaternion::Normalize(q);
  localStale_ = true;
  MarkDirty();
}

inline void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  localStale_ = true;
  MarkDirty();
}

}  // namespace fp

#include "engine/object/object_inline.h"
