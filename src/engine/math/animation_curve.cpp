/*
 * Stores keys in strictly increasing time order and reads values between them by cubic Hermite
 * interpolation. The constructor and the factories pass through SetKeys, and MoveKey re-inserts
 * through AddKey, so sorting and the one-key-per-time rule are enforced in those two places.
 * Evaluate relies on both, since its binary search and its division by the segment length need
 * sorted, distinct times.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace fp {
namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

bool Clamps(WrapMode m) { return m != WrapMode::Loop && m != WrapMode::PingPong; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Stability matters: keys sharing a time stay in input order, so the erase below keeps the one
  // given first.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope; the end value wins.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

// The old key is erased before AddKey runs, so its time is free again and falling back to it
// cannot collide.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Copied first, because key may refer to an element of keys_ that the erase shifts.
  Keyframe moved = key;
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) {
      moved.time = keys_[static_cast<size_t>(index)].time;
      break;
    }
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  float span = last.time - first.time;
  if (std::isnan(time)) return first.value;

  if (time < first.time || time > last.time) {
    WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
    if (Clamps(mode)) return time < first.time ? first.value : last.value;
    float offset = time - first.time;
    time = first.time + (mode == WrapMode::Loop ? Mathf::Repeat(offset, span) : Mathf::PingPong(offset, span));
    // Rounding in the wrap can land just outside the keys, which the segment search must not see.
    time = Mathf::Clamp(time, first.time, last.time);
  }

  // The segment [a, b] with a.time <= time < b.time (the last segment for time == last.time).
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // At last.time the search finds no later key, so step back to make the last key b.
  if (it == keys_.end()) --it;
  if (it == keys_.begin()) ++it;
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;

  // A key's own time reads the key's value, also at the end of a stepped segment.
  if (time == b.time) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the segment. Keys (0, 0) and (2, 4)
  // with slopes 2 give 0.5 + 2 - 0.5 = 2 at time 1.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace fp
