/*
 * Loads the footstep clips and plays them through a shared pool of sources. Awake fills the source
 * and clip lists, and the static calls then reach them through the singleton instance, returning
 * null or false while there is none. Each list keeps its own last index, which GetRandomClip moves
 * on in a ring.
 */
#include "actors/footstep_audio.h"

#include <filesystem>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

// 0 .. count-2 inclusive; 0 for a list of one.
int Advance(int count) { return count > 1 ? Random::Range(0, count - 1) : 0; }

// A clip file names a file inside the content folder: relative, with no step up out of it.
bool InsideContent(const std::string& file) {
  // The test is on whole path parts: "a/../b.wav" is refused although it would resolve inside,
  // while "a..b.wav" passes. The root name check catches Windows paths such as "C:b.wav", which
  // are not absolute.
  const std::filesystem::path p(file);
  if (file.empty() || p.is_absolute() || p.has_root_name()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

void LoadClips(const std::vector<std::string>& files, std::vector<std::shared_ptr<AudioClip>>& into) {
  for (const std::string& file : files) {
    if (!InsideContent(file)) {
      Log::Error("FootstepAudio: clip file '" + file + "' is not a path inside the content folder; left out");
      continue;
    }
    // The reader reports a file it cannot read, by name and fault.
    if (auto clip = AudioClip::LoadWav(Application::dataPath() + "/" + file)) into.push_back(std::move(clip));
  }
}

}  // namespace

void FootstepAudio::Awake() {
  SingletonComponent::Awake();
  sources.clear();
  for (AudioSource* s : gameObject()->GetComponentsInChildren<AudioSource>(true)) {
    s->volume = 1.0f;
    sources.emplace_back(s);
  }
  // Loaded clips are appended, so clips already set by name through Reflect stay in front.
  LoadClips(indoorClipFiles, indoorClips);
  LoadClips(outdoorClipFiles, outdoorClips);
  LoadClips(waterClipFiles, waterClips);
}

std::shared_ptr<AudioClip> FootstepAudio::GetRandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips, int& last) {
  const int n = static_cast<int>(clips.size());
  if (n == 0) return nullptr;
  // With four clips, last 3 and a step of 2 give 5 % 4 = 1. Adding n before the second modulo
  // brings a negative index into range: -1 with step 0 becomes 3. A step of 0 repeats the clip.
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
  // A prone step indoors falls through to the outdoor list; water keeps its own clips in either
  // stance.
  if (type == FootstepType::Water) clip = GetWaterClip();
  else if (type == FootstepType::Indoor && !prone) clip = GetIndoorClip();
  else clip = GetOutdoorClip();
  const int n = static_cast<int>(f->sources.size());
  // An empty list or no source is a content fault: say so instead of indexing past the end.
  if (!clip || n == 0) {
    // One flag covers both causes and all ground kinds, so after the first warning later failures
    // only return false.
    if (!f->warnedMissing) Log::Warning("FootstepAudio: no " + std::string(n == 0 ? "audio source" : "clip") + " for a footstep");
    f->warnedMissing = true;
    return false;
  }
  f->sourceIndex = ((f->sourceIndex + Advance(n)) % n + n) % n;
  AudioSource* source = f->sources[static_cast<size_t>(f->sourceIndex)].get();
  // The reference can be null if the source is gone since Awake; the step is then dropped, with
  // both indices already advanced.
  if (!source) return false;
  source->transform()->SetPosition(position);
  source->outputAudioMixerGroup = visible ? f->sightOutputGroup : f->noSightOutputGroup;
  source->pitch = prone ? 0.5f : Random::Range(0.9f, 1.05f);
  source->PlayOneShot(clip);
  return true;
}

}  // namespace fp
