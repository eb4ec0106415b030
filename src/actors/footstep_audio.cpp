#include "actors/footstep_audio.h"

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// 0 .. count-2 inclusive; 0 for a list of one.
int Advance(int count) { return count > 1 ? Random::Range(0, count - 1) : 0; }

}  // namespace

void FootstepAudio::Awake() {
  SingletonComponent::Awake();
  sources.clear();
  for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true)) {
    s->volume = 1.0f;
    sources.emplace_back(s);
  }
}

std::shared_ptr<AudioClip> FootstepAudio::GetRandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips, int& last) {
  const int n = static_cast<int>(clips.size());
  if (n == 0) return nullptr;
  last = ((last + Advance(n)) % n + n) % n;
  return clips[static_cast<size_t>(last)];
}

std::shared_ptr<AudioClip> FootstepAudio::GetOutdoorClip() {
  FootstepAudio* f = instance.get();
  return f ? GetRandomClip(f->outdoorClips, f->lastOutdoorIndex) : nullptr;
}

std::shared_ptr<AudioClip> FootstepAudio::GetIndoorClip() {
  FootstepAudio* f = instance.get();
  return f ? GetRandomClip(f->indoorClips, f->lastIndoorIndex) : nullptr;
}

std::shared_ptr<AudioClip> FootstepAudio::GetWaterClip() {
  FootstepAudio* f = instance.get();
  return f ? GetRandomClip(f->waterClips, f->lastWaterIndex) : nullptr;
}

bool FootstepAudio::Play(const Vector3& position, FootstepType type, bool prone, bool visible) {
  FootstepAudio* f = instance.get();
  if (!f) return false;
  std::shared_ptr<AudioClip> clip;
  if (type == FootstepType::Water) clip = GetWaterClip();
  else if (type == FootstepType::Indoor && !prone) clip = GetIndoorClip();
  else clip = GetOutdoorClip();
  const int n = static_cast<int>(f->sources.size());
  // An empty list or no source is a content fault: say so instead of indexing past the end.
  if (!clip || n == 0) {
    if (!f->warnedMissing) Log::Warning("FootstepAudio: no " + std::string(n == 0 ? "audio source" : "clip") + " for a footstep");
    f->warnedMissing = true;
    return false;
  }
  f->sourceIndex = ((f->sourceIndex + Advance(n)) % n + n) % n;
  AudioSource* source = f->sources[static_cast<size_t>(f->sourceIndex)].get();
  if (!source) return false;
  source->transform()->SetPosition(position);
  source->outputAudioMixerGroup = visible ? f->sightOutputGroup : f->noSightOutputGroup;
  source->pitch = prone ? 0.5f : Random::Range(0.9f, 1.05f);
  source->PlayOneShot(clip);
  return true;
}

}  // namespace fp
