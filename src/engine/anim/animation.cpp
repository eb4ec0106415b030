/*
 * Plays clips by name on the transforms below one object. States live in states_, and fades_ holds
 * the weight changes in progress, tied to states by name so that a removed state leaves just a
 * name that resolves to nothing. Update or FixedUpdate calls Step, which moves the weights,
 * advances the times while gathering events, writes the blended pose through Sample, ends finished
 * states, and calls the event receivers at the very end.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_pose.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

Animation::Animation(const Animation& other)
    : Behaviour(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      animatePhysics(other.animatePhysics),
      fades_(other.fades_) {
  // Copies the states themselves, so the times and weights of the two objects run apart while the
  // clip assets stay shared.
  for (auto& s : other.states_) states_.push_back(std::make_unique<AnimationState>(*s));
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (AnimationState* s = Find(name)) {
    // Swapping the clip in place keeps the state's time, weight and layer, and the pointers Find
    // has handed out.
    s->clip = std::move(c);
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name = std::move(name);
  s->clip = std::move(c);
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view name) {
  // Fades naming this clip stay behind; Step skips them and then erases them.
  std::erase_if(states_, [&](auto& s) { return s->name == name; });
}

AnimationState* Animation::Find(std::string_view name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

void Animation::Start() {
  if (playAutomatically && clip) Play();
}

bool Animation::Play(PlayMode mode) {
  if (!clip) return false;
  // The default clip gets its state on first use; a state already under that name is played as it
  // stands.
  if (!Find(clip->name)) AddClip(clip, clip->name);
  return Play(clip->name, mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  AnimationState* s = Find(name);
  if (!s) {
    Log::Warning("Animation on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no clip named '" +
                 std::string(name) + "'");
    return false;
  }
  for (auto& o : states_)
    if (o.get() != s && (mode == PlayMode::StopAll || o->layer == s->layer)) {
      o->enabled = false;
      o->time = 0.0;
    }
  // Runs after the loop above, so the fades of states it has just disabled go too. Fades on layers
  // still playing carry on.
  std::erase_if(fades_, [&](const Fade& f) { return Find(f.name) == nullptr || !Find(f.name)->enabled || f.name == name; });
  s->enabled = true;
  s->weight = 1.0f;
  s->time = 0.0;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  AnimationState* s = Find(name);
  if (!s) {
    Play(name, mode);  // logs the missing clip
    return;
  }
  if (fadeLength <= 0.0f) {
    Play(name, mode);
    return;
  }
  fades_.clear();
  // A state that is already playing keeps its time and weight, so the fade goes on from where it
  // is.
  if (!s->enabled) {
    s->enabled = true;
    s->time = 0.0;
    s->weight = 0.0f;
  }
  // The rate is that of a full swing: a fadeLength of 0.5 gives 2 per second, so a state fading
  // out from weight 0.5 reaches 0 after 0.25 seconds.
  fades_.push_back({s->name, 1.0f, 1.0f / fadeLength});
  for (auto& o : states_)
    if (o.get() != s && o->enabled && (mode == PlayMode::StopAll || o->layer == s->layer))
      fades_.push_back({o->name, 0.0f, 1.0f / fadeLength});
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0.0;
  }
  fades_.clear();
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) {
    s->enabled = false;
    s->time = 0.0;
  }
}

void Animation::Rewind() {
  for (auto& s : states_) s->time = 0.0;
}
void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = Find(name)) s->time = 0.0;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s->name == name) return s->enabled;
  return false;
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  return s.clip ? s.clip->wrapMode : WrapMode::Once;
}

float Animation::SampleTime(const AnimationState& s) const {
  float len = s.length();
  if (len <= 0.0f) return 0.0f;
  // With length 2 and time 2.5, Loop samples at 0.5, PingPong at 1.5 on its way back, and the
  // clamping modes at 2.
  switch (EffectiveWrap(s)) {
    case WrapMode::Loop: return Mathf::Repeat(static_cast<float>(s.time), len);
    case WrapMode::PingPong: return Mathf::PingPong(static_cast<float>(s.time), len);
    default: return static_cast<float>(std::clamp(s.time, 0.0, static_cast<double>(len)));
  }
}

void Animation::Sample() {
  if (!transform()) return;
  anim_detail::Pose pose;
  for (auto& s : states_)
    if (s->enabled && s->clip) pose.Accumulate(*s->clip, SampleTime(*s), s->weight, false);
  // Weights that sum to less than 1 are filled up from the current transforms, larger sums are
  // averaged. This has to come before Apply, which ignores weights.
  pose.Complete(transform());
  pose.Apply(transform(), {});
}

void Animation::Step(float dt) {
  // Fades first, so a state faded to 0 stops this step.
  for (auto& f : fades_) {
    AnimationState* s = Find(f.name);
    if (!s) continue;
    s->weight = Mathf::MoveTowards(s->weight, f.target, f.rate * dt);
    if (f.target == 0.0f && s->weight <= 0.0f) s->enabled = false;
  }
  // The exact comparison relies on MoveTowards landing on the target itself.
  std::erase_if(fades_, [&](const Fade& f) {
    AnimationState* s = Find(f.name);
    return !s || s->weight == f.target;
  });

  std::vector<std::string> events;
  std::vector<AnimationState*> playing;
  for (auto& s : states_)
    if (s->enabled) playing.push_back(s.get());
  for (AnimationState* s : playing) {
    double from = s->time;
    s->time += static_cast<double>(dt) * s->speed;
    float len = s->length();
    WrapMode w = EffectiveWrap(*s);
    if (s->clip && len > 0.0f) {
      bool loops = w == WrapMode::Loop || w == WrapMode::PingPong;
      // Loop k shifts the event times by k lengths. With length 1, a step from 0.8 to 2.1 tries an
      // event at 0.5 as 0.5, 1.5 and 2.5, and 1.5 fires. The range includes its start but not its
      // end, so an event on the border of two steps fires once.
      for (double k = loops ? std::floor(from / len) : 0.0; k <= (loops ? std::floor(s->time / len) : 0.0); k += 1.0)
        for (auto& e : s->clip->events()) {
          double at = k * len + e.time;
          if (at >= from && at < s->time) events.push_back(e.functionName);
        }
    }
  }
  Sample();
  // Once (and Clamp) stop at the end and go back to the start; ClampForever holds the last frame.
  for (AnimationState* s : playing) {
    WrapMode w = EffectiveWrap(*s);
    if ((w == WrapMode::Once || w == WrapMode::Default) && s->time >= s->length()) {
      s->enabled = false;
      s->time = 0.0;
    }
  }
  GameObject* go = gameObject();
  if (!go) return;
  // Handlers run after the last use of the state pointers above, so one may call Play or
  // RemoveClip.
  for (auto& name : events) {
    for (Component* c : go->GetComponents<Component>()) {
      if (!c->HasInvokable(name)) continue;
      try {
        c->CallByName(name);
      } catch (const std::exception& ex) {
        Log::Exception(ex, "animation event '" + name + "'");
      }
    }
  }
}

void Animation::Update() {
  if (!animatePhysics) Step(Time::deltaTime());
}
void Animation::FixedUpdate() {
  if (animatePhysics) Step(Time::fixedDeltaTime());
}

}  // namespace fp
