#pragma once
// The scene's one footstep player: a few audio sources used in turn and three clip lists. Every
// soldier's step goes through Play with its position, its ground kind, its stance and whether the
// player can see it (which decides the mixer group the step is heard through).
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"

namespace fp {

class FootstepAudio : public SingletonComponent<FootstepAudio, SingletonRule::LastWins> {
 public:
  enum class FootstepType { Terrain = 0, Indoor = 1, Water = 2 };

  // The clip lists are named by their sound files.
  template <class V>
  void Reflect(V& v) {
    v("indoorClipFiles", indoorClipFiles);
    v("outdoorClipFiles", outdoorClipFiles);
    v("waterClipFiles", waterClipFiles);
    v("sourceIndex", sourceIndex);
    ReflectProperty(v, "indoorClips", ClipLibrary::NamesOf(indoorClips),
                    [this](const std::vector<std::string>& n) { indoorClips = ClipLibrary::Named(n); });
    ReflectProperty(v, "outdoorClips", ClipLibrary::NamesOf(outdoorClips),
                    [this](const std::vector<std::string>& n) { outdoorClips = ClipLibrary::Named(n); });
    ReflectProperty(v, "waterClips", ClipLibrary::NamesOf(waterClips),
                    [this](const std::vector<std::string>& n) { waterClips = ClipLibrary::Named(n); });
  }

  // Becomes the instance, gathers every audio source under it, each at volume 1, and reads the
  // clip files into the clip lists (a file that cannot be read is reported and left out).
  void Awake() override;

  // One step: a clip of the type's list on the next source, moved to the position. False (and a
  // warning) when there is no player, no source or no clip of that kind.
  static bool Play(const Vector3& position, FootstepType type, bool prone, bool visible);
  static std::shared_ptr<AudioClip> GetOutdoorClip();
  static std::shared_ptr<AudioClip> GetIndoorClip();
  static std::shared_ptr<AudioClip> GetWaterClip();
  // The clip `last` advanced by 0 .. n-2 places (so the clip before the last never follows it);
  // null for an empty list.
  static std::shared_ptr<AudioClip> GetRandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips, int& last);

  // WAV files in the content folder, by path relative to it, read into the lists below.
  std::vector<std::string> indoorClipFiles, outdoorClipFiles, waterClipFiles;
  std::vector<std::shared_ptr<AudioClip>> indoorClips, outdoorClips, waterClips;
  std::shared_ptr<AudioMixerGroup> sightOutputGroup, noSightOutputGroup;
  std::vector<Ref<AudioSource>> sources;
  int sourceIndex = 0;
  int lastIndoorIndex = 0, lastOutdoorIndex = 0, lastWaterIndex = 0;
  // The missing-content warning is given once per player.
  bool warnedMissing = false;
};

}  // namespace fp
