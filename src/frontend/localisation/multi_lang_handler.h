#pragma once
// A text laid out on a template in all three languages: it shows the version of the current
// language on its first frame and switches whenever the language changes ("cn" simplified
// Chinese, "en" English, any other code traditional Chinese).
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

class multiLangHandler : public MonoBehaviour {
 public:
  std::string cn;
  std::string en;
  std::string ft;
  // The object's own text, taken when the component is created.
  Ref<Text> zn;

  template <class V>
  void Reflect(V& v) {
    v("cn", cn);
    v("en", en);
    v("ft", ft);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ApplyLanguage(const std::string& code);
  // For authors: logs the text when it matches none of the three versions (code changes it).
  void CheckStatic();

 private:
  int listener_ = -1;
};

}  // namespace fp
