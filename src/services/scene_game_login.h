#pragma once
// The title scene's controller: creates the persistent profile object (with the analytics host
// and the daily tasks) once per process, reports the start to analytics, keeps the promotion
// picture cached and answers the title buttons; beside it the update dialog (Tip) and the
// no-network dialog (Tips), whose countdown returns a player who lost the network to the menu.
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class Text;

class SceneGameLogin : public SingletonComponent<SceneGameLogin, SingletonRule::LastWins> {
 public:
  static inline Ref<SceneGameLogin>& ins = instance;  // the base's instance
  static inline Ref<GameObject> run_forever;
  static inline bool has_init = false;
  // Whether the title waits for the player's choice: set by the program's window when a player
  // is there to choose; otherwise (a headless run, a named map or scene) the title goes straight on.
  static inline bool waitForPlayer = false;
  Ref<GameObject> ui;
  Ref<GameObject> inputCanvas;
  // Where the title shows its floating message.
  Ref<Text> message;
  bool mainAdShown = false;
  // The last floating message (also shown by the play page when it is there).
  static inline std::string lastMessage;

  template <class V>
  void Reflect(V& v) {
    v("ui", ui);
    v("inputCanvas", inputCanvas);
    v("message", message);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckNewGameStatus();
  // The single-player choice: the offline mode's reports and advert, then the main menu.
  void GoOffline();
  void OnClickNewGame();
  void OnClickOffLineMode() { OnClickPlayerStep1_Go(); }
  void OnClickOnLineMode();
  void OnClickPlayerStep1_Go();
  void OnClickWeaponSelectPanelGo();
  void OnClickPlayerStep2_Back();
  void OnClickPlayerStep1_Setting() {}
  void OnClickWeaponSelectPanelBack() {}
  static std::string GetWriteablePath();
  // The promotion cache file of an address: named by a hash of the address, so no address can
  // name a path.
  static std::string PromotionCachePath(const std::string& url);
  static void ResetProcessState();

 private:
  Routine Promotion(std::string url);
  static void Message(const std::string& text);
};

// The update dialog: shown while the profile object says an update is required.
class Tip : public MonoBehaviour {
 public:
  Ref<GameObject> bg;
  Ref<Button> Sure;
  Ref<Text> TipWord;

  template <class V>
  void Reflect(V& v) {
    v("bg", bg);
    v("Sure", Sure);
    v("TipWord", TipWord);
  }

  void Start() override;
  void Update() override;
  void SureBtn();
};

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

// One of the title's buttons: "OffLineMode" (on to the main menu), "OnLineMode", "NewGame" or
// "PlayerStep2_Back", answered by the open title scene's controller.
class TitleButton : public MonoBehaviour {
 public:
  std::string action;

  template <class V>
  void Reflect(V& v) {
    v("action", action);
  }

  void Awake() override;
  // Runs the named title action; false (logged) for an unknown name or no open title scene.
  static bool Run(const std::string& action);
};

// Moves the title on to the main menu on its first frame unless a player is there to choose.
class TitleContinue : public MonoBehaviour {
 public:
  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace fp
