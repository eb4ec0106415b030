/*
 * Chooses between three prepared texts by the current language code at each enable, switching the
 * other two off and skipping references that are not set.
 */
#include "frontend/localisation/notice_panel.h"

#include "core/game_manager.h"
#include "engine/ui/text.h"

namespace fp {

void NoticePanel::OnEnable() {
  const std::string& code = GameManager::gameLanguage;
  if (code != "cn" && code != "en" && code != "ft") return;
  auto show = [](const Ref<Text>& t, bool on) {
    if (Text* text = t.get()) text->SetEnabled(on);
  };
  show(Noticetxt, code == "cn");
  show(noticeEn, code == "en");
  show(noticeFt, code == "ft");
}

}  // namespace fp
