/*
 * Computes what an audio source is putting out from its clip and playing position. Both reads go
 * through ReadOutput, which fills a fresh window, and both end in the one shared buffer, so a
 * result holds only until the next read of either kind. The spectrum is a plain discrete Fourier
 * transform over twice as many samples as it has bins.
 */
#include "scripting/proxies/w_audio_source.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"

namespace fp {

namespace {

// The source's output: its clip's samples of the channel up to its playing position, by volume.
void ReadOutput(const AudioSource& source, int channel, int count, std::vector<float>& out) {
  // Zeroes go in first, so the early return below leaves count values of silence.
  out.assign(static_cast<std::size_t>(count), 0.0f);
  const AudioClip* clip = source.clip.get();
  if (!clip || !source.isPlaying() || source.mute || clip->channels() <= 0) return;
  const int ch = std::clamp(channel, 0, clip->channels() - 1);
  const double end = static_cast<double>(source.timeSamples());
  // At playing position 1000 with a count of 64 this reads samples 936 to 999, oldest first.
  for (int i = 0; i < count; ++i) {
    out[static_cast<std::size_t>(i)] = clip->SampleAt(end - count + i, ch) * source.volume;
  }
}

}  // namespace

std::vector<float>& WAudioSource::sampleBuffer() {
  static std::vector<float> buffer(SAMPLE_COUNT, 0.0f);
  return buffer;
}

void WAudioSource::SetOutputAudioMixer(AudioSource& source, int mixer) {
  auto kind = mixer >= 0 && mixer <= 8 ? static_cast<GameManager::AudioMixer>(mixer) : GameManager::AudioMixer::Ingame;
  GameManager::SetOutputAudioMixer(&source, kind);
}

const std::vector<float>& WAudioSource::GetOutputData(const AudioSource& source, int channel) {
  std::vector<float> samples;
  ReadOutput(source, channel, SAMPLE_COUNT, samples);
  std::vector<float>& buffer = sampleBuffer();
  std::copy(samples.begin(), samples.end(), buffer.begin());
  return buffer;
}

const std::vector<float>& WAudioSource::GetSpectrumData(const AudioSource& source, int channel) {
  const int n = SAMPLE_COUNT * 2;
  std::vector<float> window;
  ReadOutput(source, channel, n, window);
  std::vector<float>& buffer = sampleBuffer();
  // Bin k stands for k/128 of the clip's sample rate. Dividing by n makes a steady input of 1 give
  // 1 in bin 0, while a sine of amplitude 1 that fits bin 5 exactly gives 0.5 there.
  for (int k = 0; k < SAMPLE_COUNT; ++k) {
    double re = 0, im = 0;
    for (int t = 0; t < n; ++t) {
      const double a = 2.0 * Mathf::PI * k * t / n;
      re += window[static_cast<std::size_t>(t)] * std::cos(a);
      im -= window[static_cast<std::size_t>(t)] * std::sin(a);
    }
    buffer[static_cast<std::size_t>(k)] = static_cast<float>(std::sqrt(re * re + im * im) / n);
  }
  return buffer;
}

float WAudioClip::GetLength(const AudioClip& clip) { return clip.length(); }

}  // namespace fp
