/*
 * Works out group gain and pitch along the parent chain and moves exposed parameters between
 * stored values over time. SetFloat, ClearFloat and Advance change a parameter and then call Push,
 * which writes the result into its group, where EffectiveGain and EffectivePitch pick it up. An
 * override hides the snapshot value without stopping it, so ClearFloat lands wherever a transition
 * has got to by then. All parameters share one transition clock.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/log.h"

namespace fp {

// 20 dB gives 10 and -20 dB gives 0.1; the cut at -80 makes silence an exact zero.
float DecibelsToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }
// The floor matches -80 dB (a gain of 0.0001) and keeps zero out of the logarithm.
float GainToDecibels(float gain) { return gain <= 0.0001f ? -80.0f : 20.0f * std::log10(gain); }

float AudioMixerGroup::EffectiveGain() const {
  float g = 1.0f;
  // Gains multiply up the chain, so -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01, and
  // one silent parent silences all below it.
  for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= DecibelsToGain(p->volumeDb);
  return g;
}

float AudioMixerGroup::EffectivePitch() const {
  float r = 1.0f;
  for (const AudioMixerGroup* p = this; p; p = p->parent_) r *= p->pitch;
  return r;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  auto m = std::make_shared<AudioMixer>();
  m->name_ = std::move(name);
  auto master = std::make_shared<AudioMixerGroup>();
  master->name_ = "Master";
  master->mixer_ = m;
  // Master has to be the first group, because master() returns the front of the list.
  m->groups_.push_back(std::move(master));
  return m;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // A known name wins over the parent argument: the existing group stays where it is in the tree.
  if (auto g = FindGroup(name)) return g;
  auto g = std::make_shared<AudioMixerGroup>();
  g->name_ = std::move(name);
  g->parent_ = parent ? parent : master();
  g->mixer_ = weak_from_this();
  groups_.push_back(g);
  return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (auto& g : groups_)
    if (g->name_ == name) return g;
  return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (auto& g : groups_) {
    std::string path = g->name_;
    // Builds the path from the group upwards. Since parents are part of it, "SFX" also finds
    // "Master/SFX/Guns".
    for (AudioMixerGroup* p = g->parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    if (path.find(subPath) != std::string::npos) out.push_back(g);
  }
  return out;
}

// The pointer leads into the vector, so it holds only until another parameter is added.
AudioMixer::Parameter* AudioMixer::Find(std::string_view name) {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}
const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, AudioMixerGroup* group, AudioMixerParameterTarget target,
                                 float defaultValue) {
  Parameter p;
  p.name = std::move(name);
  p.group = group;
  // Without a group the target falls back to a plain value, so the reads through group below never
  // meet null.
  p.target = group ? target : AudioMixerParameterTarget::Value;
  if (p.target == AudioMixerParameterTarget::GroupVolume) p.snapshotValue = group->volumeDb;
  else if (p.target == AudioMixerParameterTarget::GroupPitch) p.snapshotValue = group->pitch;
  else p.snapshotValue = defaultValue;
  // Exposing a name again replaces the whole entry, which also drops its override and any move
  // under way.
  if (Parameter* existing = Find(p.name)) *existing = p;
  else parameters_.push_back(p);
}

// The limits apply to the group only: after SetFloat of 50 on a volume the group holds 20 dB,
// while GetFloat still returns 50.
void AudioMixer::Push(Parameter& p) {
  float v = p.overridden ? p.overrideValue : p.snapshotValue;
  if (!p.group) return;
  if (p.target == AudioMixerParameterTarget::GroupVolume) p.group->volumeDb = std::clamp(v, -80.0f, 20.0f);
  else if (p.target == AudioMixerParameterTarget::GroupPitch) p.group->pitch = std::clamp(v, 0.0f, 10.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  Parameter* p = Find(name);
  if (!p || !std::isfinite(value)) return false;
  p->overridden = true;
  p->overrideValue = value;
  Push(*p);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Parameter* p = Find(name);
  if (!p) return false;
  value = p->overridden ? p->overrideValue : p->snapshotValue;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  Parameter* p = Find(name);
  if (!p) return false;
  p->overridden = false;
  Push(*p);
  return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
  if (AudioMixerSnapshot* s = FindSnapshot(name)) return s;
  auto s = std::make_unique<AudioMixerSnapshot>();
  s->name_ = std::move(name);
  s->mixer_ = weak_from_this();
  // Stores the snapshot values, not the overrides. A parameter exposed later is not in this map,
  // so a transition here leaves it alone until SetValue adds it.
  for (auto& p : parameters_) s->values_[p.name] = p.snapshotValue;
  snapshots_.push_back(std::move(s));
  return snapshots_.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
  for (auto& s : snapshots_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void AudioMixerSnapshot::SetValue(std::string_view parameter, float value) { values_[std::string(parameter)] = value; }

void AudioMixerSnapshot::TransitionTo(float seconds) {
  if (auto m = mixer_.lock()) m->StartTransition(values_, seconds);
}

// Takes a weighted average for each parameter, over just the snapshots that store it: 0 dB at
// weight 1 and -20 dB at weight 3 give -60 / 4 = -15 dB. Skipping weights of zero or less keeps
// the divisor positive.
void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  std::map<std::string, float, std::less<>> sum, weight;
  for (size_t i = 0; i < snapshots.size() && i < weights.size(); ++i) {
    if (!snapshots[i] || weights[i] <= 0.0f) continue;
    for (auto& [name, v] : snapshots[i]->values_) {
      sum[name] += v * weights[i];
      weight[name] += weights[i];
    }
  }
  for (auto& [name, v] : sum) v /= weight[name];
  StartTransition(sum, seconds);
}

void AudioMixer::StartTransition(const std::map<std::string, float, std::less<>>& targets, float seconds) {
  for (auto& p : parameters_) {
    auto it = targets.find(p.name);
    // A parameter without a target stops where it is, even if an earlier transition was moving it.
    // The others start from their present value, so cutting into a transition causes no jump.
    p.moving = it != targets.end();
    if (!p.moving) continue;
    p.from = p.snapshotValue;
    p.to = it->second;
  }
  transitionTotal_ = std::max(0.0f, seconds);
  transitionLeft_ = transitionTotal_;
  // With no time to wait the targets are applied at once, since Advance takes t as 1 when the
  // total is 0.
  if (transitionTotal_ <= 0.0f) Advance(0.0f, 0.0f);
}

void AudioMixer::Advance(float scaledDt, float unscaledDt) {
  bool anyMoving = std::any_of(parameters_.begin(), parameters_.end(), [](auto& p) { return p.moving; });
  if (!anyMoving) return;
  float dt = updateMode == AudioMixerUpdateMode::UnscaledTime ? unscaledDt : scaledDt;
  transitionLeft_ = std::max(0.0f, transitionLeft_ - dt);
  // Reaches the target exactly when the time is up (a small tolerance absorbs the rounding of
  // summed frame times).
  if (transitionLeft_ <= 1e-5f) transitionLeft_ = 0.0f;
  // The share of time gone by: 0.5 s left of 2 s gives t = 0.75.
  float t = transitionTotal_ > 0.0f ? 1.0f - transitionLeft_ / transitionTotal_ : 1.0f;
  for (auto& p : parameters_) {
    if (!p.moving) continue;
    p.snapshotValue = p.from + (p.to - p.from) * t;
    if (t >= 1.0f) {
      // Assigned outright, as the blend above could miss the target by a rounding error.
      p.snapshotValue = p.to;
      p.moving = false;
    }
    Push(p);
  }
}

}  // namespace fp
