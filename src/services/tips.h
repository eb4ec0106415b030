#pragma once
// The no-network dialog, whose countdown returns a player who lost the network to the menu.
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Text;

// The no-network dialog: a countdown of ten seconds of real time back to the main menu,
// cancelled when the network returns.
class Tips : public SingletonComponent<Tips, SingletonRule::FirstStays> {
 public:
  Ref<GameObject> bg;
  std::string TipWord;
  // The dialog's text, showing TipWord.
  Ref<Text> tipText;
  int countdown = 0;
  bool returnedToMenu = false;

  template <class V>
  void Reflect(V& v) {
    v("bg", bg);
    v("TipWord", tipText);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  Routine ShowTipWord();
  Routine StopTipWord();

 private:
  bool duplicate_ = false;
};

}  // namespace fp
