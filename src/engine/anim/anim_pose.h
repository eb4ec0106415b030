#pragma once
// Internal to the animation library: a pose as channel values keyed by (path, property). A layer
// accumulates its weighted clips into a pose; layers then override each other by weight, and the
// result is written onto the transforms once per update. The entries sit in a flat list in the
// order they were first added, found through an open-addressed table of their key hashes; Clear
// keeps the storage, so a pose reused every frame allocates nothing once warm.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/math/vector3.h"

namespace fp {

class Transform;

namespace anim_detail {

struct PoseEntry {
  // The strings of the clip binding that added the channel: the clips outlive every use of a pose.
  const std::string* path = nullptr;
  const std::string* property = nullptr;
  AnimationChannel channel = AnimationChannel::Float;
  // Invariant: for rotation channels value is an angle in degrees accumulated as
  // first contributor + weighted shortest deltas, so blends never spin the long way round.
  float value = 0.0f;
  float weight = 0.0f;  // sum of the weights accumulated so far
  uint32_t hash = 0;    // of the (path, property) key
};

class Pose {
 public:
  // Adds the clip's curves at clip time `time` with `weight`.
  void Accumulate(const AnimationClip& clip, float time, float weight, bool skipRootPosition);
  // Channels with a total weight below 1 take the rest from the transforms' current values.
  void Complete(Transform* root);
  // Blends every channel of `over` onto this pose by weight (this pose must be complete).
  void Override(const Pose& over, float weight, Transform* root);
  void Clear();
  bool empty() const { return entries_.empty(); }
  // Writes transform channels under root and passes Float channels to the sink.
  void Apply(Transform* root, const AnimationFloatSink& floats) const;
  const std::vector<PoseEntry>& entries() const { return entries_; }
  // Calls f with each transform the last Apply wrote, in the order it wrote them.
  template <class F>
  void ForEachWritten(F&& f) const {
    for (const Pending& pd : groups_)
      if (pd.t) f(pd.t);
  }

 private:
  // The entry of (path, property), added with `inserted` set when the pose has none yet.
  PoseEntry& Entry(const std::string& path, const std::string& property, uint32_t hash, bool& inserted);

  std::vector<PoseEntry> entries_;
  std::vector<int> table_;  // entry indices by hash, -1 for a free place; a power of two in size
  // Apply's grouping of the channels by transform path, kept for its storage.
  struct Pending {
    const std::string* path = nullptr;
    uint32_t hash = 0;
    Transform* t = nullptr;
    bool pos = false, rot = false, scale = false;
    Vector3 p, r, s;
  };
  mutable std::vector<Pending> groups_;
  mutable std::vector<int> groupTable_;
};

float ReadChannel(Transform* t, AnimationChannel channel);
Transform* FindPath(Transform* root, const std::string& path);
bool IsRotation(AnimationChannel c);

}  // namespace anim_detail
}  // namespace fp
