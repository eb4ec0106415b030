#pragma once
// A picture laid out on a template in three language versions: its image shows the version of
// the current language on its first frame and whenever the language changes ("cn", "en", any
// other code the traditional-Chinese picture). A template names the three pictures as files
// under content/textures/; a missing or unreadable file is reported and leaves that version empty.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Sprite;

class multiLangImageHandler : public MonoBehaviour {
 public:
  std::shared_ptr<Sprite> cn;
  std::shared_ptr<Sprite> en;
  std::shared_ptr<Sprite> ft;
  // The picture files of the three versions, relative to content/textures/.
  std::string cnPicture, enPicture, ftPicture;

  template <class V>
  void Reflect(V& v) {
    v("cn", cnPicture);
    v("en", enPicture);
    v("ft", ftPicture);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Looks for the object's image each time; nothing happens without one.
  void ApplyLanguage(const std::string& code);

 private:
  int listener_ = -1;
};

}  // namespace fp
