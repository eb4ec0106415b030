#pragma once
// Animation clips: keyframed curves on named bones (paths below the animated object) and float
// curves for other properties, plus events at clip times. Sampling writes the curves' values onto
// the transforms; other properties go to a sink the owner supplies.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/runtime/std_function.h"

namespace fp {

class GameObject;
class Transform;

// What a curve drives. Transform channels are local position, local Euler angles (degrees) and
// local scale, one axis each; everything else is a named float property.
enum class AnimationChannel {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY, ScaleZ,
  Float
};

// Parses "localPosition.x", "localEulerAngles.y", "localScale.z" (also "position.x",
// "rotation.y", "scale.z"); anything else is a Float property.
AnimationChannel ParseAnimationChannel(std::string_view property);

struct AnimationCurveBinding {
  std::string path;      // relative to the animated object, "" is the object itself
  std::string property;  // as written, e.g. "localPosition.y" or "material._Color.a"
  AnimationChannel channel = AnimationChannel::Float;
  AnimationCurve curve;
};

// A call by name at a clip time (seconds).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

// Receives sampled values of Float curves: (path, property, value).
using AnimationFloatSink = std::function<void(const std::string&, const std::string&, float)>;

class AnimationClip {
 public:
  std::string name;
  float length = 1.0f;  // seconds
  float frameRate = 30.0f;
  WrapMode wrapMode = WrapMode::Once;

  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
  const std::vector<AnimationCurveBinding>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Adds or replaces the curve of (path, property); the clip's length grows to its last key.
  void SetCurve(std::string path, std::string property, AnimationCurve curve);
  void ClearCurves() { curves_.clear(); }
  void AddEvent(AnimationEvent e);
  // Whether a curve drives the position of the animated object itself (root motion).
  bool hasRootCurves() const;

  // The clip time at local time t after the wrap mode (Once and Clamp hold the last key).
  float WrapTime(double t) const;
  // Writes the curves at clip time `time` onto the transforms under `root`.
  void SampleAnimation(GameObject* root, float time, const AnimationFloatSink& floats = {}) const;

 private:
  std::vector<AnimationCurveBinding> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace fp
