#pragma once
// The full-screen radio message from headquarters after the UFO event: the background fades in, the
// text blinks five times with the radio sound, the screen fades to black, and the cinematic scene
// loads.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class AudioSource;
class Image;
class Text;

class HqTransmission : public MonoBehaviour {
 public:
  static constexpr const char* CINEMATIC_SCENE = "Coastline UFO Cinematic";
  static constexpr int BLINKS = 5;

  // Hides the text, shows both panels and starts the transmission.
  void Start() override;
  Routine Transmission();

  Ref<Image> backgroundPanel, fadeoutPanel;
  Ref<Text> text;
  Ref<AudioSource> audio;

  template <class V>
  void Reflect(V& v) {
    v("backgroundPanel", backgroundPanel);
    v("fadeoutPanel", fadeoutPanel);
    v("text", text);
    v("audio", audio);
  }
};

}  // namespace fp
