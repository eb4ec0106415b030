#pragma once
// The two language buttons: the chosen code is applied through the game manager (which tells
// every listening text and image) and kept in the preference "Lang". On its first frame the
// component applies the stored choice, English when none is stored.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

class ChangeLangButtons : public MonoBehaviour {
 public:
  static constexpr const char* PREF_KEY = "Lang";
  static constexpr const char* DEFAULT_LANGUAGE = "en";

  // The labels of the Chinese and the English button; the chosen one is shown yellow.
  Ref<Text> cnText;
  Ref<Text> enText;

  template <class V>
  void Reflect(V& v) {
    v("cnText", cnText);
    v("enText", enText);
  }

  void Start() override;
  // Switches the game to the code, colours the two labels and stores the code at once.
  void ChangeLag(const std::string& code);
  // The three codes the game knows: "cn", "en", "ft".
  static bool IsKnownLanguage(const std::string& code);
};

}  // namespace fp
