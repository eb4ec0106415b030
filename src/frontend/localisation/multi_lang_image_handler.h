#pragma once
// A picture laid out on a template in three language versions: its image shows the version of
// the current language on its first frame and whenever the language changes ("cn", "en", any
// other code the traditional-Chinese picture).
#include <memory>
#include <string>

#include "engine/object/component.h"

namespace fp {

class Sprite;

class multiLangImageHandler : public MonoBehaviour {
 public:
  std::shared_ptr<Sprite> cn;
  std::shared_ptr<Sprite> en;
  std::shared_ptr<Sprite> ft;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Looks for the object's image each time; nothing happens without one.
  void ApplyLanguage(const std::string& code);

 private:
  int listener_ = -1;
};

}  // namespace fp
