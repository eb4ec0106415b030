/*
 * Runs sound playback once a frame: Render hands both frame times to Step, which moves the mixers
 * on, works out gain and pan for playing sources, mixes and queues samples if a device is open,
 * then advances each live source that is not idle. Sources and listeners are held as plain
 * pointers and must be taken off with Remove, while mixers are shared. Gains set by UpdateGains
 * stay on the sources and are what Mix relies on, so the order inside Step matters.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

namespace audio_detail {
void ResetListenerState();
}

AudioSystem& AudioSystem::Get() {
  // Never destroyed: sources and listeners may unregister while statics are torn down.
  static AudioSystem* instance = [] {
    auto* s = new AudioSystem();
    Engine::AddSystem(s);
    return s;
  }();
  return *instance;
}

void AudioSystem::Add(AudioSource* s) {
  // A source listed twice would be mixed and advanced twice per step, so a repeated Add is
  // ignored.
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}
void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }
void AudioSystem::Add(AudioListener* l) {
  // Adding a listener again moves it to the back, which makes it the first choice of
  // activeListener.
  std::erase(listeners_, l);
  listeners_.push_back(l);
}
void AudioSystem::Remove(AudioListener* l) { std::erase(listeners_, l); }

AudioListener* AudioSystem::activeListener() const {
  // Searches from the newest entry, so an earlier listener takes over when the last one is not
  // live.
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if ((*it)->IsLive()) return *it;
  return nullptr;
}

void AudioSystem::RegisterMixer(std::shared_ptr<AudioMixer> mixer) {
  if (mixer && std::find(mixers_.begin(), mixers_.end(), mixer) == mixers_.end()) mixers_.push_back(std::move(mixer));
}
void AudioSystem::UnregisterMixer(const AudioMixer* mixer) {
  std::erase_if(mixers_, [&](auto& m) { return m.get() == mixer; });
}

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  if (!sdlInit_) {
    // sdlInit_ records that the subsystem was started here, so that it is shut down exactly once,
    // by a failed open below or by CloseDevice.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "), using the null device");
      return false;
    }
    sdlInit_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread each frame
  // Only the sample rate may differ from the request. SDL converts the rest, so the mix can stay
  // interleaved stereo float.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    Log::Info(std::string("Audio: cannot open an audio device (") + SDL_GetError() + "), using the null device");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlInit_ = false;
    return false;
  }
  device_ = id;
  outputRate_ = have.freq > 0 ? have.freq : 48000;
  frameDebt_ = 0.0;
  // SDL opens a device paused, and nothing queued is heard until this call.
  SDL_PauseAudioDevice(id, 0);
  Log::Info(std::string("Audio: output on '") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
            "' at " + std::to_string(outputRate_) + " Hz");
  return true;
}

void AudioSystem::CloseDevice() {
  // The device is closed before its subsystem. With nothing open, the call changes nothing.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlInit_ = false;
}

void AudioSystem::UpdateGains() {
  AudioListener* listener = activeListener();
  Vector3 lp = listener ? listener->transform()->position() : Vector3::zero();
  Vector3 right = listener ? listener->transform()->right() : Vector3::right();
  std::vector<AudioSource*>& audible = audible_;
  audible.clear();
  for (AudioSource* s : sources_) {
    if (!s->IsLive()) continue;
    s->virtual_ = false;
    // Only a playing source is mixed: a silent one (most of a match's sources at any moment)
    // keeps what it last played with.
    if (!s->isPlaying()) continue;
    float gain3d = 1.0f, pan = s->panStereo;
    float blend = Mathf::Clamp01(s->spatialBlend);
    if (listener && blend > 0.0f) {
      Vector3 to = s->transform()->position() - lp;
      float d = to.magnitude();
      // Blends between no attenuation and full roll-off: a roll-off of 0.25 at blend 0.5 gives 1 +
      // (0.25 - 1) * 0.5 = 0.625.
      gain3d = 1.0f + (s->RolloffGain(d) - 1.0f) * blend;
      // The dot product is 1 for a source directly to the right, 0 straight ahead and -1 to the
      // left. At almost no distance there is no direction to divide out, so the pan is centred.
      float pan3d = d > 1e-4f ? Vector3::Dot(to / d, right) : 0.0f;
      pan = pan + (pan3d - pan) * blend;
    }
    float group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->EffectiveGain() : 1.0f;
    float listenerVol = s->ignoreListenerVolume ? 1.0f : AudioListener::volume();
    // A muted source still enters the voice ranking, but with gain 0 it comes last within its
    // priority.
    s->effectiveGain_ = s->mute ? 0.0f : Mathf::Clamp01(s->volume) * gain3d * group * listenerVol;
    s->effectivePan_ = Mathf::Clamp(pan, -1.0f, 1.0f);
    audible.push_back(s);
  }
  // Voices beyond the limit go virtual: least important first, then quietest.
  std::stable_sort(audible.begin(), audible.end(), [](AudioSource* a, AudioSource* b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->effectiveGain_ > b->effectiveGain_;
  });
  // With a limit of 32 and 40 playing sources, entries 32 to 39 turn virtual. A negative limit
  // counts as 0, and full ties keep registration order, so the choice does not flicker between
  // equal sources.
  for (size_t i = static_cast<size_t>(std::max(0, maxRealVoices)); i < audible.size(); ++i) audible[i]->virtual_ = true;
}

void AudioSystem::Mix(std::vector<float>& out, int frames) {
  out.assign(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
  for (AudioSource* s : sources_) {
    if (!s->IsLive() || s->virtual_) continue;
    float gp = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->EffectivePitch() : 1.0f;
    s->MixInto(out.data(), frames, outputRate_, gp);
  }
  // Voices are summed without scaling, so 0.8 + 0.6 is cut from 1.4 to 1.0 here.
  for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioSystem::Step(float unscaledDt, float scaledDt) {
  for (auto& m : mixers_) m->Advance(scaledDt, unscaledDt);
  // Comes after the mixers, so group gains are current, and before Mix, which reads the results.
  UpdateGains();
  if (device_) {
    // The fraction of a frame is carried over: 0.0167 s at 48000 Hz is 801.6 frames, so 801 are
    // mixed and 0.6 is added to the next step.
    frameDebt_ += static_cast<double>(unscaledDt) * outputRate_;
    int frames = static_cast<int>(frameDebt_);
    frameDebt_ -= frames;
    Mix(lastOutput_, frames);
    // Keeps at most a quarter second queued so a stalled frame never builds up latency.
    Uint32 queued = SDL_GetQueuedAudioSize(device_);
    // The limit is in bytes: at 48000 Hz it is 12000 frames * 2 channels * 4 bytes = 96000. Above
    // it this step's mix is not queued, yet the sources still advance.
    Uint32 limit = static_cast<Uint32>(outputRate_ / 4) * 2 * sizeof(float);
    if (queued < limit && !lastOutput_.empty())
      SDL_QueueAudio(device_, lastOutput_.data(), static_cast<Uint32>(lastOutput_.size() * sizeof(float)));
  } else {
    lastOutput_.assign(256, 0.0f);
  }
  // A copy: destroying a finished source's object may take it off the list.
  stepping_.assign(sources_.begin(), sources_.end());
  for (AudioSource* s : stepping_) {
    if (!s->IsLive()) continue;
    // Most sources are silent at any moment, and their group's pitch is not needed.
    if (!s->Idle()) s->Advance(unscaledDt, s->outputAudioMixerGroup ? s->outputAudioMixerGroup->EffectivePitch() : 1.0f);
    if (s->destroyWhenDone_ && !s->isPlaying() && s->delay_ < 0.0f && !s->gameObject()->IsPendingDestroy())
      Object::Destroy(s->gameObject());
  }
}

void AudioSystem::Render() { Step(Time::unscaledDeltaTime(), Time::deltaTime()); }

void AudioSystem::OnEngineReset() {
  mixers_.clear();
  lastOutput_.clear();
  frameDebt_ = 0.0;
  ClipLibrary::Clear();
  audio_detail::ResetListenerState();
  // The device stays open across a reset. Only sound already queued is dropped, so it does not
  // play on afterwards.
  if (device_) SDL_ClearQueuedAudio(device_);
}

}  // namespace fp
