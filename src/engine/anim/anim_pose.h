#pragma once
// Internal to the animation library: a pose as channel values keyed by (path, property). A layer
// accumulates its weighted clips into a pose; layers then override each other by weight, and the
// result is written onto the transforms once per update.
#include <string>
#include <unordered_map>

#include "engine/anim/animation_clip.h"

namespace fp {

class Transform;

namespace anim_detail {

struct PoseEntry {
  std::string path;
  std::string property;
  AnimationChannel channel = AnimationChannel::Float;
  // Invariant: for rotation channels value is an angle in degrees accumulated as
  // first contributor + weighted shortest deltas, so blends never spin the long way round.
  float value = 0.0f;
  float weight = 0.0f;  // sum of the weights accumulated so far
};

class Pose {
 public:
  // Adds the clip's curves at clip time `time` with `weight`.
  void Accumulate(const AnimationClip& clip, float time, float weight, bool skipRootPosition);
  // Channels with a total weight below 1 take the rest from the transforms' current values.
  void Complete(Transform* root);
  // Blends every channel of `over` onto this pose by weight (this pose must be complete).
  void Override(const Pose& over, float weight, Transform* root);
  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  // Writes transform channels under root and passes Float channels to the sink.
  void Apply(Transform* root, const AnimationFloatSink& floats) const;
  const std::unordered_map<std::string, PoseEntry>& entries() const { return entries_; }

 private:
  std::unordered_map<std::string, PoseEntry> entries_;
};

float ReadChannel(Transform* t, AnimationChannel channel);
Transform* FindPath(Transform* root, const std::string& path);
bool IsRotation(AnimationChannel c);

}  // namespace anim_detail
}  // namespace fp
