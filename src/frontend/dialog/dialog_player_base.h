#pragma once
// The typewriter text printer of the dialog box and the dialog canvas: types a text into a UI text
// one character at a time, pauses after sentence ends, plays a blip while it types and reports the
// end of the typing through OnPrintDone. Characters are code points, so Chinese texts type one
// character per step like English ones.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/text.h"

namespace fp {

class DialogPlayerBase : public MonoBehaviour {
 public:
  static constexpr float START_DELAY = 0.1f;
  static constexpr float CHARACTER_DELAY = 0.03f;
  static constexpr float PAUSE_DELAY = 0.5f;
  static constexpr float FAST_FORWARD_DELAY = 0.001f;
  static constexpr float BLIP_INTERVAL_MIN = 0.03f;
  static constexpr float BLIP_INTERVAL_MAX = 0.06f;
  static constexpr int REFERENCE_FONT_SIZE = 20;

  DialogPlayerBase() = default;
  DialogPlayerBase(const DialogPlayerBase& o) : MonoBehaviour(o), blipSound(o.blipSound) {}

  // Creation hook: takes the object's own audio source. A deriving class calls it first.
  void Awake() override;
  void OnDisable() override;
  // Plays the blip once on the audio source.
  virtual void OnPlayBlipSound();
  // The typing reached the end of its text (or the text was empty).
  virtual void OnPrintDone() {}

  // Stops a running typing and types `text` into `target` from `startIndex` (a code-point index).
  void StartPrinting(Text* target, const std::string& text, int startIndex, bool canFastForward);

  // Sizes the font so that `lines` lines fill the text's rectangle.
  static void SetFontSize(Text* text, int lines);
  // Space or Return went down, or the primary mouse button was pressed, this frame.
  static bool GetNextLineInput();
  // Left Shift is held.
  static bool GetFastForwardKey();
  // ".", "?" and "!" pause the typing; "\", "<" and ">" are shown without a step of their own.
  static bool IsPauseCharacter(char32_t c) { return c == U'.' || c == U'?' || c == U'!'; }
  static bool IsSkippedCharacter(char32_t c) { return c == 92 || c == U'<' || c == U'>'; }

  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> blipSound;
  bool isPrintingText = false;
  bool isPrintingNormalCharacter = false;
  RoutineHandle typingRoutine;

 private:
  Routine Typing(Ref<Text> target, std::u32string text, int startIndex, bool canFastForward);
};

}  // namespace fp
