/*
 * Plays a fixed, timed sequence as a coroutine: Start sets the first state of text and panels,
 * then Transmission fades, blinks and waits before it loads the next scene. References are tested
 * at each use, so an absent one is skipped and the timing stays the same.
 */
#include "modes/hq_transmission.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

void HqTransmission::Start() {
  if (Text* t = text.get()) t->SetEnabled(false);
  // Both panels start see-through and fade in from there.
  for (const Ref<Image>& panel : {backgroundPanel, fadeoutPanel})
    if (Image* i = panel.get()) {
      i->SetEnabled(true);
      i->SetTint(Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
  StartRoutine(Transmission());
}

// Takes about 9.5 s: 1 + 5 x (0.7 + 0.3) + 1 + 2.5.
Routine HqTransmission::Transmission() {
  if (Image* i = backgroundPanel.get()) i->CrossFadeAlpha(0.5f, 1.0f, false);
  co_await Wait::Seconds(1.0f);
  for (int blink = 0; blink < BLINKS; ++blink) {
    if (AudioSource* a = audio.get()) a->Play();
    if (Text* t = text.get()) t->SetEnabled(true);
    co_await Wait::Seconds(0.7f);
    if (Text* t = text.get()) t->SetEnabled(false);
    co_await Wait::Seconds(0.3f);
  }
  co_await Wait::Seconds(1.0f);
  if (Image* i = fadeoutPanel.get()) i->CrossFadeAlpha(1.0f, 2.0f, false);
  // Outlasts the 2 s fade by half a second, so the scene changes only once the fade is complete.
  co_await Wait::Seconds(2.5f);
  SceneManager::LoadScene(CINEMATIC_SCENE);
}

}  // namespace fp
