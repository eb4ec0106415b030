#pragma once
// Legacy Animation: clips played by name on the object's transforms, each through its own
// AnimationState (time, speed, weight, wrap mode). Clip events call the method registered under
// their name on the object's components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  bool enabled = false;  // playing
  double time = 0.0;     // seconds
  float speed = 1.0f;
  float weight = 1.0f;
  int layer = 0;
  WrapMode wrapMode = WrapMode::Default;  // Default: the Animation's wrap mode, then the clip's
  float length() const { return clip ? clip->length : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? static_cast<float>(time / length()) : 0.0f; }
};

class Animation : public Behaviour {
 public:
  // The clips are assets that code hands over.
  template <class V>
  void Reflect(V& v) {
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("animatePhysics", animatePhysics);
  }
  Animation() = default;
  // Copies for Instantiate: the clips and their states (stopped fades are not copied).
  Animation(const Animation& other);
  std::shared_ptr<const AnimationClip> clip;  // the default clip
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;
  bool animatePhysics = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Adds (or replaces) a clip under a name; null clips are ignored.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* operator[](std::string_view name) { return Find(name); }
  AnimationState* Find(std::string_view name);

  // Plays the default clip, or the named one from its start; false when there is no such clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the named clip in over `fadeLength` seconds and the others of its layer out.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  void Stop();
  void Stop(std::string_view name);
  // Rewinds every state (or one) to time 0.
  void Rewind();
  void Rewind(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Writes the current states onto the transforms now.
  void Sample();

  // Advances the playing states by dt seconds, fires events and writes the pose.
  void Step(float dt);

 private:
  struct Fade {
    std::string name;
    float target = 1.0f;
    float rate = 0.0f;  // weight per second
  };
  WrapMode EffectiveWrap(const AnimationState& s) const;
  float SampleTime(const AnimationState& s) const;
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Fade> fades_;
};

}  // namespace fp
