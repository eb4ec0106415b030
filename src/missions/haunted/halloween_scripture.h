#pragma once
// A collectable scroll of the halloween content: walking onto it shows its title and text for
// 20 s, records it as collected ("scroll_" + number) and advances the spirit track.
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class HalloweenScripture : public MonoBehaviour {
 public:
  static constexpr float PICKUP_DISTANCE = 2.0f;
  static std::string PrefsKey(int number) { return "scroll_" + std::to_string(number); }

  void Update() override;
  // Shows, records and removes the scroll (the player walked onto it).
  void Collect();

  int number = 1;
  std::string title;
  std::string text;

  template <class V>
  void Reflect(V& v) {
    v("number", number);
    v("title", title);
    v("text", text);
  }
};

}  // namespace fp
