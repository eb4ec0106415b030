/*
 * Times one notice from Awake, polling game time each frame until the image has faded and the
 * object is destroyed.
 */
#include "editor/ui/system_message.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"

namespace fp {

void SystemMessage::Awake() {
  image = Ref<Image>(GetComponent<Image>());
  startTime = Time::time();
  // The last key's time is the fade's length; a curve without keys gives 0.
  fadeLength = fadeOut.length() > 0 ? fadeOut[fadeOut.length() - 1].time : 0.0f;
}

void SystemMessage::Update() {
  float elapsed = Time::time() - startTime;
  if (elapsed <= showDuration) return;
  float t = elapsed - showDuration;
  if (image) {
    Color c = image->color();
    // Taking the minimum means alpha can fall but not rise: an image at 0.4 stays there until the
    // curve drops below 0.4.
    c.a = std::min(c.a, fadeOut.Evaluate(t));
    image->SetColor(c);
  }
  if (t > fadeLength) Object::Destroy(gameObject());
}

}  // namespace fp
