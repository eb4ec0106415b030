#pragma once
// The mixer: a tree of groups under "Master", parameters exposed by name (group volumes in
// decibels, group pitch as a ratio, or plain values), and snapshots that move every parameter to
// stored values over a time. SetFloat overrides a parameter until ClearFloat.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  // Own volume (dB) and pitch (ratio), before the parameters that drive them.
  float volumeDb = 0.0f;
  float pitch = 1.0f;
  // Linear gain of this group and every parent (10^(dB/20) each), and pitch of the chain.
  float EffectiveGain() const;
  float EffectivePitch() const;

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixerGroup* parent_ = nullptr;
  std::weak_ptr<AudioMixer> mixer_;
};

enum class AudioMixerParameterTarget { GroupVolume, GroupPitch, Value };
enum class AudioMixerUpdateMode { Normal = 0, UnscaledTime = 1 };

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }
  void SetValue(std::string_view parameter, float value);
  // Moves every parameter this snapshot stores to its value, linearly over `seconds`.
  void TransitionTo(float seconds);
  const std::map<std::string, float, std::less<>>& values() const { return values_; }

 private:
  friend class AudioMixer;
  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
  std::map<std::string, float, std::less<>> values_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);
  const std::string& name() const { return name_; }
  AudioMixerUpdateMode updateMode = AudioMixerUpdateMode::Normal;

  AudioMixerGroup* master() const { return groups_.front().get(); }
  // Adds a group under parent (Master when null); an existing name returns that group.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  // Groups whose name or path ("Master/SFX/Guns") contains subPath; all for an empty string.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

  // Exposes a parameter; the default value is read from the target (0 dB, pitch 1).
  void ExposeParameter(std::string name, AudioMixerGroup* group, AudioMixerParameterTarget target,
                       float defaultValue = 0.0f);
  // False (and nothing changes) for a name that is not exposed.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  bool ClearFloat(std::string_view name);

  // Snapshot values start at the exposed parameters' current values.
  AudioMixerSnapshot* AddSnapshot(std::string name);
  AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
  // Blends the snapshots' values by weight over `seconds`.
  void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots, const std::vector<float>& weights,
                             float seconds);
  bool isTransitioning() const { return transitionLeft_ > 0.0f; }

  // Advances a running transition; the audio system calls it each frame.
  void Advance(float scaledDt, float unscaledDt);

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group = nullptr;
    AudioMixerParameterTarget target = AudioMixerParameterTarget::Value;
    float snapshotValue = 0.0f;  // where the snapshots have it now
    float from = 0.0f, to = 0.0f;
    bool moving = false;
    bool overridden = false;
    float overrideValue = 0.0f;
  };
  friend class AudioMixerSnapshot;
  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  void Push(Parameter& p);  // writes the parameter's value into its group
  void StartTransition(const std::map<std::string, float, std::less<>>& targets, float seconds);

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  float transitionTotal_ = 0.0f, transitionLeft_ = 0.0f;
};

// Decibels to a linear gain (-80 dB and below is silence) and back.
float DecibelsToGain(float db);
float GainToDecibels(float gain);

}  // namespace fp
