#pragma once
// The hand-written audio wrappers scripts reach through "AudioSource" and "AudioClip": output
// routing by the game's mixer kinds, and reads of a source's output samples and spectrum into
// one shared 64-value buffer.
#include <vector>

namespace fp {

class AudioClip;
class AudioSource;

class WAudioSource {
 public:
  static constexpr int SAMPLE_COUNT = 64;
  // Overwritten by every read, for any source and channel; made once, never replaced. Main
  // thread only: each script call copies it into a new table before returning.
  static std::vector<float>& sampleBuffer();
  // Routes the source to the game's mixer group of that kind (a number outside the kinds goes
  // to the in-game group).
  static void SetOutputAudioMixer(AudioSource& source, int mixer);
  // The source's last 64 output samples on the channel (its clip, at its playing position, by
  // its volume; silence when it plays nothing).
  static const std::vector<float>& GetOutputData(const AudioSource& source, int channel);
  // The 64-bin spectrum of the source's last 128 output samples, with a rectangular window.
  static const std::vector<float>& GetSpectrumData(const AudioSource& source, int channel);
};

class WAudioClip {
 public:
  static float GetLength(const AudioClip& clip);
};

}  // namespace fp
