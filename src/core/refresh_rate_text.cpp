/*
 * Fills the text once, in Awake, and does nothing when the object has no Text component.
 */
#include "core/refresh_rate_text.h"

#include <string>

#include "engine/render/screen.h"
#include "engine/ui/text.h"

namespace fp {

void RefreshRateText::Awake() {
  if (Text* t = GetComponent<Text>()) t->SetText(std::to_string(Screen::currentResolution().refreshRate) + " Hz");
}

}  // namespace fp
