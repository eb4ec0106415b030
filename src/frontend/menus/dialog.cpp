#include "frontend/menus/dialog.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/ui/selectable.h"

namespace fp::title {

void Dialog::Awake() {
  // The buttons answer through the stored actions, whatever they hold when clicked.
  if (Button* yes = m_pYesButton.get()) yes->onClick.AddListener([this] { Yes(); });
  if (Button* no = m_pNoButton.get()) no->onClick.AddListener([this] { No(); });
  if (Button* confirm = m_pConfirmButton.get()) confirm->onClick.AddListener([this] { Yes(); });
}

void Dialog::PlayState(const char* state) {
  if (Animator* anim = m_pAnim.get()) anim->Play(state);
}

// Without an animator there is no closing animation to end it, so the dialog goes at once.
void Dialog::OnClose() {
  if (m_pAnim.get())
    PlayState("Disable");
  else
    DisablePanel();
}

void Dialog::DisablePanel() { gameObject()->SetActive(false); }

void Dialog::Yes() {
  if (m_pYes) m_pYes();
}

void Dialog::No() {
  if (m_pNo) m_pNo();
}

}  // namespace fp::title
