#pragma once
// The options screen's widget that rebinds one action of the key-binding library: a button for
// the positive binding and, unless `onlyPositive`, one for the negative binding, each labelled
// with the current binding. A click waits for the next key or a clearly moved engine axis and
// binds it; Escape cancels. The library is saved with the other options, not here.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "player/keel_input.h"

namespace fp {

class Button;
class Text;

class KeelInputBinder : public MonoBehaviour {
 public:
  static constexpr const char* PRESS_PROMPT = "Press a button";
  // How far an axis must move from where it rested when binding began.
  static constexpr float AXIS_BIND_THRESHOLD = 0.2f;
  // Raw values of the bindable engine axes when the current binding began (shared by all
  // binders, one entry per engine axis).
  static inline std::vector<float> axisRestValues;

  KeelInput::KeyBinds input = KeelInput::KeyBinds::Horizontal;
  bool onlyPositive = false;
  bool waitingForInput = false;
  bool bindingPositive = false;
  Ref<Button> positiveButton, negativeButton;
  Ref<Text> positiveLabel, negativeLabel;

  template <class V>
  void Reflect(V& v) {
    v("input", input);
    v("onlyPositive", onlyPositive);
  }

  // The action's member name ("Fire").
  static std::string ActionName(KeelInput::KeyBinds action);

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void UpdateLabels();
  void BeginBindPositive() { BeginBind(true); }
  void BeginBindNegative() { BeginBind(false); }
  void CancelBinding();
  void BindKey(KeyCode key);
  void BindAxis(const std::string& name, bool movedNegative);

 private:
  void BeginBind(bool positive);
  void SampleAxisRestValues();
  void FinishBinding();
};

}  // namespace fp
