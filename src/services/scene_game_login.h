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

class Text;

class SceneGameLogin : public SingletonComponent<SceneGameLogin, SingletonRule::LastWins> {
 public:
  static inline Ref<SceneGameLogin>& ins = instance;  // the base's instance
  static inline Ref<GameObject> run_forever;
  static inline bool has_init = false;
  bool mainAdShown = false;
  // The last floating message (also shown by the play page when it is there).
  static inline std::string lastMessage;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckNewGameStatus();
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
  Ref<Text> TipWord;
  void Update() override;
  void SureBtn();
};

// The no-network dialog: a countdown of ten seconds of real time back to the main menu,
// cancelled when the network returns.
class Tips : public SingletonComponent<Tips, SingletonRule::FirstStays> {
 public:
  Ref<GameObject> bg;
  std::string TipWord;
  int countdown = 0;
  bool returnedToMenu = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  Routine ShowTipWord();
  Routine StopTipWord();

 private:
  bool duplicate_ = false;
};

}  // namespace fp
