#pragma once
// A talking portrait: while it talks, a step routine steps its mouth through short runs of talk
// frames with rests between them. The sprite and animated portraits draw the frames.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"

namespace fp {

class BaseDialogActor : public MonoBehaviour {
 public:
  static constexpr float TALK_FRAME_TIME = 0.1f;
  static constexpr float WORD_REST_TIME = 0.2f;
  // A run has from MIN_WORD_FRAMES up to MAX_WORD_FRAMES - 1 frames.
  static constexpr int MIN_WORD_FRAMES = 3;
  static constexpr int MAX_WORD_FRAMES = 7;

  BaseDialogActor() = default;
  BaseDialogActor(const BaseDialogActor& o) : MonoBehaviour(o), blipSound(o.blipSound) {}

  virtual void NextTalkFrame() {}
  virtual void SetMouthIdleFrame() {}
  virtual void Blink() {}
  virtual void TriggerPose(const std::string& poseName);

  // Replaces a running talking routine; clears forceMouthIdle.
  void StartTalking();
  // Stops talking and rests the mouth.
  void StopTalking();
  bool IsTalking() const { return static_cast<bool>(talkRoutine); }

  void OnDisable() override { talkRoutine = {}; }

  RoutineHandle talkRoutine;
  std::shared_ptr<AudioClip> blipSound;
  // Held true by the printer's owner while a pause or skipped character shows: the mouth rests.
  bool forceMouthIdle = false;

 private:
  Routine Talking();
};

}  // namespace fp
