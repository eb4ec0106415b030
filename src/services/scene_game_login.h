#pragma once
// The title scene's controller: creates the persistent profile object (with the analytics host and
// the daily tasks) once per process, reports the start to analytics, keeps the promotion picture
// cached and answers the title buttons.
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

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

}  // namespace fp
