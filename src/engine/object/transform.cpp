#include "engine/object/transform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/runtime/log.h"
#include "engine/scene/scene.h"

namespace fp {

Transform::Transform(const Transform& other)
    : Component(other),
      hasChanged(true),
      localRotation_(other.localRotation_),
      localPosition_(other.localPosition_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// The layout the header describes: what a mark and a pose read touch shares one line with the
// world rotation, the world matrix has a line of its own, the local pose and its matrix the two
// after, and the whole stays within six lines.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t Line(size_t offset) { return offset / 64; }
struct TransformLayout {
  static_assert(sizeof(Transform) <= 6 * 64);
  static_assert(Line(offsetof(Transform, hasChanged)) == Line(offsetof(Transform, rotation_) + sizeof(Quaternion) - 1));
  static_assert(Line(offsetof(Transform, hasChanged)) == Line(offsetof(Transform, nextFresh_)));
  static_assert(offsetof(Transform, localToWorld_) % 64 == 0);
  static_assert(Line(offsetof(Transform, localRotation_)) == Line(offsetof(Transform, localToWorld_)) + 1);
  static_assert(Line(offsetof(Transform, local_) + sizeof(Matrix4x4) - 1) == Line(offsetof(Transform, localRotation_)) + 1);
};
#pragma GCC diagnostic pop

bool Transform::HasPoseHook() {
  if (poseHook_ == HOOK_UNKNOWN) poseHook_ = typeid(*this) == typeid(Transform) ? HOOK_NONE : HOOK_CALLED;
  return poseHook_ == HOOK_CALLED;
}

void Transform::MarkFreshDirty() {
  dirty_ = true;
  ++poseVersion_;
  if (hookedChildren_) {
    // Every child hears of the change, stale or not, in order.
    while (firstFresh_) DropFreshChild(const_cast<Transform*>(firstFresh_));
    // The walk waits on memory, not on work: ask for every child's line before visiting the
    // first, so that the siblings' lines arrive while the first child's subtree is walked.
    for (Transform* c : children_) detail::PrefetchLine(&c->dirty_);
    for (Transform* c : children_) c->MarkDirty();
    return;
  }
  // A stale child and everything below it are stale already (and have hasChanged set): only the
  // children read since the last mark need it.
  const Transform* c = firstFresh_;
  firstFresh_ = nullptr;
  while (c) {
    const Transform* next = c->nextFresh_;
    if (next) detail::PrefetchLine(&next->dirty_);
    c->nextFresh_ = nullptr;
    c->inFreshList_ = false;
    const_cast<Transform*>(c)->MarkDirty();
    c = next;
  }
}

void Transform::NoteFreshChild(const Transform* child) const {
  child->nextFresh_ = firstFresh_;
  firstFresh_ = child;
  child->inFreshList_ = true;
}

void Transform::DropFreshChild(Transform* child) {
  if (!child->inFreshList_) return;
  for (const Transform** link = &firstFresh_; *link; link = &(*link)->nextFresh_)
    if (*link == child) {
      *link = child->nextFresh_;
      break;
    }
  child->nextFresh_ = nullptr;
  child->inFreshList_ = false;
}

void Transform::ForgetChildren() {
  children_.clear();
  firstFresh_ = nullptr;
  hookedChildren_ = 0;
  parent_ = nullptr;
  inFreshList_ = false;
  nextFresh_ = nullptr;
}

void Transform::UpdateMatrix() const {
  if (parent_) {
    // A stale parent is brought up to date first: a walk up the chain that waits for each
    // parent's memory in turn, before this transform's own local pose and matrices are read and
    // written. Ask for those lines now, so that they arrive during the walk instead of after it.
    if (parent_->dirty_) detail::PrefetchRange(&localToWorld_, &local_ + 1);
    // A child is brought up to date again whenever a parent moves: its local matrix is kept.
    if (localStale_) {
      local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
      localStale_ = false;
    }
    localToWorld_ = parent_->localToWorldMatrix() * local_;
    rotation_ = parent_->rotation_ * localRotation_;
    if (!inFreshList_) parent_->NoteFreshChild(this);
  } else {
    // A root is stale only when its own pose changed.
    localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    rotation_ = localRotation_;
  }
  dirty_ = false;
}

Quaternion Transform::ChainRotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::RebaseRotations() {
  ++poseVersion_;
  if (!dirty_) rotation_ = ChainRotation();
  for (Transform* c : children_) c->RebaseRotations();
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetRotation(q);
  SetPosition(p);
}

void Transform::Translate(const Vector3& t, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
  Quaternion r = Quaternion::Euler(eulers);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
  Quaternion r = Quaternion::AngleAxis(angle, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion r = Quaternion::AngleAxis(angle, axis);
  Vector3 offset = position() - point;
  SetPosition(point + r * offset);
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 dir = worldPosition - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child index out of range: " + std::to_string(index));
    return nullptr;
  }
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else if (gameObject() && gameObject()->scene()) {
    for (GameObject* g : gameObject()->scene()->GetRootGameObjects()) roots.push_back(g->transform());
    list = &roots;
  }
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
  } else if (gameObject() && gameObject()->scene()) {
    Scene* s = gameObject()->scene();
    s->RemoveRoot(gameObject());
    s->AddRoot(gameObject(), index);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(t);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : children_) {
    if (c->gameObject()->name() == name) return c;
    if (Transform* d = c->FindDeep(name)) return d;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachChildren() {
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::NoteSubtreeChanged() {
  for (Transform* t = this; t; t = t->parent_) ++t->subtreeVersion_;
}

void Transform::AttachChild(Transform* child, int index) {
  NoteSubtreeChanged();
  if (child->HasPoseHook()) ++hookedChildren_;
  if (index < 0 || index > childCount())
    children_.push_back(child);
  else
    children_.insert(children_.begin() + index, child);
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  NoteSubtreeChanged();
  if (child->HasPoseHook()) --hookedChildren_;
  DropFreshChild(child);
}

static void MoveSubtreeToScene(GameObject* go, Scene* to) {
  Scene* from = go->scene();
  if (from == to) return;
  go->VisitDepthFirst([&](const GameObject* g) {
    auto* m = const_cast<GameObject*>(g);
    if (m->scene()) {
      auto owned = m->scene()->ReleaseObject(m);
      to->AdoptObject(std::move(owned));
    }
    return false;
  });
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("Cannot make '" + gameObject()->name() + "' a child of its own descendant");
    return;
  }
  GameObject* go = gameObject();
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Scene* oldScene = go->scene();
  if (parent_)
    parent_->DetachChild(this);
  else if (oldScene)
    oldScene->RemoveRoot(go);
  parent_ = newParent;
  Scene* target = newParent ? newParent->gameObject()->scene() : oldScene;
  if (target && target != oldScene) MoveSubtreeToScene(go, target);
  if (newParent)
    newParent->AttachChild(this, -1);
  else if (target)
    target->AddRoot(go);
  dirty_ = false;  // force MarkDirty to walk the subtree
  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->InverseTransformPoint(wp);
      localRotation_ = Quaternion::Normalize(Quaternion::Inverse(newParent->rotation()) * wr);
      Vector3 ps = newParent->lossyScale();
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    localStale_ = true;
  }
  OnParentChanged(worldPositionStays);
  MarkDirty();
  go->RefreshActiveState();
}

}  // namespace fp
