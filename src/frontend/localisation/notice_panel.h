#pragma once
// A notice prepared in three languages: each time the panel is enabled only the text of the
// current language is shown; a code other than "cn", "en" and "ft" leaves the three as they are.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Text;

class NoticePanel : public MonoBehaviour {
 public:
  Ref<Text> Noticetxt;
  Ref<Text> noticeEn;
  Ref<Text> noticeFt;

  template <class V>
  void Reflect(V& v) {
    v("Noticetxt", Noticetxt);
    v("noticeEn", noticeEn);
    v("noticeFt", noticeFt);
  }

  void OnEnable() override;
};

}  // namespace fp
