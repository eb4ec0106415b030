/*
 * Stores a clip's curves and events, and blends sampled curves into poses that are written onto
 * transforms. A Pose holds one entry per path and property: Accumulate adds clips by weight,
 * Complete brings the entries to weight 1, Override lays another completed pose on top, and Apply
 * writes the result. Entries point at the path and property strings inside the clips' bindings, so
 * the clips must outlive the pose and keep their curves unchanged while it is in use. Lookups go
 * through an open-addressed hash table that is kept between uses.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_pose.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

AnimationChannel ParseAnimationChannel(std::string_view p) {
  struct Row {
    std::string_view a, b;
    AnimationChannel base;
  };
  static const Row rows[] = {{"localPosition.", "position.", AnimationChannel::PositionX},
                             {"localEulerAngles.", "rotation.", AnimationChannel::RotationX},
                             {"localScale.", "scale.", AnimationChannel::ScaleX}};
  for (const Row& r : rows) {
    std::string_view rest;
    if (p.substr(0, r.a.size()) == r.a) rest = p.substr(r.a.size());
    else if (p.substr(0, r.b.size()) == r.b) rest = p.substr(r.b.size());
    else continue;
    // Exactly one axis letter must follow the prefix, so "position.xy" or "position.w" ends up as
    // a Float property.
    if (rest.size() != 1) break;
    int axis = rest[0] == 'x' ? 0 : rest[0] == 'y' ? 1 : rest[0] == 'z' ? 2 : -1;
    if (axis < 0) break;
    // Relies on the enum listing x, y and z of a kind in a row: "localScale.y" is ScaleX + 1.
    return static_cast<AnimationChannel>(static_cast<int>(r.base) + axis);
  }
  return AnimationChannel::Float;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
  // Read before the curve is moved away. The length never shrinks here, so a curve ending at 0.4
  // leaves the initial length of 1.
  if (curve.length() > 0) length = std::max(length, curve[curve.length() - 1].time);
  for (auto& b : curves_)
    if (b.path == path && b.property == property) {
      // The channel can stay, since it follows from the property, which is the same.
      b.curve = std::move(curve);
      return;
    }
  AnimationCurveBinding b;
  b.channel = ParseAnimationChannel(property);
  b.path = std::move(path);
  b.property = std::move(property);
  b.curve = std::move(curve);
  curves_.push_back(std::move(b));
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // Goes behind events of equal time, so those keep the order in which they were added.
  auto it = events_.begin();
  while (it != events_.end() && it->time <= e.time) ++it;
  events_.insert(it, std::move(e));
}

bool AnimationClip::hasRootCurves() const {
  for (auto& b : curves_)
    if (b.path.empty() && b.channel <= AnimationChannel::PositionZ) return true;
  return false;
}

float AnimationClip::WrapTime(double t) const {
  if (length <= 0.0f) return 0.0f;
  switch (wrapMode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of t: with length 1, t = -0.25 gives -0.25, which is lifted to 0.75.
      double r = std::fmod(t, static_cast<double>(length));
      if (r < 0) r += length;
      return static_cast<float>(r);
    }
    case WrapMode::PingPong: return Mathf::PingPong(static_cast<float>(t), length);
    default: return static_cast<float>(std::clamp(t, 0.0, static_cast<double>(length)));
  }
}

void AnimationClip::SampleAnimation(GameObject* root, float time, const AnimationFloatSink& floats) const {
  if (!root) return;
  anim_detail::Pose pose;
  // The time is used as given, without WrapTime. A single clip at weight 1 needs no Complete.
  pose.Accumulate(*this, time, 1.0f, false);
  pose.Apply(root->transform(), floats);
}

namespace anim_detail {

bool IsRotation(AnimationChannel c) {
  return c == AnimationChannel::RotationX || c == AnimationChannel::RotationY || c == AnimationChannel::RotationZ;
}

Transform* FindPath(Transform* root, const std::string& path) {
  if (!root) return nullptr;
  if (path.empty()) return root;
  return root->Find(path);
}

float ReadChannel(Transform* t, AnimationChannel c) {
  if (!t) return 0.0f;
  int i = static_cast<int>(c);
  // The channels number 0 to 2 for position, 3 to 5 for rotation and 6 to 8 for scale, so
  // RotationY, 4, reads component 1 of the angles.
  if (c <= AnimationChannel::PositionZ) return t->localPosition()[i];
  if (c <= AnimationChannel::RotationZ) return t->localEulerAngles()[i - 3];
  if (c <= AnimationChannel::ScaleZ) return t->localScale()[i - 6];
  return 0.0f;
}

namespace {

constexpr uint32_t FNV_BASIS = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

uint32_t Fnv(uint32_t h, const std::string& s) {
  for (unsigned char c : s) {
    h ^= c;
    h *= FNV_PRIME;
  }
  return h;
}

uint32_t KeyHash(const std::string& path, const std::string& property) {
  uint32_t h = Fnv(FNV_BASIS, path);
  // The separator keeps pairs such as "ab" + "c" and "a" + "bc" from hashing alike.
  h ^= static_cast<unsigned char>('\n');
  h *= FNV_PRIME;
  return Fnv(h, property);
}

// The place of the item `equal` accepts in an open-addressed table of indices into items (each
// with its hash), or the free place where it goes. The table grows to keep it at most half full
// counting the item about to be added.
template <class Item, class Equal>
int& Place(std::vector<int>& table, const std::vector<Item>& items, uint32_t hash, Equal&& equal) {
  // With 8 items the test asks for 18 places, so a table of 16 grows to 32 and the items are
  // entered again. Growing invalidates references returned earlier.
  if (table.size() < 2 * (items.size() + 1)) {
    size_t size = 16;
    while (size < 2 * (items.size() + 1)) size *= 2;
    table.assign(size, -1);
    for (size_t i = 0; i < items.size(); ++i) {
      // Folds high bits into the low ones, because the mask keeps just the low bits. The search
      // below must start from the same place.
      size_t at = (items[i].hash ^ (items[i].hash >> 15)) & (size - 1);
      while (table[at] >= 0) at = (at + 1) & (size - 1);
      table[at] = static_cast<int>(i);
    }
  }
  const size_t mask = table.size() - 1;
  // Ends for certain, since at least half of the table is free.
  for (size_t at = (hash ^ (hash >> 15)) & mask;; at = (at + 1) & mask) {
    int& e = table[at];
    if (e < 0) return e;
    const Item& item = items[static_cast<size_t>(e)];
    if (item.hash == hash && equal(item)) return e;
  }
}

}  // namespace

void Pose::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  std::fill(table_.begin(), table_.end(), -1);
}

// A new entry comes back blank. The caller must set its path, property and hash before the next
// lookup, which reads them.
PoseEntry& Pose::Entry(const std::string& path, const std::string& property, uint32_t hash, bool& inserted) {
  int& at = Place(table_, entries_, hash,
                  [&](const PoseEntry& e) { return *e.path == path && *e.property == property; });
  inserted = at < 0;
  if (inserted) {
    at = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  return entries_[static_cast<size_t>(at)];
}

void Pose::Accumulate(const AnimationClip& clip, float time, float weight, bool skipRootPosition) {
  if (weight <= 0.0f) return;
  for (const auto& b : clip.curves()) {
    // With root motion the object's own position and yaw are left out, as the Animator applies
    // them as movement. Its pitch and roll are still posed.
    if (skipRootPosition && b.path.empty() && (b.channel <= AnimationChannel::PositionZ || b.channel == AnimationChannel::RotationY))
      continue;
    float v = b.curve.Evaluate(time);
    const uint32_t hash = KeyHash(b.path, b.property);
    bool inserted = false;
    PoseEntry& e = Entry(b.path, b.property, hash, inserted);
    if (inserted) {
      e.path = &b.path;
      e.property = &b.property;
      e.hash = hash;
      e.channel = b.channel;
      // Angles are stored as they are and other values as weighted sums, so the two kinds are
      // folded in and completed differently.
      e.value = v * (IsRotation(b.channel) ? 1.0f : weight);
      e.weight = weight;
      continue;
    }
    if (IsRotation(e.channel)) {
      // value holds an angle of total weight e.weight; fold in v by its share.
      float share = weight / (e.weight + weight);
      // 350 degrees and 10 degrees at weight 0.5 each give a share of 0.5 and 350 + 20 * 0.5 =
      // 360, where a plain average would point the opposite way at 180.
      e.value += Mathf::DeltaAngle(e.value, v) * share;
    } else {
      e.value += v * weight;
    }
    e.weight += weight;
  }
}

void Pose::Complete(Transform* root) {
  for (PoseEntry& e : entries_) {
    if (IsRotation(e.channel)) {
      if (e.weight < 1.0f && e.channel != AnimationChannel::Float) {
        float current = ReadChannel(FindPath(root, *e.path), e.channel);
        e.value = current + Mathf::DeltaAngle(current, e.value) * e.weight;
      }
    } else if (e.weight < 1.0f) {
      // The current value takes up the missing weight: a curve value of 2 at weight 0.5 is stored
      // as 1, and a transform now at 4 adds 4 * 0.5, giving 3.
      float rest = e.channel == AnimationChannel::Float ? 0.0f : ReadChannel(FindPath(root, *e.path), e.channel);
      e.value += rest * (1.0f - e.weight);
    } else if (e.weight > 1.0f) {
      e.value /= e.weight;
    }
    e.weight = 1.0f;
  }
}

void Pose::Override(const Pose& over, float weight, Transform* root) {
  if (weight <= 0.0f) return;
  weight = std::min(weight, 1.0f);
  for (const PoseEntry& o : over.entries_) {
    bool inserted = false;
    PoseEntry& e = Entry(*o.path, *o.property, o.hash, inserted);
    if (inserted) {
      e = o;
      // A channel the lower layers do not animate blends from the transform's current value, so a
      // weight of 0.5 goes halfway from there.
      e.value = o.channel == AnimationChannel::Float ? 0.0f : ReadChannel(FindPath(root, *o.path), o.channel);
    }
    if (IsRotation(e.channel)) e.value += Mathf::DeltaAngle(e.value, o.value) * weight;
    else e.value += (o.value - e.value) * weight;
    e.weight = 1.0f;
  }
}

void Pose::Apply(Transform* root, const AnimationFloatSink& floats) const {
  // Group the channels of one transform so each transform is written once per channel kind. All
  // reads come before the first write, and each transform is written once, so the order of the
  // groups changes nothing.
  groups_.clear();
  // The groups are scratch storage inside the pose, so a sink must not apply this same pose again
  // while it is being called.
  std::fill(groupTable_.begin(), groupTable_.end(), -1);
  for (const PoseEntry& e : entries_) {
    if (e.channel == AnimationChannel::Float) {
      if (floats) floats(*e.path, *e.property, e.value);
      continue;
    }
    const uint32_t hash = Fnv(FNV_BASIS, *e.path);
    int& at = Place(groupTable_, groups_, hash, [&](const Pending& g) { return *g.path == *e.path; });
    if (at < 0) {
      at = static_cast<int>(groups_.size());
      Pending& fresh = groups_.emplace_back();
      fresh.path = e.path;
      fresh.hash = hash;
      // A path that is not found keeps its group with a null transform, so it is searched for once
      // per Apply and its channels are skipped.
      fresh.t = FindPath(root, *e.path);
      if (fresh.t) {
        fresh.p = fresh.t->localPosition();
        fresh.s = fresh.t->localScale();
      }
    }
    Pending& pd = groups_[static_cast<size_t>(at)];
    if (!pd.t) continue;
    int i = static_cast<int>(e.channel);
    if (e.channel <= AnimationChannel::PositionZ) {
      pd.p[i] = e.value;
      pd.pos = true;
    } else if (e.channel <= AnimationChannel::RotationZ) {
      // The angles not animated keep the current ones, found only for a transform that turns.
      if (!pd.rot) pd.r = pd.t->localEulerAngles();
      pd.r[i - 3] = e.value;
      pd.rot = true;
    } else {
      pd.s[i - 6] = e.value;
      pd.scale = true;
    }
  }
  for (const Pending& pd : groups_) {
    if (!pd.t) continue;
    if (pd.pos) pd.t->SetLocalPosition(pd.p);
    if (pd.rot) pd.t->SetLocalEulerAngles(pd.r);
    if (pd.scale) pd.t->SetLocalScale(pd.s);
  }
}

}  // namespace anim_detail
}  // namespace fp
