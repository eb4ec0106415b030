#pragma once
// The title screen's question box: a text with yes and no buttons, or a single confirm button.
// The panel manager creates it once and fills it for each question (UIManager::ShowDialog).
#include <functional>

#include "engine/anim/animator.h"
#include "engine/object/component.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/object/object.h"

namespace fp {

namespace title {

class Dialog : public MonoBehaviour {
 public:
  Ref<Text> m_pContentText;
  Ref<Button> m_pYesButton, m_pNoButton, m_pConfirmButton;
  Ref<Animator> m_pAnim;
  Ref<Text> m_pYesText, m_pNoText, m_pConfirmText;
  std::function<void()> m_pYes, m_pNo;

  template <class V>
  void Reflect(V& v) {
    v("m_pContentText", m_pContentText);
    v("m_pYesButton", m_pYesButton);
    v("m_pNoButton", m_pNoButton);
    v("m_pConfirmButton", m_pConfirmButton);
    v("m_pAnim", m_pAnim);
    v("m_pYesText", m_pYesText);
    v("m_pNoText", m_pNoText);
    v("m_pConfirmText", m_pConfirmText);
  }

  void Awake() override;
  // Plays "Disable"; the end of that animation calls DisablePanel.
  virtual void OnClose();
  virtual void EnablePanel() {}
  // Deactivates the dialog.
  virtual void DisablePanel();
  void Yes();
  void No();
  void PlayState(const char* state);
};

}  // namespace title
}  // namespace fp
