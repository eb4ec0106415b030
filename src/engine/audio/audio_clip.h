#pragma once
// Sound data: interleaved float samples in [-1, 1] at a sample rate. Clips come from WAV files
// (PCM 8/16/24/32-bit and 32-bit float) or are generated in code.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

class AudioClip {
 public:
  std::string name;

  // A clip of lengthSamples frames; generator(frame, channel) gives each sample (silence without one).
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                           const std::function<float(int, int)>& generator = {});
  // A sine tone of `hz` for `seconds` at `amplitude`, mono.
  static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, float amplitude = 0.5f,
                                         int frequency = 44100);
  // Reads a RIFF/WAVE file; null with *error (naming the file and the fault) for anything else.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<unsigned char>& bytes, std::string name,
                                                 std::string* error = nullptr);

  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Frames (samples per channel).
  int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
  const std::vector<float>& data() const { return data_; }
  // Copies samples from frame `offsetSamples` on into out (interleaved); false when out of range.
  bool GetData(std::vector<float>& out, int offsetSamples) const;
  bool SetData(const std::vector<float>& in, int offsetSamples);
  // The sample of a channel at a clip time in frames, linearly interpolated (0 outside the clip).
  float SampleAt(double frame, int channel) const;

 private:
  int frequency_ = 44100;
  int channels_ = 1;
  std::vector<float> data_;
};

}  // namespace fp
