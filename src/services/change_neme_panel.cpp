/*
 * Lets the player change the stored nickname through an advert. The preferences hold the name, and
 * SynName copies it from there to the fields and labels, both when the panel is enabled and after
 * a change.
 */
#include "services/change_neme_panel.h"

#include "engine/prefs/player_prefs.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/main_menu.h"
#include "services/run_forever.h"

namespace fp {

void ChangeNemePanel::Awake() {
  Ref<ChangeNemePanel> self(this);
  if (Button* b = changeButton.get())
    b->onClick.AddListener([self] {
      if (ChangeNemePanel* p = self.get()) p->OnClickChangeName();
    });
  if (Button* b = closeButton.get())
    b->onClick.AddListener([self] {
      if (ChangeNemePanel* p = self.get()) p->OnClickClose();
    });
}

void ChangeNemePanel::OnClickClose() {
  shown = false;
  // Without a name label or input assigned, only the shown flag changes and the object stays
  // active.
  if (nameLabel || nameInput) gameObject()->SetActive(false);
}

void ChangeNemePanel::SynName() {
  NameTxt = PlayerPrefs::GetString("nickName", DEFAULT_NAME);
  MenuPlayerName = NameTxt;
  if (Text* t = nameLabel.get()) t->SetText(NameTxt);
  if (Text* t = menuPlayerNameLabel.get()) t->SetText(MenuPlayerName);
}

void ChangeNemePanel::OnClickChangeName() {
  // Captured before the advert is requested, so the callback uses the text as it was at the click.
  if (InputField* f = nameInput.get()) nameinputField = f->text();
  Ref<ChangeNemePanel> self(this);
  RunForever::ShowAdWithReward([self] {
    ChangeNemePanel* p = self.get();
    if (!p) return;
    if (!p->nameinputField.empty()) {
      PlayerPrefs::SetString("nickName", p->nameinputField);
      PlayerPrefs::Save();
      p->nameinputField.clear();
      if (InputField* f = p->nameInput.get()) f->SetTextWithoutNotify("");
    }
    // Must follow the save, since it reads the name back from the preferences; earlier it would
    // show the old one.
    p->SynName();
    if (MainMenu* m = MainMenu::instance.get()) m->ChangeNametips();
    p->OnClickClose();
  });
}

}  // namespace fp
