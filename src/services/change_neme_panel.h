#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class InputField;
class Text;

// The nickname panel: a new name is taken after a watched advert; an empty input keeps the old one.
class ChangeNemePanel : public MonoBehaviour {
 public:
  static constexpr const char* DEFAULT_NAME = "Soilder";
  std::string NameTxt, MenuPlayerName, nameinputField;
  bool shown = true;
  // The screen: the panel's name text, the menu's player name, the name input and the buttons.
  Ref<Text> nameLabel, menuPlayerNameLabel;
  Ref<InputField> nameInput;
  Ref<Button> changeButton, closeButton;
  template <class V>
  void Reflect(V& v) {
    v("nameLabel", nameLabel);
    v("menuPlayerNameLabel", menuPlayerNameLabel);
    v("nameInput", nameInput);
    v("changeButton", changeButton);
    v("closeButton", closeButton);
  }
  void Awake() override;
  void OnEnable() override { SynName(); }
  void OnClickChangeName();
  void OnClickClose();
  void SynName();
};

}  // namespace fp
