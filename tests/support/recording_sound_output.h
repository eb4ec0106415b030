/*
 * Appends each played clip index to a list and holds volume and priority as plain values, so a
 * test can compare them with what the sound bank asked for.
 */
#pragma once
// A sound bank output that records what was played and keeps volume and priority.
#include <vector>

#include "world/sound_bank.h"

namespace fp::test {

class RecordingSoundOutput : public SoundBankOutput {
 public:
  explicit RecordingSoundOutput(int clips, float volume = 1.0f, int priority = 128)
      : clips_(clips), volume_(volume), priority_(priority) {}
  int ClipCount() const override { return clips_; }
  void PlayClip(int index) override {
    played.push_back(index);
    // Nothing here ends a clip: the flag stays true until the test clears it.
    playing = true;
  }
  bool IsPlaying() const override { return playing; }
  float volume() const override { return volume_; }
  void SetVolume(float v) override { volume_ = v; }
  int priority() const override { return priority_; }
  void SetPriority(int p) override { priority_ = p; }

  std::vector<int> played;
  bool playing = false;

 private:
  int clips_;
  float volume_;
  int priority_;
};

}  // namespace fp::test
