#pragma once
// Keyframed float curves: keys sorted by time, cubic Hermite segments between neighbouring keys
// shaped by the keys' tangents, and a wrap mode before the first and after the last key.
#include <cstddef>
#include <vector>

namespace fp {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit of time) arriving at and leaving the key. An infinite tangent makes the
  // segment it touches a step that holds the earlier key's value.
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// How a curve is read outside its keys. Once, Clamp, ClampForever and Default all hold the value
// of the nearest end key.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  AnimationCurve() = default;
  // Keys are sorted by time; of keys sharing one time only the first is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd); a single key when the
  // two times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: an S-shaped ease from one value to the other.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // The curve's value at `time`: 0 without keys, the key's value with one key.
  float Evaluate(float time) const;

  // Inserts a key in time order and returns its index, or -1 (and changes nothing) when a key
  // already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces the key at `index` with `key`, re-sorting; returns the key's new index. When another
  // key already sits at key.time, the moved key keeps its old time. -1 for a bad index.
  int MoveKey(int index, const Keyframe& key);
  // Removes the key at `index`; a bad index changes nothing.
  void RemoveKey(int index);

  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace fp
