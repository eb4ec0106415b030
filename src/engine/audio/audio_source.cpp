/*
 * Plays a component's main clip and any number of one-shots, and holds the listener's global
 * controls and output readouts. Advance moves the play positions by a time step, while MixInto
 * reads from those positions and adds sound to a stereo buffer without moving them. Positions are
 * fractional clip frames, so clip rate, pitch and output rate can differ freely. A source joins
 * the audio system in Awake, Play or PlayOneShot, and registered_ records that it must be removed
 * again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// A thousandth of a sample: absorbs the rounding of summed frame times at a clip's end.
constexpr double END_TOLERANCE = 1e-3;
// Shared by the whole process; the pause is checked in both Advance and MixInto, unless a source
// ignores it.
float g_listenerVolume = 1.0f;
bool g_listenerPause = false;
}  // namespace

// Copies the settings only. Play position, one-shots and registered_ are left out, so a copy
// starts silent and does not pass for registered.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      outputAudioMixerGroup(o.outputAudioMixerGroup),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      ignoreListenerPause(o.ignoreListenerPause),
      ignoreListenerVolume(o.ignoreListenerVolume),
      priority(o.priority),
      spatialBlend(o.spatialBlend),
      panStereo(o.panStereo),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      rolloffMode(o.rolloffMode) {}

AudioSource::~AudioSource() {
  // Covers a source destroyed without OnDestroy, which clears the flag once it has done the
  // removal.
  if (registered_) AudioSystem::Get().Remove(this);
}

void AudioSource::Awake() {
  AudioSystem::Get().Add(this);
  registered_ = true;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (registered_) AudioSystem::Get().Remove(this);
  registered_ = false;
}

void AudioSource::SetClipByName(const std::string& name) { clip = ClipLibrary::Get(name); }

void AudioSource::Play() {
  if (!registered_) {
    AudioSystem::Get().Add(this);
    registered_ = true;
  }
  if (!clip) return;
  // Restarts a clip that is playing or paused. From a stop the position is kept, so SetTime before
  // Play chooses where to begin.
  if (playing_ || paused_) frame_ = 0.0;
  playing_ = true;
  paused_ = false;
  // A negative delay_ means no start is pending, so Play cancels a waiting PlayDelayed.
  delay_ = -1.0f;
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0.0f) {
    Play();
    return;
  }
  if (!clip) return;
  // Silences the main clip until the delay runs out; one-shots carry on.
  playing_ = false;
  paused_ = false;
  frame_ = 0.0;
  delay_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->samples() == 0) return;
  if (!registered_) {
    AudioSystem::Get().Add(this);
    registered_ = true;
  }
  // Each call adds a voice with its own position, so the same clip can overlap itself.
  oneShots_.push_back({std::move(oneShot), 0.0, std::max(0.0f, volumeScale)});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = -1.0f;
  frame_ = 0.0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const {
  return clip && clip->frequency() > 0 ? static_cast<float>(frame_ / clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!clip) return;
  // Held between the start and the end of the clip, so 10 s on a 2 s clip means its end.
  frame_ = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0, static_cast<double>(clip->samples()));
}

int AudioSource::timeSamples() const { return static_cast<int>(frame_); }

void AudioSource::SetTimeSamples(int samples) {
  if (!clip) return;
  frame_ = std::clamp(static_cast<double>(samples), 0.0, static_cast<double>(clip->samples()));
}

// With a minimum of 1 and a maximum of 11, distance 6 gives 1 - 5 / 10 = 0.5 when linear and 1 / 6
// otherwise. The floor on lo keeps the inverse form from dividing by zero.
float AudioSource::RolloffGain(float distance) const {
  float lo = std::max(minDistance, 1e-4f);
  float hi = std::max(maxDistance, lo);
  if (distance <= lo) return 1.0f;
  if (rolloffMode == AudioRolloffMode::Linear) {
    // An empty range would divide by zero below, so anything beyond it is silent.
    if (hi <= lo) return 0.0f;
    return Mathf::Clamp01(1.0f - (distance - lo) / (hi - lo));
  }
  // Inverse distance, held at its value at the maximum distance beyond it.
  return lo / std::min(distance, hi);
}

void AudioSource::Advance(float dt, float groupPitch) {
  if (paused_ || (g_listenerPause && !ignoreListenerPause)) return;
  if (delay_ >= 0.0f) {
    delay_ -= dt;
    if (delay_ > 0.0f) return;
    // With 0.010 s of delay left and a step of 0.016 s, the clip already moves by 0.006 s, so the
    // start does not slip to the next step.
    float late = -delay_;
    delay_ = -1.0f;
    playing_ = true;
    frame_ = 0.0;
    dt = late;  // the part of this step after the delay ran out
  }
  double rate = static_cast<double>(pitch) * groupPitch;
  // Moves one voice and tells whether it goes on. A looping clip with samples always does.
  auto move = [&](const AudioClip& c, double& frame, bool loops) {
    double n = c.samples();
    frame += static_cast<double>(dt) * rate * c.frequency();
    if (loops && n > 0) {
      // With 100 frames, 130 wraps to 30, and 99.9995 counts as the end and wraps to 0. A negative
      // pitch wraps the other way: -30 becomes 70.
      if (frame >= n - END_TOLERANCE) frame = std::fmod(std::max(0.0, frame - n), n);
      else if (frame < 0.0) frame = n + std::fmod(frame, n);
      return true;
    }
    // A voice that does not loop ends at either edge, since a negative pitch runs it below 0.
    return frame < n - END_TOLERANCE && frame >= 0.0;
  };
  if (playing_) {
    // Losing the clip in mid-play ends playback just as reaching the end does.
    if (!clip || !move(*clip, frame_, loop)) {
      playing_ = false;
      frame_ = 0.0;
    }
  }
  // The test does the moving too, once for each voice, and drops those that have finished.
  std::erase_if(oneShots_, [&](Voice& v) { return !move(*v.clip, v.frame, false); });
}

// Adds to out instead of overwriting it, so several sources can share a buffer; it must hold 2 *
// frames floats.
void AudioSource::MixInto(float* out, int frames, int outRate, float groupPitch) const {
  if (paused_ || (g_listenerPause && !ignoreListenerPause) || effectiveGain_ <= 0.0f) return;
  // Panning only turns down the far side: a pan of 0.5 gives left 0.5 and right 1, and the centre
  // leaves both full.
  float left = effectiveGain_ * std::min(1.0f, 1.0f - effectivePan_);
  float right = effectiveGain_ * std::min(1.0f, 1.0f + effectivePan_);
  double rate = static_cast<double>(pitch) * groupPitch;
  auto mix = [&](const AudioClip& c, double frame, float scale, bool loops) {
    // Clip frames for each output frame: a 22050 Hz clip into 44100 Hz output at pitch 1 steps by
    // 0.5.
    double step = rate * c.frequency() / outRate;
    double n = c.samples();
    for (int i = 0; i < frames; ++i) {
      double f = frame + step * i;
      // Wrapped at each output frame, so a loop that ends inside this buffer goes on from its
      // start. Without looping, SampleAt returns 0 past the end.
      if (loops && n > 0) f = std::fmod(f, n);
      float l = c.SampleAt(f, 0), r = c.channels() > 1 ? c.SampleAt(f, 1) : l;
      out[2 * i] += l * left * scale;
      out[2 * i + 1] += r * right * scale;
    }
  };
  if (playing_ && clip && delay_ < 0.0f) mix(*clip, frame_, 1.0f, loop);
  for (auto& v : oneShots_) mix(*v.clip, v.frame, v.volumeScale, false);
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> c, const Vector3& position, float vol) {
  if (!c) return nullptr;
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = std::move(c);
  s->spatialBlend = 1.0f;
  s->volume = vol;
  s->destroyWhenDone_ = true;
  // An OnEnable run during AddComponent finds no clip yet, so playback is started by hand once the
  // fields are set.
  s->Play();
  return s;
}

// ---- listener ----

AudioListener::~AudioListener() { AudioSystem::Get().Remove(this); }
void AudioListener::OnEnable() { AudioSystem::Get().Add(this); }
void AudioListener::OnDisable() { AudioSystem::Get().Remove(this); }
AudioListener* AudioListener::active() { return AudioSystem::Get().activeListener(); }
float AudioListener::volume() { return g_listenerVolume; }
void AudioListener::SetVolume(float v) { g_listenerVolume = Mathf::Clamp01(v); }
bool AudioListener::pause() { return g_listenerPause; }
void AudioListener::SetPause(bool paused) { g_listenerPause = paused; }

// Lines the newest samples up with the end of the result. Asking for 4 when 3 frames exist gives
// one leading zero and then the 3 in order.
void AudioListener::GetOutputData(std::vector<float>& samples, int numSamples, int channel) {
  samples.assign(static_cast<size_t>(std::max(0, numSamples)), 0.0f);
  const auto& last = AudioSystem::Get().lastOutput();
  int frames = static_cast<int>(last.size() / 2);
  int ch = std::clamp(channel, 0, 1);
  for (int i = 0; i < numSamples && i < frames; ++i)
    samples[static_cast<size_t>(numSamples - 1 - i)] = last[static_cast<size_t>(2 * (frames - 1 - i) + ch)];
}

// A plain Fourier sum over a window twice as long as the result, where bin k measures k cycles per
// window. The work grows with the square of numSamples: 1024 bins take about 2 million inner
// steps. A full-scale sine that fits its bin exactly reads 0.5.
void AudioListener::GetSpectrumData(std::vector<float>& spectrum, int numSamples, int channel) {
  std::vector<float> window;
  GetOutputData(window, numSamples * 2, channel);
  spectrum.assign(static_cast<size_t>(std::max(0, numSamples)), 0.0f);
  int n = numSamples * 2;
  for (int k = 0; k < numSamples; ++k) {
    double re = 0, im = 0;
    for (int t = 0; t < n; ++t) {
      double a = 2.0 * Mathf::PI * k * t / n;
      re += window[static_cast<size_t>(t)] * std::cos(a);
      im -= window[static_cast<size_t>(t)] * std::sin(a);
    }
    spectrum[static_cast<size_t>(k)] = static_cast<float>(std::sqrt(re * re + im * im) / n);
  }
}

namespace audio_detail {
void ResetListenerState() {
  g_listenerVolume = 1.0f;
  g_listenerPause = false;
}
}  // namespace audio_detail

namespace {
// The run's reset puts the listener's volume and pause back.
const bool kAudioListenerStateReset = RunReset::Add("AudioListenerState", [] {
  // The same values that ResetListenerState sets; a change to one belongs in the other.
  g_listenerVolume = 1.0f;
  g_listenerPause = false;
});
}  // namespace

}  // namespace fp
